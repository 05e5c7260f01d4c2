#!/usr/bin/env python3
"""Fails when a file has its rule in more than one target of a Makefile build:
make -j builds targets side by side, and each would write the file while
another reads or writes it (a catalogue embedded while lrelease still wrote
it). Other generators are skipped (Ninja itself refuses two rules for a file).

usage: check_build_rules.py BUILD_DIR GENERATOR
"""

import re
import sys
from collections import defaultdict
from pathlib import Path


def main(build_dir, generator):
    if generator != "Unix Makefiles":
        print(f"{generator}: not checked")
        return 77
    build = Path(build_dir)
    # The targets of the build as now configured; folders of targets since
    # removed may linger in an old build folder.
    targets = re.findall(r"^(\S+\.dir)/all:", (build / "CMakeFiles" / "Makefile2").read_text(), re.M)
    owners = defaultdict(list)
    for target in targets:
        lines = (build / target / "build.make").read_text().splitlines()
        for line, following in zip(lines, lines[1:]):
            rule = re.match(r"^([^\s#][^:]*):( |$)", line)
            if rule and following.startswith("\t") and target not in owners[rule.group(1)]:
                owners[rule.group(1)].append(target)
    shared = {file: who for file, who in owners.items() if len(who) > 1}
    for file, who in sorted(shared.items()):
        print(f"FAIL {file} is built by {len(who)} targets: {', '.join(who)}")
    print(f"{len(targets)} targets, {len(owners)} rules, {len(shared)} shared")
    return 1 if shared else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
