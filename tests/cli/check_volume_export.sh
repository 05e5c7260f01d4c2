#!/usr/bin/env bash
# The table by volume exported as the tare table is: litres in column A, the
# level in B, no header, read back by openpyxl (Debian's, in the system's Python).
set -eu
program=$1 dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
LC_ALL=ru_RU.UTF-8 "$program" --volume-step 10 --output "$dir/volume.xlsx"
/usr/bin/python3 - "$dir/volume.xlsx" <<'PY'
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book[book.sheetnames[0]]
rows = [tuple(c.value for c in row) for row in sheet.iter_rows()]
expected = [(0, 0), (10, 50.71), (20, 89.69), (30, 128.65), (40, 168.93), (44.522, 197)]
if book.sheetnames != ["Tare table"] or rows != expected:
    sys.exit(f"sheets {book.sheetnames}, rows {rows}, expected {expected}")
PY
