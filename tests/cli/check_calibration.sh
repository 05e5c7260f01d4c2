#!/usr/bin/env bash
# A laboratory's calibration as a user runs it, the certificates read back
# with poppler's tools.
# usage: check_calibration.sh PROGRAM WATER_DRAW_FILE [water_draw|fitted_certificate|tolerance_certificate|english]
#   water_draw:            the fit of a water draw made with K = 1.012 and
#                          δ = 1.5 mm (the file's litres are 1.012 × the
#                          table's volume 1.5 mm higher, to 0.1 ml) is
#                          recovered to 0.0001 and 0.01 mm, from a file and
#                          from standard input; the table, total and fill
#                          level are then the fitted tank's
#   fitted_certificate:    the certificate says so: the method, the points,
#                          the gauge's zero, the fitted total on every page
#   tolerance_certificate: the uncertainty column holds the command line's
#                          values row for row; page 1 states the reference
#                          and the shell's temperature, the level's zero, the
#                          nameplate, the tolerances and the total's U; the
#                          signatures on page 1 and under the last row
#   english:               the same statements in English
#   product_line:          a product line's certificates carry each model's
#                          tolerance cells, the command line's where a cell is
#                          empty
#   units_and_json:        the fit in inches and US gallons, printed and on
#                          the certificate; the fit and the total with its
#                          uncertainty as JSON
set -u
program=$1 draw=$2 what=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { LC_ALL=C.UTF-8 "$program" "$@"; }
has() { # text expected...
  local text=$1
  shift
  for expected in "$@"; do
    grep -qF -- "$expected" <<<"$text" || fail "no '$expected' in: $(head -c 3000 <<<"$text")"
  done
}
tolerances=(--tol-outer 1 --tol-inner 0.5 --tol-height 1 --tol-wall 0.2)

case $what in
water_draw)
  run --water-draw "$draw" >report || fail "exit status $?"
  # K to 0.0001 and δ to 0.01 mm of what the file was made with.
  awk -F'\t' '$1 == "volume factor K" { k = $2 } $1 == "zero offset (mm)" { d = $2 }
              END { exit !(k - 1.012 < 1e-4 && 1.012 - k < 1e-4 && d - 1.5 < 0.01 && 1.5 - d < 0.01) }' report ||
    fail "K and the offset not recovered: $(head -2 report)"
  [ "$(sed -n 3p report)" = "$(printf 'point\tlevel (mm)\tmeasured (l)\tfitted (l)\tresidual (l)\tresidual (%%)')" ] ||
    fail "header: $(sed -n 3p report)"
  [ "$(grep -c '^[0-9]' report)" -eq 11 ] || fail "not a line per point"
  # The empty tank's reading takes no part: no percentage.
  grep -q "$(printf '^1\t0\t0\t0.065\t-0.065\t$')" report || fail "the first point: $(sed -n 4p report)"
  [ "$(tail -n 1 report)" = "passes: the largest deviation, 0.01 % at point 2, is within ±0.4 %" ] ||
    fail "verdict: $(tail -n 1 report)"
  run --water-draw - <"$draw" | cmp -s - report || fail "standard input reads differently"
  # The limit decides, and exit status 0 either way: the fit is the result.
  run --water-draw "$draw" --max-deviation 0.005 --format csv >csv || fail "a failing fit: exit status $?"
  [ "$(tail -n 1 csv)" = "\"fails: the largest deviation, 0.01 % at point 2, is beyond ±0.005 %\""$'\r' ] ||
    fail "csv verdict: $(tail -n 1 csv)"
  # Every answer is the fitted tank's: K times the drawing's total.
  [ "$(run --water-draw "$draw" --total)" = 45.056 ] || fail "fitted total"
  [ "$(run --water-draw "$draw" --level-for-percent 80)" != "$(run --level-for-percent 80)" ] ||
    fail "the fill level is the drawing's"
  ;;
fitted_certificate)
  run --water-draw "$draw" --pdf c.pdf --serial "ТК-1" >/dev/null || fail "exit status $?"
  pages=$(pdfinfo c.pdf | sed -n 's/^Pages: *//p')
  [ "$pages" -eq 3 ] || fail "$pages pages, expected the first, the water draw's and the table's"
  first=$(pdftotext -raw -l 1 c.pdf - | tr '\n' ' ')
  has "$first" "Полный объём: 45.056 л" "Метод: объёмный (налив воды): точек 11, K = 1.01201, δ = 1.5 мм, наибольшее" \
    "отклонение 0.01 % — соответствует допуску ±0.4 %" "Опорная температура: 20 °C" \
    "от дна полости, на толщину стенки (2.5 мм) выше наружного дна; нуль шкалы уровнемера на 1.5 мм выше дна" \
    "Номинальная вместимость: 45 л" "Градуировку выполнил:" "Проверил:" "Дата:"
  second=$(pdftotext -raw -f 2 -l 2 c.pdf -)
  has "$second" "стр. 2 из 3" "Измерено и рассчитано" "Наибольшее отклонение 0.01 % (точка 2): соответствует допуску ±0.4 %" \
    "№ Уровень, мм Измерено, л Рассчитано, л Разность, л Разность, %" "11 190 44.615 44.615 0 0"
  # The points as the report prints them.
  diff <(grep '^[0-9]' <(run --water-draw "$draw") | tr '\t' ' ' | sed 's/ $//') \
    <(sed -n '/^№ Уровень/,$p' <<<"$second" | tail -n +2 | grep -v $'^\f') >diff || fail "points differ: $(head diff)"
  third=$(pdftotext -raw -f 3 -l 3 c.pdf -)
  has "$third" "41 45.056 197" "Градуировку выполнил:" "Проверил:"
  ;;
tolerance_certificate)
  run "${tolerances[@]}" --temperature 35 --pdf c.pdf >/dev/null || fail "exit status $?"
  first=$(pdftotext -raw -l 1 c.pdf - | tr '\n' ' ')
  total=$(run "${tolerances[@]}" --temperature 35 --total)
  IFS=$'\t' read -r litres expanded worst <<<"$total"
  has "$first" "Полный объём: $litres л" "Метод: расчётный, по размерам" "Опорная температура: 20 °C" \
    "Температура стенки: 35 °C: объёмы ×(1 + 3α·(t − 20 °C)), α = 12·10⁻⁶ 1/K" "Номинальная вместимость: 44.5 л" \
    "Допуски, мм: наружный диаметр ±1, внутренний диаметр ±0.5, высота ±1, толщина" "стенки ±0.2" \
    "Неопределённость: полного объёма ±$expanded л (k = 2); наихудший случай ±$worst л" \
    "Градуировку выполнил:" "Проверил:" "Дата:"
  # Every row with its uncertainty, as the command line prints it.
  diff <(run "${tolerances[@]}" --temperature 35 | tail -n +2 | tr '\t' ' ') \
    <(pdftotext -raw -f 2 c.pdf - | grep -E '^[0-9]+ [0-9.]+ [0-9.]+ [0-9.]+$') >diff || fail "rows differ: $(head diff)"
  last=$(pdftotext -raw -f 2 c.pdf -)
  has "$last" "№ Литры мм ± л (k = 2)" "Градуировку выполнил:" "Проверил:"
  # The signatures come after the last row.
  [ "$(grep -n 'Градуировку выполнил' <<<"$last" | cut -d: -f1)" -gt "$(grep -n '^41 ' <<<"$last" | cut -d: -f1)" ] ||
    fail "the signatures are not under the last row"
  ;;
english)
  LANGUAGE=en LC_ALL=ru_RU.UTF-8 "$program" --tol-outer 1 --tol-wall 0,2 --pdf c.pdf || fail "exit status $?"
  first=$(pdftotext -raw -l 1 c.pdf - | tr '\n' ' ')
  has "$first" "Method: calculated from the dimensions" "Reference temperature: 20 °C" "Nameplate capacity: 44,5 L" \
    "Level measured: from the cavity's" "one wall thickness (2,5 mm) above the outside bottom" \
    "Uncertainty: of the total volume ±" "Calibrated by:" "Checked by:" "Date:"
  has "$(pdftotext -raw -f 2 c.pdf -)" "No. Litres mm ± L (k = 2)"
  ;;
product_line)
  printf 'model,outer,inner,height,wall,tol_outer,tol_wall\nA,600,160,202,2.5,0.5,\nB,650,200,220,3,,0.1\n' >line.csv
  run --batch line.csv --tol-wall 0.2 --pdf l.pdf >/dev/null || fail "exit status $?"
  text=$(pdftotext -raw l.pdf - | tr '\n' ' ')
  has "$text" "Допуски, мм: наружный диаметр ±0.5, толщина стенки ±0.2" "Допуски, мм: толщина стенки ±0.1" \
    "№ Литры мм ± л (k = 2)"
  for model in "A 600 160 202 2.5 0.5 0.2" "B 650 200 220 3 0 0.1"; do
    read -r name outer inner height wall tolOuter tolWall <<<"$model"
    total=$(run --outer "$outer" --inner "$inner" --height "$height" --wall "$wall" --tol-outer "$tolOuter" \
      --tol-wall "$tolWall" --total | cut -f2)
    has "$text" "Неопределённость: полного объёма ±$total л (k = 2)"
  done
  ;;
units_and_json)
  units=(--length-unit in --volume-unit usgal)
  run --water-draw "$draw" "${units[@]}" >report || fail "exit status $?"
  [ "$(sed -n 2,3p report)" = "$(printf 'zero offset (in)\t0.06\npoint\tlevel (in)\tmeasured (US gal)\tfitted (US gal)\tresidual (US gal)\tresidual (%%)')" ] ||
    fail "header: $(sed -n 2,3p report)"
  # 190 mm = 7.48 in; 44.615 l / 3.785411784 = 11.786 US gal.
  grep -q "$(printf '^11\t7.48\t11.786\t11.786\t0\t0$')" report || fail "the last point: $(tail -n 2 report)"
  run --water-draw "$draw" "${units[@]}" --pdf c.pdf >/dev/null || fail "certificate: exit status $?"
  has "$(pdftotext -raw -l 1 c.pdf - | tr '\n' ' ')" "δ = 0.06 дюйм" "на толщину стенки (0.1 дюйм)" "Номинальная вместимость: 11.9 гал США"
  has "$(pdftotext -raw -f 2 -l 2 c.pdf -)" "№ Уровень, дюйм Измерено, гал США Рассчитано, гал США Разность, гал США Разность, %" \
    "11 7.48 11.786 11.786 0 0"
  run --water-draw "$draw" --format json >fit.json || fail "JSON fit: exit status $?"
  run --total --tol-outer 1 --format json >total.json || fail "JSON total: exit status $?"
  /usr/bin/python3 - fit.json total.json <<'PY' || fail "JSON"
import json, sys
fit = json.load(open(sys.argv[1]))
assert abs(fit["volume_factor"] - 1.012) < 1e-4 and abs(fit["zero_offset"] - 1.5) < 0.01, fit
assert fit["passes"] and len(fit["points"]) == 11 and fit["points"][0]["residual_percent"] is None, fit
total = json.load(open(sys.argv[2]))
# The same figures as the tab-separated line: 44.522, U 0.155, worst case 0.163.
assert total["volume"] == 44.522 and total["inputs"]["tol_outer"] == 1, total
assert total["uncertainty"] == {"expanded": 0.155, "coverage_factor": 2, "worst_case": 0.163}, total
PY
  ;;
*)
  fail "unknown check $what"
  ;;
esac
exit 0
