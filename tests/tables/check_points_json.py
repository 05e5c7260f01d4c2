#!/usr/bin/python3
"""The JSON forms of a level sender's points, read back by Python's json
module, hold the numbers of the CSV form of the same table."""
import csv
import io
import json
import subprocess
import sys

dump = sys.argv[1]
failures = []


def run(*args):
    done = subprocess.run([dump, *args], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def read(out):
    document, table = out.split("---\n")
    rows = list(csv.reader(io.StringIO(table)))[1:]
    return json.loads(document), [[float(cell) for cell in row[1:]] for row in rows]


for count, length, volume in [("9", "mm", "l"), ("32", "in", "usgal"), ("2", "cm", "m3")]:
    status, out, err = run(count, length, volume, "json")
    if status != 0:
        failures.append("json %s %s %s: %s" % (count, length, volume, err))
        continue
    document, rows = read(out)
    # CSV columns: level %, volume %, level, volume; JSON's: level, volume, level %, volume %.
    expected = [[r[2], r[3], r[0], r[1]] for r in rows]
    if document["columns"] != ["level", "volume", "level_percent", "volume_percent"]:
        failures.append("columns: %r" % document["columns"])
    if document["rows"] != expected:
        failures.append("json rows of %s %s %s differ from the CSV" % (count, length, volume))
    if document["units"] != {"length": length, "volume": volume}:
        failures.append("units: %r" % document["units"])
    if document["total"] != rows[-1][3] or document["height"] != rows[-1][2]:
        failures.append("total or height: %r %r" % (document["total"], document["height"]))
    if not 0 < document["worst_error"]["volume"] < document["total"]:
        failures.append("worst error: %r" % document["worst_error"])
    if length == "mm" and document["inputs"] != {"outer": 600, "inner": 160, "height": 202, "wall": 2.5,
                                                 "shape": 77, "fullness": 80}:
        failures.append("inputs: %r" % document["inputs"])

status, out, err = run("9", "cm", "usgal", "node-red")
flow, rows = read(out)
node = flow[0] if isinstance(flow, list) and len(flow) == 1 else {}
if node.get("type") != "tank-volume" or node.get("tankType") != "custom_table" or node.get("measurement") != "fluid":
    failures.append("node-red node: %r" % node)
if (node.get("inputUnit1"), node.get("inputUnit2")) != ("cm", "gal"):
    failures.append("node-red units: %r %r" % (node.get("inputUnit1"), node.get("inputUnit2")))
if node.get("customTable") != [{"height": r[2], "volume": r[3]} for r in rows]:
    failures.append("node-red custom table differs from the CSV")

# In m³ the node's table once repeated its volumes (0, 0, 0, …): read as the
# node reads it, it starts at height 0 with volume 0 and both columns rise.
status, out, err = run("9", "mm", "m3", "node-red")
flow, rows = read(out)
table = flow[0]["customTable"] if status == 0 else []
if not table or table[0] != {"height": 0, "volume": 0} or any(
        b["height"] <= a["height"] or b["volume"] <= a["volume"] for a, b in zip(table, table[1:])):
    failures.append("node-red table in m3: %r" % table)

status, out, err = run("9", "mm", "impgal", "node-red")
if status != 1 or "imperial" not in err or out:
    failures.append("imperial gallons for node-red: status %d, %r" % (status, err))

print("\n".join(failures) if failures else "the JSON forms read back as the table")
sys.exit(1 if failures else 0)
