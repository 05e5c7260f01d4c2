#!/usr/bin/python3
"""A three-model product line's workbook and certificates against the single
runs of the same models, as a user would compare them.

Workbook (.xlsx read with openpyxl, .xls with xlrd): the sheets are Summary and
one per model, named by the sheet-name rule; each model's sheet holds exactly
the cells, types and values of that model's own `--output` export; the
summary's numbers are numbers and its totals read as `--total` prints them.
PDF: one certificate per model, in file order, each starting on a new page
that names the model as the serial; the pages add up to the single
certificates' pages. Under a decimal comma, on product_line.csv.

usage: check_batch_files.py PROGRAM MODELS_CSV
"""
import io
import os
import subprocess
import sys
import tempfile

program, models_csv = sys.argv[1], os.path.abspath(sys.argv[2])
env = {"LC_ALL": "ru_RU.UTF-8", "PATH": "/usr/bin:/bin"}

# The models of product_line.csv as single-tank options, and their sheets.
single = {
    "T-600": ["--outer", "600", "--inner", "160", "--height", "202", "--wall", "2,5"],
    "T-650; flat": ["--outer", "650", "--inner", "200", "--height", "220", "--wall", "3", "--shape", "150",
                    "--step", "10"],
    "T-700 wide": ["--outer", "700", "--inner", "160,5", "--height", "250,5", "--wall", "2,5", "--fullness", "200"],
}
failures = []


def run(*args):
    return subprocess.run([program, *args], env=env, capture_output=True, text=True, check=True).stdout


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        cells = {(c.row, c.column): (c.data_type, c.value) for row in sheet.iter_rows() for c in row
                 if c.value is not None}
        sheets[sheet.title] = ((sheet.max_row, sheet.max_column), cells)
    return book.sheetnames, sheets


def read_xls(path):
    import xlrd
    log = io.StringIO()
    book = xlrd.open_workbook(path, logfile=log, formatting_info=True)
    if "WARNING" in log.getvalue() or "ERROR" in log.getvalue():
        failures.append(f"xlrd complained about {path}: {log.getvalue()}")
    sheets = {}
    for sheet in book.sheets():
        cells = {(r, c): (sheet.cell_type(r, c), sheet.cell_value(r, c)) for r in range(sheet.nrows)
                 for c in range(sheet.ncols) if sheet.cell_type(r, c) != xlrd.XL_CELL_EMPTY}
        sheets[sheet.name] = ((sheet.nrows, sheet.ncols), cells)
    return book.sheet_names(), sheets


expected_names = ["Summary", "T-600", "T-650; flat", "T-700 wide"]
with tempfile.TemporaryDirectory() as folder:
    for extension, read in (("xlsx", read_xlsx), ("xls", read_xls)):
        line = os.path.join(folder, "line." + extension)
        out = run("--batch", models_csv, "--output", line)
        if out:
            failures.append(f"{extension}: the summary went to stdout as well")
        names, sheets = read(line)
        if names != expected_names:
            failures.append(f"{extension}: sheets {names}")
            continue
        (size, summary) = sheets["Summary"]
        for index, (name, options) in enumerate(single.items()):
            own = os.path.join(folder, "own." + extension)
            run(*options, "--output", own)
            own_names, own_sheets = read(own)
            if sheets[name] != own_sheets[own_names[0]]:
                failures.append(f"{extension} {name}: the sheet differs from the model's own export")
            # The summary's row of the model: numbers as numbers, the total as --total prints it.
            row = index + 2 if extension == "xlsx" else index + 1
            total_col = 9 if extension == "xlsx" else 8
            kind, total = summary[(row, total_col)]
            if kind not in ("n", 2):
                failures.append(f"{extension} {name}: the total is not a number cell")
            elif total != float(run(*options, "--total").strip().replace(",", ".")):
                failures.append(f"{extension} {name}: summary total {total}, --total differs")
        print(f"{extension}: {len(names)} sheets checked")

    pdf = os.path.join(folder, "line.pdf")
    run("--batch", models_csv, "--pdf", pdf)

    def pages(path):
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
        return int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))

    first = 1
    for name, options in single.items():
        own = os.path.join(folder, "own.pdf")
        run(*options, "--pdf", own, "--serial", name)
        text = subprocess.run(["pdftotext", "-f", str(first), "-l", str(first), pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        if "№ " + name not in text.replace("\ufb02", "fl"):
            failures.append(f"pdf: page {first} does not start the certificate of {name}")
        first += pages(own)
    if pages(pdf) != first - 1:
        failures.append(f"pdf: {pages(pdf)} pages, the single certificates have {first - 1}")
    print(f"pdf: {pages(pdf)} pages checked")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
