#!/usr/bin/python3
"""The files the window saved beside the command line's, compared as content:
CSV as its bytes, JSON as the documents it parses to, an .xlsx as its
unzipped parts (the zip's own times may differ), an .xls as its sheets'
names and cells (xlrd). A workbook the command line does not write is read
against the table it prints as CSV: the header's texts and each cell's
number.

usage: check_table_files.py MANIFEST   (a JSON list of {window, cli} or
{window, printed_csv})
"""
import csv
import io
import json
import sys
import zipfile

import openpyxl
import xlrd

failures = []


def fail(entry, what):
    failures.append(f"{entry['window']}: {what}")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def workbook_rows(path):
    """Each sheet's name and rows of cell values, as the file holds them."""
    if path.endswith(".xlsx"):
        book = openpyxl.load_workbook(path, read_only=True)
        return [(sheet.title, [list(row) for row in sheet.iter_rows(values_only=True)]) for sheet in book.worksheets]
    book = xlrd.open_workbook(path)
    return [(sheet.name, [sheet.row_values(r) for r in range(sheet.nrows)]) for sheet in book.sheets()]


def printed_rows(path):
    text = read(path).decode("utf-8")
    delimiter = ";" if ";" in text.splitlines()[0] else ","
    return list(csv.reader(io.StringIO(text), delimiter=delimiter))


for entry in json.load(open(sys.argv[1])):
    window = entry["window"]
    if window.endswith(".csv"):
        if read(window) != read(entry["cli"]):
            fail(entry, "CSV differs from the command line's")
    elif window.endswith(".json"):
        if json.loads(read(window)) != json.loads(read(entry["cli"])):
            fail(entry, "JSON differs from the command line's")
    elif "cli" in entry and window.endswith(".xlsx"):
        with zipfile.ZipFile(window) as ours, zipfile.ZipFile(entry["cli"]) as theirs:
            if sorted(ours.namelist()) != sorted(theirs.namelist()):
                fail(entry, f"parts {sorted(ours.namelist())} against {sorted(theirs.namelist())}")
            for name in ours.namelist():
                if name in theirs.namelist() and ours.read(name) != theirs.read(name):
                    fail(entry, f"part {name} differs from the command line's")
    elif "cli" in entry:
        if workbook_rows(window) != workbook_rows(entry["cli"]):
            fail(entry, "sheets or cells differ from the command line's")
    else:
        sheets = workbook_rows(window)
        printed = printed_rows(entry["printed_csv"])
        if len(sheets) != 1:
            fail(entry, f"{len(sheets)} sheets")
            continue
        rows = sheets[0][1]
        if [str(cell) for cell in rows[0]] != printed[0]:
            fail(entry, f"header {rows[0]} against the printed {printed[0]}")
        numbers = [[float(cell) for cell in row] for row in rows[1:]]
        expected = [[float(cell.replace(",", ".")) for cell in row] for row in printed[1:]]
        if numbers != expected:
            fail(entry, "cells differ from the printed table's")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
