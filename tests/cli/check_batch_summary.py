#!/usr/bin/env python3
"""A three-model product line against the command line's single-tank runs.

Each model's summary line must give, digit for digit, the total that
`torotare-table --total` prints for the same inputs; the litres at the filling
limit must be that share of the total to the millilitre; and the level there
must lie between the two rows of the model's own tare table whose litres
bracket those litres. Run under a decimal comma, on a file whose columns come in another
order than the summary's, the optional columns given for some models only.
"""
import subprocess
import sys

program = sys.argv[1]
env = {"LC_ALL": "ru_RU.UTF-8", "PATH": "/usr/bin:/bin"}

# product_line.csv: columns out of order, semicolons, a byte-order mark, CRLF,
# a decimal comma, a quoted name holding the delimiter, a blank line.
models_csv = sys.argv[2]
# The same models as single-tank options.
single = {
    "T-600": ["--outer", "600", "--inner", "160", "--height", "202", "--wall", "2,5"],
    "T-650; flat": ["--outer", "650", "--inner", "200", "--height", "220", "--wall", "3", "--shape", "150",
                    "--step", "10"],
    "T-700 wide": ["--outer", "700", "--inner", "160,5", "--height", "250,5", "--wall", "2,5", "--fullness", "200"],
}


def run(*args):
    result = subprocess.run([program, *args], env=env, capture_output=True, text=True, check=True)
    return result.stdout


def number(text):
    return float(text.replace(",", "."))


lines = run("--batch", models_csv).splitlines()
header = lines[0].split("\t")
assert header == ["model", "outer", "inner", "height", "wall", "shape", "fullness", "step", "litres",
                  "level at 80 % (mm)", "litres at 80 %"], header
rows = [line.split("\t") for line in lines[1:]]
assert [row[0] for row in rows] == list(single), [row[0] for row in rows]

failures = 0
for row in rows:
    name, total, level, litres = row[0], row[8], row[9], row[10]
    options = single[name]
    expected_total = run(*options, "--total").strip()
    if total != expected_total:
        print(f"FAIL {name}: summary total {total}, --total {expected_total}")
        failures += 1
    if abs(number(litres) - 0.8 * number(total)) > 0.0015:
        print(f"FAIL {name}: litres at 80 % {litres} are not 80 % of {total}")
        failures += 1
    table = [line.split("\t") for line in run(*options).splitlines()[1:]]
    bracket = [(number(a[2]), number(b[2])) for a, b in zip(table, table[1:])
               if number(a[1]) <= number(litres) <= number(b[1])]
    if not any(low - 0.005 <= number(level) <= high + 0.005 for low, high in bracket):
        print(f"FAIL {name}: level {level} mm is not where the table holds {litres} litres")
        failures += 1
    print(f"{name}: total {total}, {litres} litres at {level} mm")

sys.exit(1 if failures else 0)
