#!/usr/bin/env bash
# A single tank's files as a user writes them.
# usage: check_files_together.sh PROGRAM together|picture|tables_beside_picture
#   together:              every file of a run is written, or none: one that
#                          cannot be written leaves the others' old files
#                          byte for byte and nothing of ours
#   picture:               the picture goes through the one save path: its
#                          failures say what to do as every file's do
#   tables_beside_picture: a table asked for beside a picture is printed,
#                          not dropped
set -u
program=$1 what=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { LC_ALL=C.UTF-8 "$program" "$@"; }

case $what in
together)
  printf 'old picture\n' >s.png
  printf 'old certificate\n' >c.pdf
  printf 'old curve\n' >p.svg
  run --section s.png --pdf c.pdf --plot p.svg --output missing/t.xlsx 2>err && fail "wrote into a missing folder"
  [ "$(wc -l <err)" -eq 1 ] || fail "not one line: $(cat err)"
  grep -q '^torotare-table: The folder "missing" does not exist' err || fail "message: $(cat err)"
  [ "$(cat s.png)" = "old picture" ] || fail "the picture was replaced, the workbook not written"
  [ "$(cat c.pdf)" = "old certificate" ] || fail "the certificate was replaced, the workbook not written"
  [ "$(cat p.svg)" = "old curve" ] || fail "the curve was replaced, the workbook not written"
  run --section s.png --pdf c.pdf --plot p.svg --output t.xlsx || fail "all files: exit status $?"
  [ "$(identify -format '%w %h' s.png)" = "1920 1080" ] || fail "the picture"
  pdfinfo c.pdf >/dev/null || fail "the certificate"
  grep -q '<svg' p.svg || fail "the curve"
  /usr/bin/python3 -c 'import openpyxl, sys; openpyxl.load_workbook(sys.argv[1])' t.xlsx || fail "the workbook"
  left=$(ls -A | tr '\n' ' ')
  [ "$left" = "c.pdf err p.svg s.png t.xlsx " ] || fail "files left: $left"
  ;;
picture)
  run --section missing/s.png 2>err && fail "wrote a picture into a missing folder"
  [ "$(cat err)" = 'torotare-table: The folder "missing" does not exist. Choose an existing folder.' ] ||
    fail "a missing folder: $(cat err)"
  mkdir folder.png
  run --section folder.png 2>err && fail "wrote a picture over a folder"
  [ "$(cat err)" = 'torotare-table: "folder.png" is a folder. Choose a file name.' ] || fail "a folder: $(cat err)"
  [ "$(ls -A | tr '\n' ' ')" = "err folder.png " ] || fail "files left: $(ls -A)"
  ;;
tables_beside_picture)
  run --gauge 4 --section g.png >gauge.txt || fail "--gauge with --section: exit status $?"
  [ "$(wc -l <gauge.txt)" -eq 6 ] || fail "the gauge table is not printed beside the picture: $(cat gauge.txt)"
  run --volume-step 10 --section v.png >volume.txt || fail "--volume-step with --section: exit status $?"
  [ "$(tail -1 volume.txt)" = "$(printf '6\t44.522\t197')" ] || fail "the table by volume is not printed: $(cat volume.txt)"
  [ "$(identify -format '%w %h' v.png)" = "1920 1080" ] || fail "no picture beside the table"
  ;;
*) fail "unknown check $what" ;;
esac
echo "$what ok"
