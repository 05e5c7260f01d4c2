#!/usr/bin/python3
"""A product line whose model names differ only in case in many scripts,
written to .xlsx and .xls: every model gets a sheet of its own, named as the
sheet-name rule says (the second of a pair with " (2)"), and readers nobody
here wrote read every sheet: openpyxl and xlrd always, and Gnumeric's
ssconvert, which drops a sheet whose name equals another's ignoring case,
when it is installed (exit status 77, skipped, when it is not).

usage: check_sheet_names_read.py PROGRAM
"""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

program = os.path.abspath(sys.argv[1])
env = {"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"}
failures = []

PAIRS = [
    ("Rezervor Ș", "Rezervor ș"), ("BẤM 1", "bấm 1"), ("ＡＢＣ", "ａｂｃ"), ("Բաք", "բաք"), ("Straße", "STRASSE"),
    ("ΣΊΣΥΦΟΣ", "σίσυφος"), ("ᲐᲑ 1", "აბ 1"), ("ᎠᎡ", "ꭰꭱ"), ("𐐀-1", "𐐨-1"), ("Ǆ", "ǆ"), ("İzmir", "i̇zmir"),
    ("Café", "CAFE\u0301"), ("Бак-1", "бак-1"), ("T-600", "t-600"),
]
OTHERS = ["Tank-1", "tank-l", "Бак", "Бок", "Σ-1", "ꭰ-2", "Ꭰ-3"]


def key(name):
    # Unicode's canonical caseless match (Python's casefold is the full folding).
    return unicodedata.normalize("NFD", unicodedata.normalize("NFD", name).casefold())


def expected_sheets(models):
    taken = {key("Summary"), key("History")}
    sheets = ["Summary"]
    for name in models:
        sheet, copy = name, 2
        while key(sheet) in taken:
            sheet, copy = f"{name} ({copy})", copy + 1
        taken.add(key(sheet))
        sheets.append(sheet)
    return sheets


def read_xlsx(path):
    import openpyxl
    return openpyxl.load_workbook(path, read_only=True).sheetnames


def read_xls(path):
    import xlrd
    return xlrd.open_workbook(path, logfile=io.StringIO()).sheet_names()


models = [name for pair in PAIRS for name in pair] + OTHERS
expected = expected_sheets(models)
ssconvert = shutil.which("ssconvert")
with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "models.csv"), "w", encoding="utf-8") as f:
        f.write("model,outer,inner,height,wall\n")
        for name in models:
            f.write(f"{name},600,160,202,2.5\n")
    for extension, read in (("xlsx", read_xlsx), ("xls", read_xls)):
        line = os.path.join(folder, "line." + extension)
        result = subprocess.run([program, "--batch", "models.csv", "--output", line], env=env, cwd=folder,
                                capture_output=True, text=True)
        if result.returncode != 0:
            failures.append(f"{extension}: {result.stderr}")
            continue
        names = read(line)
        if names != expected:
            failures.append(f"{extension}: sheets {[n for n in names if n not in expected]} "
                            f"in place of {[n for n in expected if n not in names]}")
        if ssconvert:
            # One text file per sheet that Gnumeric kept.
            out = os.path.join(folder, extension)
            os.mkdir(out)
            subprocess.run([ssconvert, "-S", "-T", "Gnumeric_stf:stf_csv", line, os.path.join(out, "%n.csv")],
                           capture_output=True, check=True)
            read_by_gnumeric = len(os.listdir(out))
            if read_by_gnumeric != len(expected):
                failures.append(f"{extension}: Gnumeric read {read_by_gnumeric} of {len(expected)} sheets")
        print(f"{extension}: {len(names)} sheets" + (f", Gnumeric read {read_by_gnumeric}" if ssconvert else ""))

for failure in failures:
    print("FAIL", failure)
if failures:
    sys.exit(1)
if not ssconvert:
    print("ssconvert (Debian's gnumeric) is not installed: Gnumeric's reading is not checked")
    sys.exit(77)
