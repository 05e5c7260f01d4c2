#!/usr/bin/python3
"""--points as a user checks it: the worst error it reports is the error of
straight lines through the printed points, measured against the tank's
volumes at a thousand levels (the gauge table's), and no other choice of
points on a grid of those levels does better (by brute force, for 3 and 4
points)."""
import json
import os
import subprocess
import sys

program = sys.argv[1]
failures = []


def run(args):
    done = subprocess.run([program, *args], capture_output=True, text=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    if done.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (args, done.returncode, done.stderr))
    return done.stdout


def volumes(divisions, units):
    """(level, volume) at `divisions` equal steps of the height, as shown."""
    rows = json.loads(run(units + ["--gauge", str(divisions), "--format", "json"]))["rows"]
    return [(row[3], row[4]) for row in rows]


def worst(points, grid):
    """The largest gap between the grid's volumes and the chords through `points`."""
    gap = 0.0
    segment = 0
    for level, volume in grid:
        while segment + 2 < len(points) and level > points[segment + 1][0]:
            segment += 1
        (l0, v0), (l1, v1) = points[segment], points[segment + 1]
        line = v0 + (v1 - v0) * (level - l0) / (l1 - l0)
        gap = max(gap, abs(volume - line))
    return gap


# Measured in mm and litres, where the grid's levels are shown finely enough
# (to 0.01 mm) not to move its volumes; the points converted exactly.
grid = volumes(1000, [])
for count, units, mm, litres in [("9", [], 1, 1), ("32", [], 1, 1),
                                 ("5", ["--length-unit", "in", "--volume-unit", "usgal"], 25.4, 3.785411784)]:
    document = json.loads(run(units + ["--points", count, "--points-format", "json"]))
    points = [(row[0] * mm, row[1] * litres) for row in document["rows"]]
    measured = worst(points, grid)
    reported = document["worst_error"]["volume"] * litres
    # The grid's volumes and the reported error are each rounded to 0.001 of
    # their unit; the worst gap lies between grid levels 0.2 mm apart, where
    # it is flat.
    if abs(measured - reported) > 0.0005 + 0.0005 * litres + 0.001:
        failures.append("%s points %s: reported %r, measured %r" % (count, units, reported, measured))
    error = document["worst_error"]
    if not abs(error["percent"] - 100 * error["volume"] / document["total"]) <= 0.01:
        failures.append("%s points: percent %r" % (count, document["worst_error"]))

# Optimal: every choice of the middle points on a grid does no better.
for count, divisions in [(3, 1000), (4, 100)]:
    document = json.loads(run(["--points", str(count), "--points-format", "json"]))
    grid = volumes(divisions, [])
    best = float("inf")
    n = len(grid)
    if count == 3:
        choices = ([grid[0], grid[i], grid[-1]] for i in range(1, n - 1))
    else:
        choices = ([grid[0], grid[i], grid[j], grid[-1]] for i in range(1, n - 1) for j in range(i + 1, n - 1))
    for choice in choices:
        best = min(best, worst(choice, grid))
    reported = document["worst_error"]["volume"]
    if reported > best + 0.0015:
        failures.append("%d points: reported %r, but a grid choice strays only %r" % (count, reported, best))

# The default tank: 9 points at equal heights (--gauge 8) stray several times
# as far as 9 chosen ones.
equal = worst(volumes(8, []), volumes(1000, []))
chosen = json.loads(run(["--points", "9", "--points-format", "json"]))["worst_error"]["volume"]
if not chosen * 4 < equal:
    failures.append("9 chosen points %r against %r at equal heights" % (chosen, equal))

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
