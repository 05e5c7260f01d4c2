#!/usr/bin/python3
"""What torotare-table does when a folder fills up or an export is stopped.

usage: save_faults_test.py TOROTARE_TABLE CHECK_TARE_EXPORT

Runs itself again in a private mount namespace (unshare -m), so that it can
fill a small tmpfs over /tmp and another over the target folder without
touching the machine's own. Needs root; exits 77 (skipped) otherwise.

- The system's temporary folder full: the export still writes a complete
  workbook that a reader opens.
- The target's disk full: exactly one line on stderr, the user's old file
  byte for byte, and nothing else left in the folder.
- SIGINT or SIGTERM while a large table is being written: the program ends by
  the signal and leaves the old file and no file of its own.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

table, check = sys.argv[1], sys.argv[2]
problems = []


def expect(what, condition, detail=""):
    if not condition:
        problems.append(f"{what}{': ' + detail if detail else ''}")


def run(*args):
    return subprocess.run([table, *args], capture_output=True, text=True)


def mount_tmpfs(folder, size):
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder], check=True)


def fill(folder):
    try:
        with open(os.path.join(folder, "filler"), "wb") as filler:
            while True:
                filler.write(b"\0" * 4096)
                filler.flush()
    except OSError:
        pass  # full


def listing(folder):
    return sorted(os.listdir(folder))


def full_system_temporary_folder(base):
    mount_tmpfs("/tmp", "64k")
    fill("/tmp")
    target = os.path.join(base, "good.xlsx")
    result = run("--output", target)
    expect("full /tmp: export succeeds", result.returncode == 0, result.stderr)
    read = subprocess.run(["/usr/bin/python3", check, target, "xlsx"], capture_output=True, text=True)
    expect("full /tmp: the workbook reads back", read.returncode == 0, read.stdout + read.stderr)
    large = os.path.join(base, "large.xlsx")
    result = run("--height", "10000", "--output", large)
    expect("full /tmp, 2,000 rows: export succeeds", result.returncode == 0, result.stderr)
    reader = ("import openpyxl, sys; s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]; "
              "sys.exit(0 if (s.max_row, s.max_column) == (2000, 2) else f'{s.max_row} x {s.max_column}')")
    read = subprocess.run(["/usr/bin/python3", "-c", reader, large], capture_output=True, text=True)
    expect("full /tmp, 2,000 rows: the workbook reads back", read.returncode == 0, read.stderr)
    expect("full /tmp: nothing else in the folder", listing(base) == ["good.xlsx", "large.xlsx"], str(listing(base)))
    subprocess.run(["umount", "/tmp"], check=True)
    os.remove(target)
    os.remove(large)


def full_target_disk(base):
    folder = os.path.join(base, "full")
    os.mkdir(folder)
    mount_tmpfs(folder, "128k")
    for name in ("good.xlsx", "good.xls"):
        target = os.path.join(folder, name)
        result = run("--output", target)
        expect(f"full disk, {name}: the first, small export fits", result.returncode == 0, result.stderr)
        with open(target, "rb") as f:
            old = f.read()
        result = run("--height", "100000", "--output", target)
        lines = result.stderr.splitlines()
        expect(f"full disk, {name}: fails", result.returncode == 1, str(result.returncode))
        expect(f"full disk, {name}: exactly one line on stderr", len(lines) == 1, repr(result.stderr))
        expect(f"full disk, {name}: the line is the program's", bool(lines) and
               lines[0].startswith("torotare-table: ") and name in lines[0], repr(result.stderr))
        with open(target, "rb") as f:
            expect(f"full disk, {name}: the old file is kept", f.read() == old)
    expect("full disk: no stray file", listing(folder) == ["good.xls", "good.xlsx"], str(listing(folder)))
    subprocess.run(["umount", folder], check=True)
    os.rmdir(folder)


def interrupted_export(base, signal_number):
    target = os.path.join(base, "k.xlsx")
    with open(target, "wb") as f:
        f.write(b"the user's old file")
    # Started as from a terminal: the signal's default action, whatever ours is.
    child = subprocess.Popen([table, "--height", "65004", "--step", "1", "--output", target],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and child.poll() is None:
        if any(name.startswith(".k.xlsx.") for name in os.listdir(base)):
            break
        time.sleep(0.001)
    name = signal.Signals(signal_number).name
    expect(f"{name}: caught the export while it wrote", child.poll() is None)
    child.send_signal(signal_number)
    child.wait()
    expect(f"{name}: the program ends by the signal", child.returncode == -signal_number, str(child.returncode))
    expect(f"{name}: nothing of the save remains", listing(base) == ["k.xlsx"], str(listing(base)))
    with open(target, "rb") as f:
        expect(f"{name}: the old file is kept", f.read() == b"the user's old file")
    os.remove(target)


if "--inside" not in sys.argv:
    if os.geteuid() != 0:
        print("needs root for private mounts: skipped")
        sys.exit(77)
    probe = subprocess.run(["unshare", "-m", "true"], capture_output=True)
    if probe.returncode != 0:
        print("unshare -m is not available: skipped")
        sys.exit(77)
    os.execvp("unshare", ["unshare", "-m", "--propagation", "private", sys.executable, *sys.argv, "--inside"])

# The program, the checker and the targets must stay reachable while /tmp is
# covered, wherever the build tree lies (a clone under /tmp too): they go to a
# tmpfs of this namespace's own, in a folder outside /tmp.
stage = tempfile.mkdtemp(prefix="save-faults.", dir="/var/tmp")
try:
    mount_tmpfs(stage, "256m")
    table = shutil.copy2(table, os.path.join(stage, "torotare-table"))
    check = shutil.copy2(check, os.path.join(stage, "check_tare_export.py"))
    base = os.path.join(stage, "work")
    os.mkdir(base)
    full_system_temporary_folder(base)
    full_target_disk(base)
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        interrupted_export(base, signal_number)
finally:
    subprocess.run(["umount", stage])
    os.rmdir(stage)

for problem in problems:
    print(problem)
print(f"{len(problems)} problems")
sys.exit(1 if problems else 0)
