#!/usr/bin/python3
"""scripts/check-structure against small trees made for it: a tree that keeps
the rules passes, and each rule broken is named.

usage: check_structure_test.py CHECK_STRUCTURE
"""
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]
failures = []


def tree(files):
    root = tempfile.mkdtemp()
    os.makedirs(os.path.join(root, "main"))
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    return root


def run(files):
    done = subprocess.run([sys.executable, check, tree(files)], capture_output=True, text=True)
    return done.returncode, done.stdout


good = {"model/volume.h": "#pragma once\n", "tables/columns.h": '#include "model/volume.h"\n',
        "main/Unit2.cpp": '#include "tools/tank_tools.h"\n', "tools/tank_tools.h": '#include "run/run.h"\n',
        "run/run.h": '#include "tables/columns.h"\n'}
status, out = run(good)
if status != 0:
    failures.append("a tree that keeps the rules: " + out)

cases = [
    ("an include running up", {"model/volume.h": '#include "run/run.h"\n'}, "stands above model/"),
    ("the automation layer in the tables", {"tables/sheet.cpp": '#include "export/Unit_xls.h"\n'},
     "includes the automation layer"),
    ("a tool in main/", {"main/certificate_dialog.cpp": "\n"}, "main/certificate_dialog.cpp is not the form's"),
    ("eleven headers of the separator",
     {f"tables/t{i}.h": "void F(std::string_view decimalSeparator);\n" for i in range(11)},
     "11 product headers speak of the decimal separator"),
]
for name, broken, named in cases:
    status, out = run({**good, **broken})
    if status == 0 or named not in out:
        failures.append(f"{name}: status {status}, said {out!r}")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
