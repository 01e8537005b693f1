#!/usr/bin/env bash
# The real viewer on a 2560x1600 screen at a device pixel ratio of 2: the
# map is drawn at device pixels (its edges fall on both pixel parities, and
# it is what tarvelin-render draws at that ratio), and an info click finds
# and lights the building under the pointer.
# Usage: tests/e2e/e2e_hidpi.sh BUILD_BIN_DIR [OUT_DIR]
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or openbox is missing.
set -euo pipefail

. "$(dirname "$0")/e2e_setup.sh"
e2e_setup 2560x1600x24 xdotool import compare openbox xwininfo -- "$@"
export QT_SCALE_FACTOR=2
fail() { echo "e2e-hidpi: FAILED: $*" >&2; exit 1; }
e2e_start_window_manager
"$bin/townmap" >"$out/townmap.log" 2>&1 &
viewer=$!
win="$(find_window 30 'Городская информационная система')" ||
    fail "the main window did not appear"
sleep 2
info="$(xwininfo -id "$win")"
cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
cw=$(awk '/Width:/ {print $2}' <<<"$info")
ch=$(awk '/Height:/ {print $2}' <<<"$info")
# In device pixels: the map image starts 58 logical pixels down and 1 in.
ix=$((cx + 2)); iy=$((cy + 116)); iw=$((cw - 4)); ih=$((ch - 118))
import -window root "$out/hidpi.png"
"$CONVERT" "$out/hidpi.png" -crop "$((iw - 120))x$((ih - 120))+$ix+$iy" +repage "$out/map.png"
"$bin/tarvelin-render" "$bin/Tarvelin" --size "$((iw / 2))x$((ih / 2))" --ratio 2 -o "$out/expected.png" >/dev/null 2>&1
"$CONVERT" "$out/expected.png" -crop "$((iw - 120))x$((ih - 120))+0+0" +repage "$out/expected-crop.png"
diff=$(compare -metric AE "$out/map.png" "$out/expected-crop.png" null: 2>&1 || true)
echo "e2e-hidpi: map at ratio 2: $diff pixels differ from tarvelin-render --ratio 2"
[ "${diff%%.*}" -lt 50 ] || fail "the map is not what the renderer draws at ratio 2"
# Where a row's colour changes: at even and at odd device columns alike.
edges=$("$CONVERT" "$out/map.png" -crop "$((iw - 120))x1+0+$((ih / 3))" +repage txt:- |
    awk -F'[,:]' 'NR > 1 { c = $NF; if (NR > 2 && c != last) { if ($1 % 2) odd++; else even++ } last = c }
                  END { print even + 0, odd + 0 }')
read -r even odd <<<"$edges"
echo "e2e-hidpi: colour edges along a row: $even at even columns, $odd at odd"
[ "$even" -gt 5 ] && [ "$odd" -gt 5 ] || fail "the map's edges lie on one pixel parity only"
# The info tool, then a click on a building's pixel (its fill colour 204, 186, 162).
hit=$("$CONVERT" "$out/map.png" -crop "800x600+200+200" +repage txt:- | grep -i -m 1 '#CCBAA2' | cut -d: -f1) ||
    true
[ -n "$hit" ] || fail "no building on the screen to click"
hx=$((ix + 200 + ${hit%,*})); hy=$((iy + 200 + ${hit#*,}))
xdotool mousemove $((cx + 4 + 312 + 52)) $((cy + 8 + 50)) click 1  # the info tool
sleep 0.5
xdotool mousemove $hx $hy click 1
sleep 1.5
import -window root "$out/info.png"
[ "$(pixel "$out/info.png" $hx $hy)" = "srgb(255,0,0)" ] || fail "the clicked building is not lit"
echo "e2e-hidpi: passed"
