#!/usr/bin/env bash
# A product line as a user pipes it in and writes it out.
# usage: check_batch_pipes.sh PROGRAM stdin|summary_with_pdf|pair
#   stdin:            `--batch -` reads standard input as it reads a file,
#                     names it in errors, and makes certificates from a pipe
#   summary_with_pdf: certificates without a workbook come with the summary
#                     printed
#   pair:             the workbook and the certificates are written both or
#                     neither
set -u
program=$1 what=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { LC_ALL=C.UTF-8 "$program" "$@"; }
printf 'model,outer,inner,height,wall\nT-600,600,160,202,2.5\nT-650,650,200,220,3\n' >models.csv
run --batch models.csv >file.txt || fail "--batch models.csv: exit status $?"
has_certificates() { # PDF
  for model in T-600 T-650; do
    pdftotext -raw "$1" - | grep -q "Градуировочная таблица № $model стр. 1 из " || fail "no certificate of $model"
  done
}

case $what in
stdin)
  run --batch - <models.csv >pipe.txt 2>err || fail "--batch -: exit status $?: $(cat err)"
  cmp -s file.txt pipe.txt || fail "standard input's summary differs from the file's"
  printf 'model,outer,inner,height,wall\nT-600,6OO,160,202,2.5\n' | run --batch - >/dev/null 2>err
  status=$?
  [ $status -eq 1 ] || fail "a bad line from a pipe: exit status $status"
  [ "$(cat err)" = "torotare-table: standard input:2: column 'outer': '6OO' is not a valid floating point value" ] ||
    fail "a bad line from a pipe: $(cat err)"
  # A pipe cannot be read twice: the certificates come from what was read once.
  cat models.csv | run --batch - --pdf line.pdf >summary.txt 2>err || fail "--batch - --pdf: exit status $?: $(cat err)"
  cmp -s file.txt summary.txt || fail "the summary from a pipe"
  has_certificates line.pdf
  ;;
summary_with_pdf)
  run --batch models.csv --pdf line.pdf >summary.txt 2>err || fail "--batch --pdf: exit status $?: $(cat err)"
  cmp -s file.txt summary.txt || fail "the summary is not printed beside the certificates"
  has_certificates line.pdf
  ;;
pair)
  printf 'old workbook\n' >line.xlsx
  printf 'old certificates\n' >line.pdf
  run --batch models.csv --output line.xlsx --pdf missing/line.pdf >/dev/null 2>err && fail "wrote into a missing folder"
  [ "$(wc -l <err)" -eq 1 ] || fail "not one line: $(cat err)"
  [ "$(cat line.xlsx)" = "old workbook" ] || fail "the workbook was replaced, its certificates not written"
  run --batch models.csv --pdf line.pdf --output missing/line.xlsx >/dev/null 2>err && fail "wrote into a missing folder"
  [ "$(cat line.pdf)" = "old certificates" ] || fail "the certificates were replaced, their workbook not written"
  # Both when both can be: the summary in the workbook, nothing printed.
  run --batch models.csv --output line.xlsx --pdf line.pdf >stdout.txt 2>err || fail "both: exit status $?: $(cat err)"
  [ ! -s stdout.txt ] || fail "the summary was printed though the workbook holds it"
  /usr/bin/python3 -c 'import openpyxl, sys; sys.exit(openpyxl.load_workbook(sys.argv[1]).sheetnames != ["Summary", "T-600", "T-650"])' \
    line.xlsx || fail "the workbook's sheets"
  has_certificates line.pdf
  left=$(ls -A | tr '\n' ' ')
  [ "$left" = "err file.txt line.pdf line.xlsx models.csv stdout.txt " ] || fail "files left: $left"
  ;;
*) fail "unknown check $what" ;;
esac
echo "$what ok"
