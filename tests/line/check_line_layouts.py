#!/usr/bin/python3
"""A product line written as one sheet per model and as one long sheet, read
back (openpyxl, xlrd): the summaries are the same; the long sheets, "Tare
tables" then "Tare tables (2)" …, hold a header row and then, model after
model in file order, each model's rows as its own sheet holds them (its
litres and level), with its name and the row number in front; no model is
split between two sheets, and none holds more rows than its format allows.
The line is long enough for an .xls sheet's 65,536 rows to run out.

usage: check_line_layouts.py LINE_WORKBOOK_SAMPLE
"""
import io
import os
import subprocess
import sys
import tempfile

sample = os.path.abspath(sys.argv[1])
MODELS = 650
failures = []


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    return [(name, [tuple(r) for r in book[name].iter_rows(values_only=True)]) for name in book.sheetnames]


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, logfile=io.StringIO())
    return [(s.name, [tuple(s.row_values(r)) for r in range(s.nrows)]) for s in book.sheets()]


with tempfile.TemporaryDirectory() as folder:
    models = os.path.join(folder, "models.csv")
    with open(models, "w") as f:
        f.write("model,outer,inner,height,wall,shape,step\n")
        for i in range(1, MODELS + 1):
            f.write(f"T-{i:04d},{500 + i % 400},{150 + i % 100},{190 + i % 20},{2 + (i % 7) / 4},{i % 201},{1 + i % 3}\n")
    subprocess.run([sample, models, folder], check=True)
    for extension, read, max_rows in (("xlsx", read_xlsx, 1048576), ("xls", read_xls, 65536)):
        per_model = read(os.path.join(folder, "line." + extension))
        long = read(os.path.join(folder, "long." + extension))
        if per_model[0] != long[0]:
            failures.append(f"{extension}: the summaries differ")
        expected = []
        for name, rows in per_model[1:]:
            expected.append([(name, float(k + 1), litres, level) for k, (litres, level) in enumerate(rows)])
        names = [name for name, _ in long[1:]]
        wanted = ["Tare tables"] + [f"Tare tables ({k})" for k in range(2, len(names) + 1)]
        if names != wanted:
            failures.append(f"{extension}: long sheets {names}")
        at = 0
        for name, rows in long[1:]:
            if len(rows) > max_rows:
                failures.append(f"{extension} {name}: {len(rows)} rows")
            if rows[0] != ("model", "row", "litres", "level (mm)"):
                failures.append(f"{extension} {name}: header {rows[0]}")
            body = [(r[0], float(r[1]), r[2], r[3]) for r in rows[1:]]
            while body and at < len(expected):
                model_rows = expected[at]
                if body[:len(model_rows)] != model_rows:
                    failures.append(f"{extension} {name}: the rows of {model_rows[0][0]} differ from its sheet")
                    break
                body = body[len(model_rows):]
                at += 1
            if body:
                failures.append(f"{extension} {name}: {len(body)} rows left over")
        if at != len(expected):
            failures.append(f"{extension}: {at} of {len(expected)} models found in the long sheets")
        print(f"{extension}: {len(expected)} models in {len(names)} long sheets")
        if extension == "xls" and len(names) < 2:
            failures.append("xls: the line was meant to need a second long sheet")

for failure in failures[:20]:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
