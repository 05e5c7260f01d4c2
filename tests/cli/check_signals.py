#!/usr/bin/python3
"""Every signal that ends torotare-table during a save leaves the old file and
no hidden file of the save's.

usage: check_signals.py TOROTARE_TABLE

A large workbook is being written when the signal comes (sent once the save's
private folder appears); SIGXFSZ comes from the file size limit itself, as
`ulimit -f` sends it. The program must end by that signal, with the user's
old file byte for byte and nothing else in the folder.
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

table = sys.argv[1]
problems = []
env = dict(os.environ, LC_ALL="C.UTF-8")
large = ["--height", "65004", "--step", "1"]


def expect(what, condition, detail=""):
    if not condition:
        problems.append(f"{what}{': ' + detail if detail else ''}")


def check(folder, name, child, number):
    child.wait()
    expect(f"{name}: the program ends by the signal", child.returncode == -number, str(child.returncode))
    expect(f"{name}: nothing of the save remains", os.listdir(folder) == ["k.xlsx"], str(os.listdir(folder)))
    with open(os.path.join(folder, "k.xlsx"), "rb") as f:
        expect(f"{name}: the old file is kept", f.read() == b"the user's old file")


base = tempfile.mkdtemp(prefix="signals.")
try:
    sent = [signal.SIGPIPE, signal.SIGQUIT, signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2, signal.SIGVTALRM,
            signal.SIGXCPU, signal.SIGPROF, signal.SIGPOLL, signal.SIGPWR, signal.SIGRTMIN, signal.SIGRTMAX,
            signal.SIGTERM, signal.SIGINT, signal.SIGHUP]
    for number in sent:
        name = signal.Signals(number).name
        folder = os.path.join(base, name)
        os.mkdir(folder)
        target = os.path.join(folder, "k.xlsx")
        with open(target, "wb") as f:
            f.write(b"the user's old file")
        # Started with every signal's default action, as from a terminal.
        child = subprocess.Popen([table, *large, "--output", target], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL,
                                 preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and child.poll() is None:
            if any(entry.startswith(".k.xlsx.") for entry in os.listdir(folder)):
                break
            time.sleep(0.001)
        expect(f"{name}: caught the save while it wrote", child.poll() is None)
        child.send_signal(number)
        check(folder, name, child, number)

    # The file size limit met while the workbook is written: SIGXFSZ.
    folder = os.path.join(base, "XFSZ")
    os.mkdir(folder)
    with open(os.path.join(folder, "k.xlsx"), "wb") as f:
        f.write(b"the user's old file")

    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (100000, 100000))
    child = subprocess.Popen([table, *large, "--output", os.path.join(folder, "k.xlsx")], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=limited)
    check(folder, "SIGXFSZ", child, signal.SIGXFSZ)
finally:
    shutil.rmtree(base)

if problems:
    print("\n".join(problems))
    sys.exit(1)
print("every signal left the old file and nothing else")
