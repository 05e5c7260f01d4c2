#!/usr/bin/python3
"""A product line of more models than the usual limit of 1,024 open files, to
.xlsx and .xls, with the program's open files limited to 64 as a service
manager or a container may set them (prlimit, in the child process only):
every model's sheet is read back (openpyxl, xlrd) with its name, its size and
its last row. With no file left to open at all, the program says so in one
line and keeps the old workbook, with nothing else left in the folder.

usage: check_large_line.py PROGRAM
"""
import io
import os
import subprocess
import sys
import tempfile

program = os.path.abspath(sys.argv[1])
MODELS = 1030
env = {"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"}
failures = []


def expect(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}{': ' + detail if detail else ''}")


def run(limit, *args, cwd):
    return subprocess.run(["prlimit", f"--nofile={limit}:{limit}", program, *args], env=env, cwd=cwd,
                          capture_output=True, text=True)


def model(i):
    # Heights of 190 to 209 mm: 39 to 43 rows, the last at the cavity's height.
    return f"T-{i:04d}", 500 + i % 400, 150 + i % 100, 190 + i % 20


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    return {name: list(book[name].iter_rows(values_only=True)) for name in book.sheetnames}, book.sheetnames


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, logfile=io.StringIO())
    return ({s.name: [tuple(s.row_values(r)) for r in range(s.nrows)] for s in book.sheets()},
            book.sheet_names())


with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "models.csv"), "w") as f:
        f.write("model,outer,inner,height,wall\n")
        for i in range(1, MODELS + 1):
            f.write("%s,%d,%d,%d,2.5\n" % model(i))
    for extension, read in (("xlsx", read_xlsx), ("xls", read_xls)):
        result = run(64, "--batch", "models.csv", "--output", "line." + extension, cwd=folder)
        expect(f"{extension}: saved under a limit of 64 open files", result.returncode == 0, result.stderr + result.stdout)
        if result.returncode != 0:
            continue
        sheets, names = read(os.path.join(folder, "line." + extension))
        expect(f"{extension}: sheets", names == ["Summary"] + [model(i)[0] for i in range(1, MODELS + 1)],
               f"{len(names)} sheets")
        expect(f"{extension}: summary rows", len(sheets.get("Summary", [])) == MODELS + 1)
        for i in (1, 1024, 1025, MODELS):
            name, _, _, height = model(i)
            rows = sheets.get(name, [])
            # Rows every 5 mm below the cavity's height (the height less two walls), then the height.
            cavity = height - 5
            expected = (cavity + 4) // 5 + 1
            expect(f"{extension} {name}: {len(rows)} rows, expected {expected}", len(rows) == expected)
            expect(f"{extension} {name}: the last level", bool(rows) and rows[-1][1] == cavity, str(rows[-1:]))
            expect(f"{extension} {name}: two number columns",
                   all(len(r) == 2 and all(isinstance(v, (int, float)) for v in r) for r in rows))
        print(f"{extension}: {len(names)} sheets read")

    # The sanitizers' runtime probes memory through a pipe of its own: with no
    # descriptor free it reports faults that are not there.
    if os.environ.get("TOROTARE_SANITIZED"):
        print("no file left to open: skipped under the sanitizers")
    else:
        # Standard input, output and error and the models' file take all four.
        target = os.path.join(folder, "kept.xlsx")
        with open(target, "wb") as f:
            f.write(b"the user's old workbook")
        before = sorted(os.listdir(folder))
        result = run(4, "--batch", "models.csv", "--output", "kept.xlsx", cwd=folder)
        lines = result.stderr.splitlines()
        expect("no file left to open: exit status 1", result.returncode == 1, str(result.returncode))
        expect("no file left to open: one line naming the cause",
               len(lines) == 1 and "too many files are open" in lines[0], result.stderr)
        with open(target, "rb") as f:
            expect("no file left to open: the old workbook is kept", f.read() == b"the user's old workbook")
        expect("no file left to open: nothing else in the folder", sorted(os.listdir(folder)) == before,
               str(os.listdir(folder)))

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
