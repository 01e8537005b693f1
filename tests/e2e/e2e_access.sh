#!/usr/bin/env bash
# The real viewer as a screen reader and the keyboard meet it, read over
# AT-SPI on a session bus of its own: every control named, with its role, and
# the banner left out of the tree; the focus starting on the map and Tab and
# Shift+Tab going round every control in the order they stand; the info tool
# chosen with the keyboard and Enter on the map showing the balloon; at 800
# pixels the address field whole and no banner; at a font DPI of 144 the
# lists and the field larger and still whole. Screenshots of each are left in
# OUT_DIR (access-*.png), the tree as it was read in access-tree.txt.
# Usage: tests/e2e/e2e_access.sh BUILD_BIN_DIR [OUT_DIR]
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick, openbox, a session bus
# or Python's AT-SPI module is missing.
set -euo pipefail

. "$(dirname "$0")/e2e_setup.sh"
e2e_setup 1280x800x24 xdotool import openbox xwininfo dbus-run-session dbus-send -- "$@"
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: python3-pyatspi is not installed" >&2
    exit 77
fi
if [ -z "${E2E_INSIDE_DBUS:-}" ]; then
    export E2E_INSIDE_DBUS=1
    exec dbus-run-session -- "$0" "$@"
fi
fail() { echo "e2e-access: FAILED: $*" >&2; exit 1; }
atspi() { /usr/bin/python3 "$(dirname "$0")/atspi.py" "$@"; }

# The accessibility bus, told that a screen reader listens, as one tells it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
e2e_start_window_manager

# start_viewer [VARIABLE=VALUE...]: the viewer, maximised, with its window in $win.
start_viewer() {
    env "$@" "$bin/townmap" >"$out/townmap.log" 2>&1 &
    viewer=$!
    win="$(find_window 30 'Городская информационная система')" ||
        fail "the main window did not appear"
    sleep 2
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    window_geometry "$win"
}
focused() { atspi focused Tarvelin; }
# The colours in a part of a screenshot: one where a plain panel shows.
colours() { "$CONVERT" "$1" -crop "$2" +repage -unique-colors txt:- | tail -n +2 | wc -l; }

# --- the tree ------------------------------------------------------------------
start_viewer
atspi tree Tarvelin >"$out/access-tree.txt"
import -window root "$out/access-start.png"
controls=(
    "radio button|Передвинуть карту" "radio button|Увеличить изображение"
    "radio button|Уменьшить изображение" "radio button|Получить информацию"
    "push button|Вся карта" "push button|Снять выделение" "push button|Поиск здания"
    "push button|Поиск улицы" "combo box|Ул." "combo box|№ дома" "text|Поиск по адресу"
    "image|Карта" "push button|Информация о программе")
for control in "${controls[@]}"; do
    grep -q "^[0-9]*|$control|" "$out/access-tree.txt" || fail "no $control in the tree"
done
# Every control has a name; the banner is not there at all.
unnamed=$(awk -F'|' '$2 ~ /button|combo box|^text|image|^list$|check box/ && $3 == "" && $5 ~ /showing/' \
    "$out/access-tree.txt")
[ -z "$unnamed" ] || fail "controls without a name: $unnamed"
! grep -q "реклама" "$out/access-tree.txt" || fail "the banner is in the tree"
grep -q "^[0-9]*|image|Карта|Вся карта|" "$out/access-tree.txt" || fail "the map does not say it shows the whole map"
echo "e2e-access: the tree names ${#controls[@]} controls, none unnamed, no banner"

# --- the keyboard ----------------------------------------------------------------
[ "$(focused)" = "image|Карта" ] || fail "the focus starts on $(focused), not on the map"
round=("push button|Информация о программе" "${controls[@]:0:8}" "combo box|Ул." "combo box|№ дома"
       "text|Поиск по адресу" "image|Карта")
for expected in "${round[@]}"; do
    xdotool key Tab
    sleep 0.2
    [ "$(focused)" = "$expected" ] || fail "Tab reached $(focused), not $expected"
done
for ((i = ${#round[@]} - 2; i >= 0; i--)); do
    xdotool key shift+Tab
    sleep 0.2
    [ "$(focused)" = "${round[i]}" ] || fail "Shift+Tab reached $(focused), not ${round[i]}"
done
echo "e2e-access: Tab and Shift+Tab go round ${#round[@]} controls from the map"
# The info tool by the keyboard (from the About button, where Shift+Tab
# ended, the fourth), and on round to the map.
for _ in 1 2 3 4; do xdotool key Tab; sleep 0.1; done
[ "$(focused)" = "radio button|Получить информацию" ] || fail "Tab reached $(focused), not the info tool"
xdotool key space
sleep 0.3
[ "$(atspi tree Tarvelin | grep -c '|radio button|Получить информацию|.*checked')" = 1 ] ||
    fail "Space did not choose the info tool"
for _ in 1 2 3 4 5 6 7 8; do xdotool key Tab; sleep 0.1; done
sleep 0.2
[ "$(focused)" = "image|Карта" ] || fail "Tab came back to $(focused), not to the map"
xdotool key Prior Prior Prior  # near enough for the middle to fall on a building or a road
sleep 2
# Enter clicks the image's middle: where that is a street's edge, the next eighth.
ix=$((cx + 1)); iy=$((cy + 58)); mx=$((ix + (cw - 2) / 2)); my=$((iy + (ch - 59) / 2))
balloon=""
for _ in $(seq 8); do
    xdotool key Return
    sleep 1
    import -window root "$out/access-enter.png"
    if [ "$(pixel "$out/access-enter.png" $((mx + 150)) $((my + 60)))" = "srgb(172,226,240)" ]; then
        balloon=$(atspi tree Tarvelin | awk -F'|' '$2 == "tool tip" && $5 ~ /showing/ {print $3}')
        break
    fi
    xdotool key Right
    sleep 1
done
[ -n "$balloon" ] || fail "Enter on the map with the info tool showed no balloon"
[ "$(pixel "$out/access-enter.png" $((mx + 4)) "$my")" = "srgb(0,0,0)" ] ||
    fail "no crosshair at the middle of the focused map"
echo "e2e-access: Enter on the map showed the balloon \"$balloon\""

# --- every width ----------------------------------------------------------------
# Out of the maximised state (a double click on the title bar), then narrower.
xdotool mousemove $((cx + 300)) $((cy - 8)) click --repeat 2 --delay 80 1
sleep 1
for width in 1280 1024 800 700; do
    xdotool windowsize "$win" "$width" 600
    sleep 1.5
    window_geometry "$win"
    import -window root "$out/access-width-$width.png"
    read -r fx _ fw _ <<<"$(atspi find Tarvelin text 'Поиск по адресу')"
    echo "e2e-access: asked for $width pixels: the window is $cw wide, the field at $fx, $fw wide"
    [ "$fx" -ge "$cx" ] && [ $((fx + fw)) -le $((cx + cw - 4)) ] || fail "at $width the field is cut"
    # Right of the field, along the panel: the banner, or the plain panel.
    room=$((cx + cw - 4 - (fx + fw) - 4))
    if [ "$room" -ge 242 ]; then
        [ "$(colours "$out/access-width-$width.png" "${room}x40+$((fx + fw + 4))+$((cy + 8))")" -gt 20 ] ||
            fail "at $width no banner in its $room pixels"
    elif [ "$room" -gt 8 ]; then
        [ "$(colours "$out/access-width-$width.png" "$((room - 4))x40+$((fx + fw + 6))+$((cy + 8))")" = 1 ] ||
            fail "at $width a banner shows in $room pixels, less than a card"
    fi
done
[ "$cw" -lt 800 ] || fail "the window keeps a width of $cw"
close_viewer

# --- a larger font -----------------------------------------------------------------
start_viewer QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0
import -window root "$out/access-font-144.png"
read -r _ _ _ lh <<<"$(atspi find Tarvelin 'combo box' 'Ул.')"
read -r fx _ fw fh <<<"$(atspi find Tarvelin text 'Поиск по адресу')"
echo "e2e-access: at a font DPI of 144 the street list is $lh pixels high (22 at 96), the field $fh"
[ "$lh" -ge 32 ] && [ "$fh" -ge 32 ] || fail "the lists and the field did not grow with the font"
[ $((fx + fw)) -le $((cx + cw - 4)) ] || fail "at 144 the field is cut"
start=$(date +%s%N)
close_viewer
echo "e2e-access: the viewer ended within $((($(date +%s%N) - start) / 1000000)) ms of Alt+F4"
echo "e2e-access: passed"
