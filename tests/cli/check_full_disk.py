#!/usr/bin/python3
"""Every file torotare-table writes, on a disk that fills part way through it.

usage: check_full_disk.py TOROTARE_TABLE [limit|tmpfs]

For each kind of output (PNG, SVG, PDF, workbooks, a product line's workbook
and certificates, a water draw's curve of 1,000 points) the file is first
written whole, to learn its size; then again over an old file with the disk
full at several points of it. Each run must either write the whole file, or
fail with exit status 1 and one line of the program's own naming the file,
the old file byte for byte and nothing else in the folder.

- limit: the disk fills at N bytes by the file size limit (RLIMIT_FSIZE, with
  SIGXFSZ ignored), which cuts a write short and fails the next as a full disk
  does. Needs no privilege.
- tmpfs: a small tmpfs in a private mount namespace (unshare), filled to leave
  N bytes free: the disk's own ENOSPC. Skipped (77) where namespaces are not
  to be had.
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

table = os.path.abspath(sys.argv[1])
mode = sys.argv[2] if len(sys.argv) > 2 else "limit"
problems = []
env = dict(os.environ, LC_ALL="C.UTF-8")


def expect(what, condition, detail=""):
    if not condition:
        problems.append(f"{what}{': ' + detail if detail else ''}")


def water_draw(path):
    # 1,000 levels of a 1,005 mm tank, its litres from the command line's own table.
    rows = subprocess.run([table, "--height", "1005", "--step", "1", "--format", "csv"], env=env,
                          capture_output=True, text=True, check=True).stdout.splitlines()[1:]
    with open(path, "w") as f:
        f.write("level,litres\n")
        for row in rows[1:]:
            _, litres, level = row.split(",")
            f.write(f"{level},{litres}\n")


def kinds(folder):
    models = os.path.join(folder, "..", "models.csv")
    draw = os.path.join(folder, "..", "draw.csv")
    return [
        ("section.png", ["--section", "{}"]),
        ("curve.png", ["--plot", "{}"]),
        ("curve.svg", ["--plot", "{}"]),
        ("dial.svg", ["--float-arm", "95", "--dial", "{}"]),
        ("dial.png", ["--float-arm", "95", "--dial", "{}"]),
        ("certificate.pdf", ["--pdf", "{}"]),
        ("tare.xlsx", ["--height", "2000", "--output", "{}"]),
        ("tare.xls", ["--height", "2000", "--output", "{}"]),
        ("line.xlsx", ["--batch", models, "--output", "{}"]),
        ("line.pdf", ["--batch", models, "--pdf", "{}"]),
        ("drawn.svg", ["--height", "1005", "--water-draw", draw, "--plot", "{}"]),
        ("drawn.pdf", ["--height", "1005", "--water-draw", draw, "--pdf", "{}"]),
    ]


def run(args, limit=None):
    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return subprocess.run([table, *args], env=env, capture_output=True, text=True,
                          preexec_fn=limited if limit is not None else None)


def complete(path, whole):
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".pdf"):
        return data.rstrip().endswith(b"%%EOF") and len(data) > 0.9 * whole
    return len(data) == whole


def sweep(folder, fill_to=None):
    for name, args in kinds(folder):
        target = os.path.join(folder, name)
        words = [a.format(target) for a in args]
        result = run(words)
        expect(f"{name}: written whole", result.returncode == 0, result.stderr)
        if result.returncode != 0:
            continue
        whole = os.path.getsize(target)
        os.remove(target)
        for point in (0, 4096, whole // 3, whole // 2, whole - 1):
            with open(target, "wb") as f:
                f.write(b"the user's old file")
            if fill_to:
                fill_to(point)
            result = run(words, limit=None if fill_to else point)
            where = f"{name}, the disk full at {point} of {whole} bytes"
            lines = result.stderr.splitlines()
            if result.returncode == 0 and not fill_to:
                expect(f"{where}: exit 0, but the file cannot fit", False)
            if result.returncode == 0:
                expect(f"{where}: exit 0 with a file cut short", complete(target, whole))
            else:
                expect(f"{where}: exit status 1", result.returncode == 1, str(result.returncode))
                expect(f"{where}: one line of the program's own", len(lines) == 1 and
                       lines[0].startswith("torotare-table: ") and name in lines[0], repr(result.stderr))
                reason = "not enough space" if fill_to else "larger than the limit"
                expect(f"{where}: the disk named as the cause", reason in result.stderr, repr(result.stderr))
                with open(target, "rb") as f:
                    expect(f"{where}: the old file kept", f.read() == b"the user's old file")
            expect(f"{where}: nothing else in the folder",
                   sorted(os.listdir(folder)) == sorted([name] + (["filler"] if fill_to else [])),
                   str(os.listdir(folder)))
            if fill_to:
                os.remove(os.path.join(folder, "filler"))
            os.remove(target)


def prepare(base):
    with open(os.path.join(base, "models.csv"), "w") as f:
        f.write("model,outer,inner,height,wall\n")
        for i in range(40):
            f.write(f"T-{600 + i},{600 + i},160,202,2.5\n")
    water_draw(os.path.join(base, "draw.csv"))
    folder = os.path.join(base, "out")
    os.mkdir(folder)
    return folder


if mode == "limit":
    base = tempfile.mkdtemp(prefix="full_disk.")
    try:
        sweep(prepare(base))
    finally:
        shutil.rmtree(base)
elif "--inside" not in sys.argv:
    probe = subprocess.run(["unshare", "-rm", "true"], capture_output=True)
    command = ["unshare", "-rm"] if probe.returncode == 0 else ["unshare", "-m"]
    if probe.returncode != 0 and subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
        print("no private mount namespace to be had here (unshare): skipped")
        sys.exit(77)
    os.execvp("unshare", [*command, "--propagation", "private", sys.executable, *sys.argv, "--inside"])
else:
    base = tempfile.mkdtemp(prefix="full_disk.")
    try:
        folder = prepare(base)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16m", "tmpfs", folder], check=True)

        def fill_to(free):
            # tmpfs counts in pages: fill, then give back what leaves `free` bytes.
            path = os.path.join(folder, "filler")
            with open(path, "wb", buffering=0) as f:
                try:
                    while True:
                        f.write(b"\0" * 65536)
                except OSError:
                    pass
            with open(path, "r+b") as f:
                size = os.path.getsize(path)
                f.truncate(max(0, size - free))
        sweep(folder, fill_to)
    finally:
        subprocess.run(["umount", os.path.join(base, "out")])
        shutil.rmtree(base)

if problems:
    print("\n".join(problems))
    sys.exit(1)
print(f"every output whole or refused ({mode})")
