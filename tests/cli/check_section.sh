#!/usr/bin/env bash
# torotare-table --section writes the window's 1920x1080 picture: the outer
# wall at x = 0 and the inner wall at x = 645 from y = 177 to 412 at scale 3.
set -eu
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
LC_ALL=C.UTF-8 "$program" --section "$out/tank.png"
[ "$(/usr/bin/identify -format '%w %h' "$out/tank.png")" = "1920 1080" ] || { echo "not 1920x1080"; exit 1; }
pixel() { /usr/bin/convert "$out/tank.png" -format "%[fx:int(255*p{$1,$2}.r)]" info:; }
for point in "0 177" "0 300" "0 412" "645 177" "645 300" "645 412" "248 0"; do
  [ "$(pixel $point)" = 0 ] || { echo "($point) is not black"; exit 1; }
done
for point in "1 300" "300 300" "646 300" "645 413" "644 300" "1919 1079"; do
  [ "$(pixel $point)" = 255 ] || { echo "($point) is not white"; exit 1; }
done
# A picture that cannot be written is reported and leaves nothing behind.
if LC_ALL=C.UTF-8 "$program" --section "$out/missing/tank.png" 2>"$out/err"; then
  echo "wrote into a missing folder"; exit 1
fi
grep -q '^torotare-table: ' "$out/err" || { echo "no error line"; exit 1; }
echo "picture ok"
