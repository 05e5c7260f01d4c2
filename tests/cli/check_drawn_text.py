#!/usr/bin/python3
"""The text torotare-table draws on certificates and pictures, read back as a
user's viewer reads it (poppler's pdffonts and pdftotext).

usage: check_drawn_text.py TOROTARE_TABLE open_files|names

- open_files: under low limits of open files (ulimit -n) each drawing output
  is either drawn with its fonts (embedded in the PDF; the PNG as drawn with
  no limit), or refused with one line of the program's own and nothing
  written; a workbook alone still runs under 6; with no font installed at all
  (an empty fontconfig configuration) nothing is written either.
- names: a serial number or model name of the most characters allowed stands
  whole in the title, inside the page and clear of the page number; one more
  character, or a bidirectional control, is refused before anything is written;
  a product line names the model's line.
"""
import html
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile

table = os.path.abspath(sys.argv[1])
what = sys.argv[2]
problems = []
env = dict(os.environ, LC_ALL="C.UTF-8")


def expect(check, condition, detail=""):
    if not condition:
        problems.append(f"{check}{': ' + detail if detail else ''}")


def run(args, files=None, extra_env=None):
    def limited():
        if files:
            resource.setrlimit(resource.RLIMIT_NOFILE, (files, files))
    return subprocess.run([table, *args], env={**env, **(extra_env or {})}, capture_output=True, text=True,
                          preexec_fn=limited, close_fds=True)


def fonts_of(pdf):
    listing = subprocess.run(["pdffonts", pdf], capture_output=True, text=True).stdout.splitlines()[2:]
    return [line for line in listing if line.split()[-5:-4] == ["yes"] or " yes " in line]


def expect_refused(check, result, folder, kept, starts):
    lines = result.stderr.splitlines()
    expect(f"{check}: exit status 1", result.returncode == 1, f"{result.returncode} {result.stderr!r}")
    expect(f"{check}: one line of the program's own", len(lines) == 1 and
           any(lines[0].startswith("torotare-table: " + s) for s in starts), repr(result.stderr))
    expect(f"{check}: nothing written", sorted(os.listdir(folder)) == sorted(kept), str(os.listdir(folder)))


def open_files(base):
    models = os.path.join(base, "models.csv")
    with open(models, "w") as f:
        f.write("model,outer,inner,height,wall\nT-600,600,160,202,2.5\nT-650,650,200,220,3\n")
    reference = os.path.join(base, "reference.png")
    expect("the curve with no limit", run(["--plot", reference]).returncode == 0)
    with open(reference, "rb") as f:
        drawn = f.read()
    folder = os.path.join(base, "out")
    os.mkdir(folder)
    outputs = [
        ("certificate", ["--pdf", "c.pdf"], ["c.pdf"]),
        ("curve", ["--plot", "q.png"], ["q.png"]),
        ("certificate and curve", ["--pdf", "c.pdf", "--plot", "q.png"], ["c.pdf", "q.png"]),
        ("product line", ["--batch", models, "--output", "f.xlsx", "--pdf", "f.pdf"], ["f.xlsx", "f.pdf"]),
    ]
    # A workbook written first may itself meet the limit.
    starts = ("Too few files may be open", "No font could be loaded", "The file \"" + folder)
    # The sanitizers' runtime probes memory through a pipe of its own: with
    # fewer than three descriptors free it reports faults that are not there.
    limits = (7, 8, 10) if os.environ.get("TOROTARE_SANITIZED") else (4, 5, 6, 7, 8, 10)
    for files in limits:
        for name, args, written in outputs:
            check = f"{name} under ulimit -n {files}"
            for file in written:
                with open(os.path.join(folder, file), "wb") as f:
                    f.write(b"old")
            result = run([os.path.join(folder, a) if a in written else a for a in args], files)
            if result.returncode != 0:
                expect_refused(check, result, folder, written, starts)
                for file in written:
                    with open(os.path.join(folder, file), "rb") as f:
                        expect(f"{check}: the old {file} kept", f.read() == b"old")
            else:
                expect(f"{check}: nothing on stderr", result.stderr == "", repr(result.stderr))
                for file in written:
                    path = os.path.join(folder, file)
                    if file.endswith(".pdf"):
                        expect(f"{check}: {file}'s fonts embedded", len(fonts_of(path)) > 0)
                    if file.endswith(".png"):
                        with open(path, "rb") as f:
                            expect(f"{check}: {file} as drawn with no limit", f.read() == drawn)
            for file in os.listdir(folder):
                os.remove(os.path.join(folder, file))
    # A workbook alone draws nothing: it runs where the certificates cannot.
    result = run(["--batch", models, "--output", os.path.join(folder, "w.xlsx")], 6)
    expect("a product line's workbook alone under ulimit -n 6", result.returncode == 0, result.stderr)
    os.remove(os.path.join(folder, "w.xlsx"))
    # No font at all: a configuration of none.
    config = os.path.join(base, "fonts.conf")
    with open(config, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n')
    for name, args, written in outputs:
        result = run([os.path.join(folder, a) if a in written else a for a in args],
                     extra_env={"FONTCONFIG_FILE": config})
        expect_refused(f"{name} with no font", result, folder, [], ("No font could be loaded",))


def words_on_page(pdf, page):
    """Each word of `page` with its box, as pdftotext -bbox gives them."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                         capture_output=True, text=True, check=True).stdout
    width = float(re.search(r'<page width="([0-9.]+)"', out).group(1))
    words = [(html.unescape(m.group(5)), *map(float, m.group(1, 2, 3, 4)))
             for m in re.finditer(r'<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">'
                                  r'([^<]*)</word>', out)]
    return width, words


def names(base):
    folder = os.path.join(base, "out")
    os.mkdir(folder)
    pdf = os.path.join(folder, "c.pdf")
    longest = ("Резервуар-" * 10)[:99] + "Я"
    serials = {"the longest serial of words": ("ТК " + "Резервуар " * 10)[:99] + "Я",
               "the longest serial of one word": longest}
    for name, serial in serials.items():
        result = run(["--pdf", pdf, "--serial", serial])
        expect(f"{name}: printed", result.returncode == 0, result.stderr)
        if result.returncode != 0:
            continue
        width, words = words_on_page(pdf, 1)
        page = [w for w in words if w[0] == "стр."]
        title = []
        for word in words:
            title.append(word)
            if "".join(w[0] for w in title).replace(" ", "").endswith(serial.replace(" ", "")):
                break
        text = "".join(w[0] for w in title)
        expect(f"{name}: stands whole in the title", serial.replace(" ", "") in text, text[:300])
        expect(f"{name}: inside the page", all(0 <= w[1] and w[3] <= width for w in title))
        if page:
            p = page[0]
            overlapping = [w for w in title if w[1] < p[3] + 20 and w[3] > p[1] and w[2] < p[4] and w[4] > p[2]]
            expect(f"{name}: clear of the page number", not overlapping, str(overlapping[:3]))
        os.remove(pdf)

    refused = {
        "one character too many": (longest + "1", "The serial number is too long: it has 101 characters"),
        "a right-to-left override": ("TK-\u202e24/056", "The serial number holds U+202E RIGHT-TO-LEFT OVERRIDE"),
        "a right-to-left isolate": ("TK-\u206724/056\u2069", "The serial number holds U+2067 RIGHT-TO-LEFT ISOLATE"),
        "a right-to-left mark": ("TK\u200f-650", "The serial number holds U+200F RIGHT-TO-LEFT MARK"),
        "a zero width space": ("TK-6\u200b50", "The serial number holds U+200B ZERO WIDTH SPACE"),
    }
    for name, (serial, message) in refused.items():
        for output in ("c.pdf", "c.png"):
            result = run(["--pdf" if output.endswith(".pdf") else "--plot", os.path.join(folder, output),
                          "--serial", serial])
            expect_refused(f"{name} in a serial, {output}", result, folder, [], (message,))

    # A product line names the model's line, and prints the longest name whole.
    models = os.path.join(base, "models.csv")
    for name, model, error in [
            ("a model's right-to-left override", "TK-\u202e24/056",
             "models.csv:3: column 'model': the name holds U+202E RIGHT-TO-LEFT OVERRIDE"),
            ("a model's name too long", longest + "1",
             "models.csv:3: column 'model': the name is too long: it has 101 characters"),
            ("a model's name of ten million characters", "Я" * 10_000_000,
             "models.csv:3: column 'model': the name is too long: it has 10000000 characters")]:
        with open(models, "w") as f:
            f.write(f"model,outer,inner,height,wall\nT-600,600,160,202,2.5\n{model},650,200,220,3\n")
        result = run(["--batch", models, "--pdf", pdf])
        lines = result.stderr.splitlines()
        expect(f"{name}: refused at its line", result.returncode == 1 and len(lines) == 1 and
               lines[0].startswith("torotare-table: " + models.rsplit("/", 1)[0] + "/" + error), repr(result.stderr[:300]))
        expect(f"{name}: nothing written", os.listdir(folder) == [])
    with open(models, "w") as f:
        f.write(f"model,outer,inner,height,wall\n{longest},600,160,202,2.5\n")
    result = run(["--batch", models, "--pdf", pdf])
    expect("the longest model name: printed", result.returncode == 0, result.stderr)
    if result.returncode == 0:
        text = subprocess.run(["pdftotext", "-raw", "-f", "1", "-l", "1", pdf, "-"], capture_output=True, text=True).stdout
        expect("the longest model name: stands whole in the title", longest in re.sub(r"\s", "", text))


base = tempfile.mkdtemp(prefix="drawn_text.")
try:
    {"open_files": open_files, "names": names}[what](base)
finally:
    shutil.rmtree(base)

if problems:
    print("\n".join(problems))
    sys.exit(1)
print(f"{what}: every text drawn as typed, or refused")
