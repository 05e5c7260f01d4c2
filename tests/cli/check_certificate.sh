#!/usr/bin/env bash
# torotare-table --pdf and --plot as a user runs them and reads the results
# with poppler's tools.
# usage: check_certificate.sh PROGRAM [default|tall|failures|plot]
#   default:  the default tank's certificate under ru_RU: serial, total, fill
#             limit, every row in order, every font embedded
#   tall:     a 100 m cavity (20,001 rows) page after page, every row present
#   failures: a missing folder, a read-only file or folder, a refused tank:
#             exit status 1, one line, the old file byte for byte
#   plot:     the curve as a 1600x1000 PNG and as SVG
set -u
program=$1 what=${2:-default}
out=$(mktemp -d)
chmod 755 "$out"
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { LC_ALL=ru_RU.UTF-8 "$program" "$@"; }

# The table's rows as pdftotext -raw gives them, "number litres level", from
# the command line's own table.
table_rows() { run "$@" | tail -n +2 | tr '\t' ' '; }
pdf_rows() { pdftotext -raw -f 2 "$1" - | grep -E '^[0-9]+ -?[0-9,E-]+ -?[0-9,E-]+$'; }

case $what in
default)
  run --pdf "$out/c.pdf" --serial "ТК-650/42" 2>"$out/err" || fail "exit status $?: $(cat "$out/err")"
  [ ! -s "$out/err" ] || fail "stderr not empty: $(cat "$out/err")"
  text=$(pdftotext -raw "$out/c.pdf" -)
  for expected in "Градуировочная таблица № ТК-650/42" "стр. 1 из 2" "стр. 2 из 2" "Полный объём: 44,522 л" \
      "Предел заполнения 80 %: уровень 150,62 мм, объём 35,617 л" "Масштаб: 1 см = 50 мм"; do
    grep -qF -- "$expected" <<<"$text" || fail "no '$expected' in the text"
  done
  # The level the command line itself gives for 80 %, where it can.
  if level=$(run --level-for-percent 80 2>/dev/null); then
    grep -qF "${level%%[[:space:]]*}" <<<"$text" || fail "the certificate lacks the level '$level'"
  fi
  diff <(table_rows) <(pdf_rows "$out/c.pdf") >"$out/diff" || fail "rows differ: $(head "$out/diff")"
  [ "$(pdfinfo "$out/c.pdf" | sed -n 's/^Page size: *//p')" = "595 x 842 pts (A4)" ] || fail "not A4 portrait"
  fonts=$(pdffonts "$out/c.pdf" | tail -n +3)
  [ -n "$fonts" ] || fail "no fonts"
  awk '{ if ($(NF-4) != "yes") { print "not embedded: " $1; bad = 1 } } END { exit bad }' <<<"$fonts" || fail "fonts"
  ;;
tall)
  run --height 100005 --pdf "$out/tall.pdf" || fail "exit status $?"
  pages=$(pdfinfo "$out/tall.pdf" | sed -n 's/^Pages: *//p')
  [ "$(table_rows --height 100005 | wc -l)" -eq 20001 ] || fail "the table is not 20,001 rows"
  diff <(table_rows --height 100005) <(pdf_rows "$out/tall.pdf") >"$out/diff" || fail "rows differ: $(head "$out/diff")"
  pdftotext -raw -f "$pages" -l "$pages" "$out/tall.pdf" - | grep -qF "стр. $pages из $pages" || fail "last page number"
  echo "$pages pages"
  ;;
failures)
  expect_refusal() { # pattern file args...
    local pattern=$1 file=$2
    shift 2
    cp -p "$file" "$out/before"
    if "$@" 2>"$out/err"; then fail "succeeded: $*"; fi
    [ "$(wc -l <"$out/err")" -eq 1 ] || fail "not one line: $(cat "$out/err")"
    grep -q "^torotare-table: .*$pattern" "$out/err" || fail "message: $(cat "$out/err")"
    cmp -s "$file" "$out/before" || fail "the old file changed: $*"
  }
  run --pdf "$out/missing/c.pdf" 2>"$out/err" && fail "wrote into a missing folder"
  grep -q '^torotare-table: The folder ".*missing" does not exist' "$out/err" || fail "message: $(cat "$out/err")"
  [ ! -e "$out/missing" ] || fail "made the folder"

  printf 'old certificate\n' >"$out/c.pdf"
  expect_refusal "holds nothing" "$out/c.pdf" run --pdf "$out/c.pdf" --inner 700
  expect_refusal "not a valid floating point value" "$out/c.pdf" run --pdf "$out/c.pdf" --wall 2.5
  expect_refusal "percentage" "$out/c.pdf" run --pdf "$out/c.pdf" --fill-limit 101
  expect_refusal "\\.png or \\.svg" "$out/c.pdf" run --plot "$out/c.pdf"

  # Permissions bind everyone but root: run those cases as an ordinary user,
  # with copies of the program and of the tests' font configuration that the
  # user can read (a clone in root's own home is out of its reach).
  as_user=() user_program=$program
  if [ "$(id -u)" -eq 0 ]; then
    command -v runuser >/dev/null || { echo "no runuser: read-only cases skipped"; exit 0; }
    as_user=(runuser -u nobody --)
    user_program=$out/torotare-table
    cp "$program" "$user_program"
    chmod 755 "$user_program"
    if [ -n "${FONTCONFIG_FILE:-}" ]; then
      cp "$FONTCONFIG_FILE" "$out/fonts.conf"
      chmod 644 "$out/fonts.conf"
      export FONTCONFIG_FILE=$out/fonts.conf
    fi
  fi
  mkdir "$out/rw" "$out/ro"
  printf 'old certificate\n' >"$out/rw/locked.pdf"
  printf 'old certificate\n' >"$out/ro/c.pdf"
  [ ${#as_user[@]} -eq 0 ] || chown -R nobody "$out/rw" "$out/ro"
  chmod 444 "$out/rw/locked.pdf"
  chmod 555 "$out/ro"
  user_run() { "${as_user[@]}" env LC_ALL=ru_RU.UTF-8 "$user_program" "$@"; }
  expect_refusal "read-only" "$out/rw/locked.pdf" user_run --pdf "$out/rw/locked.pdf"
  expect_refusal "no permission" "$out/ro/c.pdf" user_run --pdf "$out/ro/c.pdf"
  expect_refusal "no permission" "$out/ro/c.pdf" user_run --plot "$out/ro/c.png"
  [ "$(ls -A "$out/rw" "$out/ro" | grep -c '^\.')" -eq 0 ] || fail "a temporary file was left"
  ;;
plot)
  run --plot "$out/curve.png" --serial "ТК-650/42" || fail "png: exit status $?"
  [ "$(identify -format '%w %h %m' "$out/curve.png")" = "1600 1000 PNG" ] || fail "not a 1600x1000 PNG"
  run --plot "$out/curve.svg" --fill-limit 85,5 || fail "svg: exit status $?"
  grep -q 'viewBox="0 0 1600 1000"' "$out/curve.svg" || fail "no view box"
  grep -qF "85,5 %" "$out/curve.svg" || fail "the fill limit is not marked"
  ;;
*) fail "unknown check $what" ;;
esac
echo "$what ok"
