"""Reads an exported tare table back with a reader nobody here wrote.

usage: check_tare_export.py FILE xlsx|xls

Debian's openpyxl reads .xlsx and xlrd reads .xls; both live in the system's
Python, so this runs under /usr/bin/python3.
"""
import sys

path, expected_format = sys.argv[1], sys.argv[2]

with open(path, "rb") as f:
    magic = f.read(8)
actual_format = "xlsx" if magic.startswith(b"PK\x03\x04") else "xls" if magic == bytes.fromhex("D0CF11E0A1B11AE1") else "?"
if actual_format != expected_format:
    sys.exit(f"{path}: written as {actual_format}, expected {expected_format}")

if expected_format == "xlsx":
    import openpyxl
    book = openpyxl.load_workbook(path)
    names = book.sheetnames
    sheet = book[names[0]]
    cell = lambda row, col: sheet.cell(row=row + 1, column=col + 1).value
    rows, cols = sheet.max_row, sheet.max_column
else:
    import xlrd
    book = xlrd.open_workbook(path)
    names = book.sheet_names()
    sheet = book.sheet_by_index(0)
    cell = lambda row, col: sheet.cell_value(row, col) if row < sheet.nrows and col < sheet.ncols else None
    rows, cols = sheet.nrows, sheet.ncols

problems = []
def expect(what, actual, expected):
    if actual != expected:
        problems.append(f"{what}: {actual!r}, expected {expected!r}")

expect("sheets", names, ["Tare table"])
expect("used rows and columns", (rows, cols), (41, 2))
for (row, col), value in {(0, 0): 0, (1, 0): 0.379, (1, 1): 5, (20, 0): 22.646, (20, 1): 100,
                          (40, 0): 44.522, (40, 1): 197}.items():
    actual = cell(row, col)
    if not isinstance(actual, (int, float)) or isinstance(actual, bool):
        problems.append(f"cell ({row + 1}, {col + 1}) is {actual!r}, not a number")
    else:
        expect(f"cell ({row + 1}, {col + 1})", float(actual), float(value))
for row in range(41):
    if cell(row, 2) not in (None, ""):
        problems.append(f"column C, row {row + 1} holds {cell(row, 2)!r}")
for col in range(3):
    if cell(41, col) not in (None, ""):
        problems.append(f"row 42 holds {cell(41, col)!r}")

if problems:
    sys.exit(f"{path}:\n  " + "\n  ".join(problems))
print(f"{path}: {expected_format}, 41 rows of litres and levels")
