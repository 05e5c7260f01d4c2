#!/usr/bin/python3
"""Reads the sample workbooks back with xlrd (.xls) or openpyxl (.xlsx) and
checks every cell against the manifest that workbook_sample wrote, plus the
tare table's known values, which do not depend on the manifest.

usage: read_workbook.py MANIFEST xls|xlsx
"""

import io
import json
import os
import sys

# The default tank's table: litres in A, level in mm in B, 41 rows.
TARE_SPOT_CHECKS = {(0, 0): 0.0, (1, 0): 0.379, (40, 0): 44.522,
                    (0, 1): 0.0, (1, 1): 5.0, (40, 1): 197.0}


def read_xls(path):
    import xlrd
    log = io.StringIO()
    # Formatting info makes xlrd parse and cross-check the fonts and XFs too.
    book = xlrd.open_workbook(path, logfile=log, formatting_info=True)
    # xlrd reports what it had to guess or skip as warnings: any is a fault.
    if "WARNING" in log.getvalue() or "ERROR" in log.getvalue():
        raise AssertionError("xlrd complained:\n" + log.getvalue())
    names = book.sheet_names()
    sheet = book.sheet_by_index(0)
    cells = {}
    for row in range(sheet.nrows):
        for col in range(sheet.ncols):
            kind = sheet.cell_type(row, col)
            if kind == xlrd.XL_CELL_EMPTY:
                continue
            if kind not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT):
                raise AssertionError(f"{path}: cell ({row},{col}) has type {kind}")
            cells[(row, col)] = sheet.cell_value(row, col)
    return names, (sheet.nrows, sheet.ncols), cells


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    names = book.sheetnames
    sheet = book.worksheets[0]
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if cell.data_type not in ("n", "s"):
                raise AssertionError(f"{path}: {cell.coordinate} has type {cell.data_type}")
            cells[(cell.row - 1, cell.column - 1)] = cell.value
    return names, (sheet.max_row, sheet.max_column), cells


def same_number(found, expected):
    # Both formats carry the double itself: .xls its eight bytes, .xlsx the
    # shortest text that reads back as it.
    return not isinstance(found, str) and float(found) == expected


def check(entry, folder, fmt):
    path = os.path.join(folder, entry["file"])
    names, size, cells = read_xls(path) if fmt == "xls" else read_xlsx(path)
    problems = []
    if names != [entry["sheet"]]:
        problems.append(f"sheets {names}, expected [{entry['sheet']!r}]")

    expected = {(row, col): value for row, col, value in entry["cells"]}
    used = (max(r for r, _ in expected) + 1, max(c for _, c in expected) + 1)
    if size != used:
        problems.append(f"size {size}, expected {used}")
    for key in sorted(set(cells) - set(expected)):
        problems.append(f"unexpected cell {key}: {cells[key]!r}")
    for key, value in sorted(expected.items()):
        if key not in cells:
            problems.append(f"missing cell {key}")
        elif isinstance(value, str):
            if cells[key] != value:
                problems.append(f"cell {key}: {cells[key]!r:.60}, expected {value!r:.60}")
        elif not same_number(cells[key], value):
            problems.append(f"cell {key}: {cells[key]!r}, expected {value!r}")

    if entry["file"].startswith("tare."):
        for key, value in TARE_SPOT_CHECKS.items():
            if not same_number(cells.get(key, ""), value):
                problems.append(f"tare cell {key}: {cells.get(key)!r}, expected {value}")
        if size != (41, 2):
            problems.append(f"tare table size {size}, expected (41, 2)")

    for problem in problems[:20]:
        print(f"{entry['file']}: {problem}")
    print(f"{entry['file']}: {len(cells)} cells read, {len(problems)} problems")
    return not problems


def main():
    manifest_path, fmt = sys.argv[1], sys.argv[2]
    with open(manifest_path, encoding="utf-8") as manifest:
        entries = [e for e in json.load(manifest) if e["file"].endswith("." + fmt)]
    if not entries:
        print(f"no .{fmt} files in {manifest_path}")
        return 1
    folder = os.path.dirname(manifest_path)
    results = [check(entry, folder, fmt) for entry in entries]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
