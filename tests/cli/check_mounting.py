#!/usr/bin/env python3
"""The tank as mounted and gauged, as a user runs it (--tilt, --tilt-range,
--float-arm), against an independent computation of the tilted volume.

The reference: the default tank's cavity as its certificate states it (outer
and inner radius 297.5 and 82.5 mm, height 197 mm, corner ellipses of
82.775 x 59.1 and 132.225 x 59.1 mm), and the liquid below the plane
z = h + tan(tilt) * (rho * cos(phi - t) - rho_g * cos(t)). Each column of the
ring (a radius rho) is wetted to clamp(z - floor, 0, roof - floor); around the
ring, over phi, that height is integrated exactly (it is a + b*cos(psi),
clamped), and across the ring by the midpoint rule on 4,000 columns crowded
toward the walls, extrapolated from 2,000 (Richardson). None of it comes from
the program's code, which slices the cavity horizontally instead.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = 0

R, r, H = 297.5, 82.5, 197.0
OUTER_B, INNER_B, C = 82.775, 132.225, 59.1
GAUGE = (R + r) / 2


def floor_at(rho):
    """The floor's height at rho: on the lower corner ellipses, flat between."""
    u = 0.0
    if rho > R - OUTER_B:
        u = (rho - (R - OUTER_B)) / OUTER_B
    elif rho < r + INNER_B:
        u = ((r + INNER_B) - rho) / INNER_B
    u = min(u, 1.0)
    return C - C * math.sqrt(1 - u * u)


def around(a, b, c):
    """Integral over psi in [0, pi] of clamp(a + b*cos(psi), 0, c), b >= 0."""
    if b == 0:
        return math.pi * min(max(a, 0.0), c)
    def psi_at(value):  # where a + b*cos(psi) = value, clipped to [0, pi]
        return math.acos(min(1.0, max(-1.0, (value - a) / b)))
    full, empty = psi_at(c), psi_at(0.0)
    return c * full + (a * empty + b * math.sin(empty)) - (a * full + b * math.sin(full))


def midpoint(level, tilt, toward, n):
    T = math.tan(math.radians(tilt))
    axis = level - T * GAUGE * math.cos(math.radians(toward))
    width, total = R - r, 0.0
    for i in range(n):
        u = (i + 0.5) / n
        rho = r + width * (1 - math.cos(math.pi * u)) / 2
        d_rho = width * math.pi / 2 * math.sin(math.pi * u) / n
        f = floor_at(rho)
        # Symmetric about the low side: psi over a half-turn, counted twice.
        total += 2 * around(axis + 0 - f, T * rho, H - 2 * f) * rho * d_rho
    return total


def reference_litres(level, tilt=0.0, toward=0.0):
    coarse, fine = midpoint(level, tilt, toward, 2000), midpoint(level, tilt, toward, 4000)
    return (4 * fine - coarse) / 3 * 1e-6


def run(*args, locale="C.UTF-8", status=0):
    result = subprocess.run([program, *args], env={"LC_ALL": locale, "PATH": "/usr/bin:/bin"},
                            capture_output=True, text=True)
    if result.returncode != status:
        fail(f"{' '.join(args)}: exit status {result.returncode}, expected {status}; stderr: {result.stderr}")
    return result.stdout, result.stderr


def fail(message):
    global failures
    failures += 1
    print("FAIL:", message)


def check(condition, message):
    if not condition:
        fail(message)


def rows(text):
    return [line.split("\t") for line in text.splitlines()[1:]]


# The reference itself: the level tank's table, as recorded (44,522 litres in
# all, 22,646 at 100 mm), and the same total at a tilt.
check(abs(reference_litres(H) - 44.522) < 0.0006, f"reference total {reference_litres(H)}")
check(abs(reference_litres(100) - 22.646) < 0.0006, f"reference at 100 mm {reference_litres(100)}")
check(abs(reference_litres(400, 10, 180) - 44.522) < 0.0006, "reference total at 10 degrees")

# Tilt 0 is the level tank, byte for byte, wherever the gauge stands; and says
# nothing on standard error.
for question in ([], ["--format", "csv"], ["--step", "10"], ["--total"], ["--volume-at", "100"],
                 ["--level-for", "20"], ["--level-for-percent", "80"], ["--volume-step", "10"], ["--gauge", "4"]):
    level = run(*question, locale="ru_RU.UTF-8")
    for mounting in (["--tilt", "0"], ["--tilt", "0", "--tilt-toward", "90", "--gauge-at", "120"]):
        tilted = run(*question, *mounting, locale="ru_RU.UTF-8")
        check(tilted == level, f"{question} {mounting}: {tilted} differs from the level tank's {level}")

# The total is the same at every tilt, the gauge anywhere on the ring.
for tilt, toward, gauge in ((2, 0, GAUGE), (10, 90, GAUGE), (30, 180, GAUGE), (30, 250, 85), (17.5, -45, 290)):
    out, err = run("--tilt", str(tilt), "--tilt-toward", str(toward), "--gauge-at", str(gauge), "--total")
    check(out == "44.522\n", f"total at {tilt} degrees toward {toward}: {out}")

# Tilted 10 degrees away from the gauge: the tare table's rows, a level's
# litres and the level for litres against the reference; the note on standard
# error names what the gauge's scale leaves out.
out, err = run("--tilt", "10", "--tilt-toward", "180")
table = rows(out)
check(len(table) == 41 and table[-1][2] == "197", "41 rows, the last at the full height")
for row in table[::8] + [table[-1]]:
    level, litres = float(row[2]), float(row[1])
    expected = reference_litres(level, 10, 180)
    check(abs(litres - expected) <= 0.0005 + 1e-6, f"row at {level} mm: {litres} litres, reference {expected:.6f}")
held = reference_litres(0, 10, 180)
missing = 44.522 - float(table[-1][1])
check(f"{held:.3f} litres already held when the gauge reads 0" in err, f"note: {err}")
check(f"{round(missing, 3):g} litres still missing when it reads 197 mm" in err, f"note: {err}")
for level in ("-20", "55.5", "199"):  # off the scale, where the tilted tank still fills, and on it
    out, _ = run("--tilt", "10", "--tilt-toward", "180", "--level-for", f"{reference_litres(float(level), 10, 180):.6f}")
    check(abs(float(out) - float(level)) <= 0.011, f"level for the litres at {level} mm: {out}")
out, _ = run("--tilt", "10", "--tilt-toward", "180", "--volume-at", "150")
check(abs(float(out) - reference_litres(150, 10, 180)) <= 0.0005 + 1e-6, f"--volume-at 150: {out}")

# The stop valve's real fill limit: each cell the share of the total the tank
# holds when the liquid reaches the stop height (the level tank's 80 %, 150.62
# mm) at the gauge; a negative tilt leans the tank the other way.
out, err = run("--tilt-range", "10")
valve = {int(row[0]): [float(cell) for cell in row[1:]] for row in rows(out)}
check(sorted(valve) == list(range(-10, 11)), "a row for each degree from -10 to 10")
check(valve[0] == [80, 80, 80], f"level: {valve[0]}")
for tilt, column, toward in ((2, 0, 0), (-2, 0, 180), (5, 2, 180), (10, 0, 0), (-10, 0, 180), (7, 1, 90)):
    expected = 100 * reference_litres(150.62, abs(tilt), toward) / 44.522
    check(abs(valve[tilt][column] - expected) <= 0.006,
          f"stop valve at {tilt} degrees, column {column}: {valve[tilt][column]}, reference {expected:.4f}")
check("the most the tank holds, is 92.38 % (41.13 litres) tilted 10 degrees with the low side toward 180 degrees"
      in err, f"worst case: {err}")

# The float at tilt 0: each row holds what --volume-at gives at the float's
# height, to within the 0.005 mm the height is shown to (the litres are those
# at the float's exact height, so a row may differ by a millilitre or two).
out, err = run("--float-arm", "95", "--float-pivot", "98.5", "--sender-ohms", "0:180")
floats = rows(out)
check(len(floats) == 37 and floats[0][0] == "0" and floats[-1][0] == "180", f"float rows: {len(floats)}")
for row in floats:
    angle, height, litres, ohms = float(row[0]), row[1], float(row[2]), float(row[4])
    at, _ = run("--volume-at", height)
    check(abs(litres - float(at)) <= 0.002, f"float at {angle} degrees, {height} mm: {litres} litres, --volume-at {at}")
    check(abs(ohms - angle) < 1e-9, f"sender at {angle} degrees: {ohms} ohms")
check(floats[9][3] == "11.81", f"a quarter of the swing: {floats[9]}")
check("25 % at 62.84 degrees" in err and "80 % (the fill limit) at 123.28 degrees" in err, f"dial: {err}")

# In inches and US gallons: a tilted lookup is the millimetre tank's
# converted (1 in = 25.4 mm, 1 US gal = 3.785411784 l), and the notes, the
# JSON and a refusal speak the units typed.
out, err = run("--tilt", "10", "--tilt-toward", "180", "--length-unit", "in", "--volume-unit", "usgal", "--volume-at", "4")
expected = reference_litres(4 * 25.4, 10, 180) / 3.785411784
check(abs(float(out) - expected) <= 0.0005 + 1e-6, f"--volume-at 4 in: {out}, reference {expected:.6f}")
check(" US gal already held when the gauge reads 0" in err and "still missing when it reads 7.76 in;" in err
      and "the gauge at 7.48 in:" in err, f"note in inches: {err}")
out, err = run("--tilt-range", "2", "--length-unit", "in", "--volume-unit", "usgal")
check("the stop valve at 5.93 in, the gauge at 7.48 in" in err and "US gal) tilted 2 degrees" in err, f"valve: {err}")
out, err = run("--tilt", "5", "--length-unit", "in", "--format", "json")
mounting = json.loads(out)["mounting"]
check(mounting["gauge_at"] == 7.48 and err == "", f"JSON mounting in inches: {mounting}, stderr {err}")
out, _ = run("--float-arm", "95", "--float-pivot", "98.5", "--format", "json")
marks = {mark["percent"]: mark["angle"] for mark in json.loads(out)["float"]["dial_marks"]}
check(marks[25] == 62.84 and marks[80] == 123.28, f"JSON dial marks: {marks}")
_, err = run("--tilt", "5", "--length-unit", "in", "--gauge-at", "12", status=1)
check(err == "torotare-table: The gauge's radius 12 in is out of range: 3.25 to 11.71 in\n", err)

# Settings the tank cannot take: one line naming the value and its range,
# exit status 1, nothing written.
with tempfile.TemporaryDirectory() as folder:
    dial, pdf = os.path.join(folder, "dial.svg"), os.path.join(folder, "c.pdf")
    for args, message in (
            (["--tilt", "5", "--gauge-at", "300", "--pdf", pdf], "The gauge's radius 300 mm is out of range: 82.5 to 297.5 mm"),
            (["--tilt-range", "5", "--stop-height", "200", "--pdf", pdf], "The stop height 200 mm is out of range: 0 to 197 mm"),
            (["--float-arm", "95", "--float-pivot", "196", "--dial", dial], "The float's pivot height 196 mm is out of range: "),
            (["--float-arm", "2000", "--dial", dial], "The float's arm 2000 mm is out of range: more than 0 to "),
    ):
        _, err = run(*args, status=1)
        check(err.startswith("torotare-table: " + message) and err.count("\n") == 1, f"{args}: {err}")
        check(os.listdir(folder) == [], f"{args} left {os.listdir(folder)}")
    _, err = run("--tilt", "5", "--gauge-at", "300,5", locale="ru_RU.UTF-8", status=1)
    check(err == "torotare-table: The gauge's radius 300,5 mm is out of range: 82,5 to 297,5 mm\n", err)

    # The files: a dial as PNG and SVG, a certificate with the stop valve's page.
    run("--float-arm", "95", "--dial", dial, "--serial", "ТК-1")
    with open(dial, encoding="utf-8") as svg:
        text = svg.read()
    check("Шкала поплавкового указателя № ТК-1" in text and "123,3" not in text and "123.3°" in text, "dial text")
    check(not any(ord(c) < 32 and c not in "\t\n\r" for c in text), "a control character in the SVG")
    run("--tilt-range", "3", "--pdf", pdf, locale="ru_RU.UTF-8")
    pages = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    check("Реальный предел заполнения" in pages and "85,35" in pages and "стр. 3 из 3" in pages, "the valve's page")

sys.exit(1 if failures else 0)
