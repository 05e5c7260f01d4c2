#!/usr/bin/python3
"""Units, mass and JSON as a user meets them on the command line.

- A tank typed in inches and US gallons (and in cm and imperial gallons) is
  the millimetre tank converted, to the rounding of what is shown.
- Every table and answer in JSON, read back by Python's own json module,
  holds the numbers the tab-separated form prints (under a decimal comma too).
- A workbook in other units holds a header naming them and the printed numbers.
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

import openpyxl

program = sys.argv[1]
failures = []

INCH_MM = 25.4          # exact by definition
US_GALLON_L = 3.785411784
IMP_GALLON_L = 4.54609


def run(args, locale="C.UTF-8"):
    done = subprocess.run([program, *args], capture_output=True, text=True,
                          env={**os.environ, "LC_ALL": locale})
    if done.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (args, done.returncode, done.stderr))
    return done.stdout


def number(text, separator="."):
    return float(text.replace(separator, "."))


def tsv(out, separator="."):
    lines = out.splitlines()
    return lines[0].split("\t"), [[number(cell, separator) for cell in line.split("\t")] for line in lines[1:]]


def check(condition, message):
    if not condition:
        failures.append(message)


# --- The same tank typed in two units: the gauge table (equal fractions of
# the height, so the rows match), the total and the fill limit.
mm_tank = ["--outer", "635", "--inner", "177.8", "--height", "228.6", "--wall", "2.54"]
for length, volume, per_mm, per_litre, typed in [
        ("in", "usgal", 1 / INCH_MM, 1 / US_GALLON_L, ["--outer", "25", "--inner", "7", "--height", "9", "--wall", "0.1"]),
        ("cm", "impgal", 0.1, 1 / IMP_GALLON_L, ["--outer", "63.5", "--inner", "17.78", "--height", "22.86", "--wall", "0.254"])]:
    units = ["--length-unit", length, "--volume-unit", volume]
    header, rows = tsv(run(typed + units + ["--gauge", "20"]))
    _, mm_rows = tsv(run(mm_tank + ["--gauge", "20"]))
    check(header[3:] == {"in": ["дюймы", "Галлоны США"], "cm": ["см", "Англ. галлоны"]}[length],
          "%s header: %r" % (length, header))
    for row, mm_row in zip(rows, mm_rows):
        # Each side rounded once: half a unit of the last digit on either side.
        check(row[:3] == mm_row[:3], "%s row %s: %r against %r" % (length, row[0], row, mm_row))
        check(abs(row[3] - mm_row[3] * per_mm) <= 0.005 + 0.005 * per_mm + 1e-9,
              "%s level of row %s: %r, from mm %r" % (length, row[0], row[3], mm_row[3]))
        check(abs(row[4] - mm_row[4] * per_litre) <= 0.0005 + 0.0005 * per_litre + 1e-9,
              "%s volume of row %s: %r, from litres %r" % (length, row[0], row[4], mm_row[4]))
    total = float(run(typed + units + ["--total"]))
    mm_total = float(run(mm_tank + ["--total"]))
    check(abs(total - mm_total * per_litre) <= 0.0005 + 0.0005 * per_litre + 1e-9,
          "%s total %r, from litres %r" % (length, total, mm_total))
    fill = float(run(typed + units + ["--level-for-percent", "80"]))
    mm_fill = float(run(mm_tank + ["--level-for-percent", "80"]))
    check(abs(fill - mm_fill * per_mm) <= 0.005 + 0.005 * per_mm + 1e-9,
          "%s fill level %r, from mm %r" % (length, fill, mm_fill))
    # A lookup typed in the units answers in them: the level that holds the
    # total is the full height.
    full = float(run(typed + units + ["--level-for", repr(total)]))
    check(abs(full - rows[-1][3]) <= 0.005 + 1e-9, "%s level for the total: %r" % (length, full))

# The tare table in inches steps by a fraction of an inch, exactly.
_, rows = tsv(run(["--length-unit", "in", "--step", "0.5"]))
check([row[2] for row in rows[:-1]] == [0.5 * k for k in range(len(rows) - 1)], "half-inch steps: %r" % rows)
check(rows[-1][2] == round(197 / INCH_MM, 2), "last level in inches: %r" % rows[-1])


# --- JSON read back: every table, in units and with mass, equals its TSV.
def same_table(args, locale="C.UTF-8", separator="."):
    header, rows = tsv(run(args, locale), separator)
    document = json.loads(run(args + ["--format", "json"], locale))
    check([c["header"] for c in document["columns"]] == header, "%s: JSON headers %r" % (args, document["columns"]))
    check(document["rows"] == rows, "%s: JSON rows differ from the table" % args)
    check(all(isinstance(row[0], int) for row in document["rows"]), "%s: row numbers are not integers" % args)
    return document


document = same_table([], "ru_RU.UTF-8", ",")
check(document["units"] == {"length": "mm", "volume": "l"}, "units: %r" % document["units"])
check(document["inputs"]["outer"] == 600 and document["inputs"]["wall"] == 2.5, "inputs: %r" % document["inputs"])
check(document["total"] == 44.522 and document["fill_limit"]["level"] == 150.62, "total, limit: %r" % document)
check([c["key"] for c in document["columns"]] == ["row", "volume", "level"], "keys: %r" % document["columns"])
same_table(["--volume-step", "2", "--volume-unit", "usgal"])
same_table(["--gauge", "8", "--length-unit", "cm", "--density", "0.54"])
document = same_table(["--product", "mix:60", "--temperature", "15", "--length-unit", "in", "--step", "0.25"])
check(document["columns"][-1] == {"key": "mass", "header": "кг", "unit": "kg"}, "mass column: %r" % document["columns"])
check(document["fill_limit"]["mass"] > 0 and "liquid_full_at" in document["fill_limit"], "limit: %r" % document)

# A product line's summary in JSON holds the summary's cells.
with tempfile.TemporaryDirectory() as folder:
    models = os.path.join(folder, "models.csv")
    with open(models, "w", encoding="utf-8") as f:
        f.write('model,outer,inner,height,wall\n"T-600 ""a""",600,160,202,2.5\nТ-650,650,200,220,3\n')
    plain = list(csv.reader(io.StringIO(run(["--batch", models, "--format", "csv"]))))
    document = json.loads(run(["--batch", models, "--format", "json"]))
    check(document["columns"] == plain[0], "summary columns: %r" % document["columns"])
    check(document["rows"] == [[row[0]] + [float(cell) for cell in row[1:]] for row in plain[1:]],
          "summary rows: %r" % document["rows"])

# A single number as JSON: the same number, the question and what was asked.
for args in (["--total"], ["--volume-at", "100"], ["--level-for", "20"], ["--level-for-percent", "80"],
             ["--level-for", "5", "--volume-unit", "usgal", "--length-unit", "in"]):
    document = json.loads(run(args + ["--format", "json"]))
    value = float(run(args))
    check(value in (document.get("volume"), document.get("level")), "%s: JSON %r, printed %r" % (args, document, value))

# --- A workbook in other units: the header names them, the cells are the
# printed numbers.
with tempfile.TemporaryDirectory() as folder:
    for name in ("t.xlsx", "t.xls"):
        path = os.path.join(folder, name)
        args = ["--length-unit", "in", "--volume-unit", "usgal", "--density", "0.5"]
        run(args + ["--output", path])
        header, rows = tsv(run(args))
        if name.endswith(".xlsx"):
            sheet = openpyxl.load_workbook(path).active
            cells = [[c.value for c in row] for row in sheet.iter_rows()]
        else:
            import xlrd
            sheet = xlrd.open_workbook(path).sheet_by_index(0)
            cells = [sheet.row_values(i) for i in range(sheet.nrows)]
        check((sheet.title if hasattr(sheet, "title") else sheet.name) == "Tare table", "%s sheet name" % name)
        check(cells[0] == header, "%s header: %r" % (name, cells[0]))
        check(cells[1:] == rows, "%s rows differ from the printed table" % name)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
