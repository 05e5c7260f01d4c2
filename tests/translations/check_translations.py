#!/usr/bin/env python3
"""Runs lupdate over the sources into a copy of each catalogue, and fails when
a copy holds a text without a finished translation (new in the sources, or not
yet translated) or one that the sources no longer have.

usage: check_translations.py LUPDATE SOURCES_LIST WORK_DIR CATALOGUE... -- LUPDATE_OPTION...
"""

import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def faults_in(catalogue: Path):
    for context in ET.parse(catalogue).getroot().iter("context"):
        context_name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{catalogue.name}: {context_name}: \"{source}\""
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                yield f"{where} is {kind}"
                continue
            # A plural message keeps its forms in <numerusform>s.
            forms = translation.findall("numerusform") or [translation]
            if any(not (form.text or "").strip() for form in forms):
                yield f"{where} has an empty translation"


def main(argv):
    split = argv.index("--")
    lupdate, sources_list, work_dir, *catalogues = argv[1:split]
    options = argv[split + 1:]
    work = Path(work_dir)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)

    faults = []
    for catalogue in map(Path, catalogues):
        copy = work / catalogue.name
        shutil.copyfile(catalogue, copy)
        subprocess.run([lupdate, "-silent", *options, "@" + sources_list, "-ts", str(copy)], check=True)
        faults.extend(faults_in(copy))

    if faults:
        print("Catalogues out of step with the sources (cmake --build build --target update_translations, "
              "then translate):", file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
