#!/usr/bin/env bash
# Runs the real viewer under Xvfb with a window manager, drives it with
# xdotool and checks what the screen shows.
# Usage: tests/e2e/e2e.sh BUILD_BIN_DIR [OUT_DIR]
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or openbox is missing.
set -euo pipefail

. "$(dirname "$0")/e2e_setup.sh"
e2e_setup 1280x800x24 xdotool import compare openbox xwininfo xclip -- "$@"
settings="$XDG_CONFIG_HOME/Brevant/Tarvelin.conf"

fail() {
    echo "e2e: FAILED: $*" >&2
    exit 1
}
e2e_start_window_manager

# Waits until the map image shows the same picture twice in a row (the
# banner beside it never stops moving), at most 15 seconds.
settle() {
    local previous=""
    for _ in $(seq 50); do
        import -window root "$out/settle.png"
        "$CONVERT" "$out/settle.png" -crop "${iw}x$((ih - 60))+$ix+$iy" +repage "$out/settle-map.png"
        if [ -n "$previous" ] && [ "$(compare -metric AE "$out/settle-map.png" "$out/settle-last.png" null: 2>&1)" = "0" ]; then
            return 0
        fi
        cp "$out/settle-map.png" "$out/settle-last.png"
        previous=1
        sleep 0.3
    done
}

# start_viewer [PROGRAM_DIR [MAP_FOLDER]]
start_viewer() {
    "${1:-$bin}/townmap" ${2:+"$2"} >"$out/townmap.log" 2>&1 &
    viewer=$!
    win="$(find_window 30 'Городская информационная система')" ||
        fail "the main window did not appear"
    sleep 0.5
    # The map image's top-left on the screen: the client area, below the top panel, inside the bevel.
    local info
    info="$(xwininfo -id "$win")"
    cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    cw=$(awk '/Width:/ {print $2}' <<<"$info")
    ch=$(awk '/Height:/ {print $2}' <<<"$info")
    ix=$((cx + 1)); iy=$((cy + 57 + 1)); iw=$((cw - 2)); ih=$((ch - 59))
    settle  # the render that the maximised window causes
}

# Differing pixels between the map image on the screen and a picture of
# the same size, over the image less its bottom-right corner (the About button).
differing() {
    local shot=$1 expected=$2
    "$CONVERT" "$shot" -crop "$((iw - 60))x$((ih - 60))+$ix+$iy" +repage "$out/crop.png"
    "$CONVERT" "$expected" -crop "$((iw - 60))x$((ih - 60))+0+0" +repage "$out/expected-crop.png"
    compare -metric AE "$out/crop.png" "$out/expected-crop.png" null: 2>&1 || true
}

# --- first start: the whole map at the origin --------------------------------
start_viewer
import -window root "$out/start.png"
[ "$iw" -gt 800 ] && [ "$ih" -gt 500 ] || fail "the window is not maximised (${iw}x${ih})"
# The top panel in the button-face colour, left of the lists, right of the toolbar.
panel=$(pixel "$out/start.png" $((cx + 436)) $((cy + 54)))
[ "$panel" != "srgb(0,0,0)" ] || fail "the top panel is not drawn"
# The map image is what the renderer draws for the same view.
"$bin/tarvelin-render" "$bin/Tarvelin" --size "${iw}x${ih}" -o "$out/expected-start.png" >"$out/render.json" 2>/dev/null
diff=$(differing "$out/start.png" "$out/expected-start.png")
echo "e2e: map image at start: $diff differing pixels"
[ "${diff%%.*}" -lt 50 ] || fail "the map image differs from the render in $diff pixels"
# The shell ties the window to its desktop entry by the window's class.
class=$(xprop -id "$win" WM_CLASS | sed -E 's/.*= //')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../resources/townmap.desktop")
echo "e2e: window class $class, the desktop entry's $entry_class"
[ "$class" = "\"townmap\", \"$entry_class\"" ] || fail "the window's class $class is not the entry's $entry_class"
# The map's own background colour in its margin, at the image's top-left.
bg=$(pixel "$out/start.png" $((ix + 3)) $((iy + 3)))
[ "$bg" = "srgb(238,224,174)" ] || fail "expected the background colour at the map's corner, got $bg"

# --- the About box: no window manager's title bar (so none of its buttons), centred frame and all
xdotool mousemove $((cx + cw - 26)) $((cy + ch - 26)) click 1  # the About button
about="$(find_window 10 'О программе')" || fail "the About box did not open"
sleep 0.5
import -window root "$out/about.png"
# Left, right, top, bottom: what the window manager adds around the box.
read -r el er et eb <<<"$(xprop -id "$about" _NET_FRAME_EXTENTS | sed -E 's/.*= //; s/,//g')"
[ "${et:-0}" = "0" ] || fail "the window manager gave the About box a title bar ($et pixels)"
info="$(xwininfo -id "$about")"
ax=$(($(awk '/Absolute upper-left X/ {print $4}' <<<"$info") - ${el:-0}))
ay=$(($(awk '/Absolute upper-left Y/ {print $4}' <<<"$info") - ${et:-0}))
aw=$(($(awk '/Width:/ {print $2}' <<<"$info") + ${el:-0} + ${er:-0}))
ah=$(($(awk '/Height:/ {print $2}' <<<"$info") + ${et:-0} + ${eb:-0}))
root="$(xwininfo -root)"
sw=$(awk '/Width:/ {print $2}' <<<"$root"); sh=$(awk '/Height:/ {print $2}' <<<"$root")
echo "e2e: About box at ${ax},${ay}, ${aw}x${ah}, on a ${sw}x${sh} screen"
gap_x=$((sw - aw - 2 * ax)); gap_y=$((sh - ah - 2 * ay))
[ "${gap_x#-}" -le 1 ] && [ "${gap_y#-}" -le 1 ] || fail "the About box is not centred (${ax},${ay})"
xdotool key Return  # its OK button
for _ in $(seq 20); do xwininfo -id "$about" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
close_viewer
[ -f "$settings" ] || fail "the view was not stored"
grep -q '^Map.Scale=' "$settings" || fail "no stored scale"
# The stored scale as a number: the viewer writes it with the locale's decimal
# separator, and the settings file quotes a value with a comma.
stored_scale() { awk -F= '/^Map.Scale=/ { gsub("\"", "", $2); sub(",", ".", $2); print $2 }' "$settings"; }
start_scale=$(stored_scale)

# --- zoom with a band, then pan ------------------------------------------------
start_viewer
xdotool mousemove $((cx + 2 + 52 + 26)) $((cy + 2 + 2 + 25)) click 1  # the zoom-in tool
sleep 0.3
bx=$((ix + 300)); by=$((iy + 200))
xdotool mousemove $bx $by mousedown 1
for step in $(seq 1 10); do xdotool mousemove $((bx + step * 30)) $((by + step * 20)); sleep 0.02; done
xdotool mouseup 1
settle
xdotool mousemove $((cx + 2 + 26)) $((cy + 2 + 2 + 25)) click 1  # the pan tool
sleep 0.3
import -window root "$out/zoomed.png"
px=$((ix + 600)); py=$((iy + 400))
xdotool mousemove $px $py mousedown 1
for step in $(seq 1 10); do xdotool mousemove $((px - step * 20)) $((py - step * 10)); sleep 0.02; done
xdotool mouseup 1
settle
import -window root "$out/panned.png"
# After the drag by (-200, -100), the screen shows what lay 200 right and 100 below.
"$CONVERT" "$out/zoomed.png" -crop "400x300+$((ix + 300))+$((iy + 200))" +repage "$out/before.png"
"$CONVERT" "$out/panned.png" -crop "400x300+$((ix + 100))+$((iy + 100))" +repage "$out/after.png"
moved=$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 || true)
echo "e2e: pan by 200,100: $moved differing pixels"
[ "${moved%%.*}" -lt 200 ] || fail "the map did not move with the drag ($moved pixels differ)"
cp "$out/panned.png" "$out/screenshot.png"

# --- the info tool: click a building --------------------------------------------
# A building's fill colour (204, 186, 162) in the upper left of the map image.
"$CONVERT" "$out/panned.png" -crop "500x350+$((ix + 60))+$((iy + 60))" +repage "$out/search.png"
hit=$("$CONVERT" "$out/search.png" txt:- | grep -i -m 1 '#CCBAA2' | cut -d: -f1) || true
[ -n "$hit" ] || fail "no building on the screen to click"
hx=$((ix + 60 + ${hit%,*})); hy=$((iy + 60 + ${hit#*,}))
xdotool mousemove $((cx + 2 + 156 + 26)) $((cy + 2 + 2 + 25)) click 1  # the info tool
sleep 0.3
xdotool mousemove $hx $hy click 1
sleep 0.5
settle
import -window root "$out/info.png"
[ "$(pixel "$out/info.png" $hx $hy)" = "srgb(255,0,0)" ] || fail "the clicked building is not highlighted"
# The balloon opens below and right of the point and takes the pointer to (x + 5, y + 40).
balloon=$(pixel "$out/info.png" $((hx + 60)) $((hy + 50)))
[ "$balloon" = "srgb(172,226,240)" ] || fail "no balloon beside the clicked point ($balloon)"
cp "$out/info.png" "$out/screenshot-info.png"
close_viewer
zoom_scale=$(stored_scale)
echo "e2e: stored scale $start_scale at start, $zoom_scale after the band"
LC_ALL=C awk -v a="$start_scale" -v b="$zoom_scale" 'BEGIN { exit !(b > a * 1.5) }' ||
    fail "the band did not zoom in"

# --- a street and a house chosen with the keyboard, then find building ------
start_viewer
# A click opens a list and Escape closes it, leaving it the keyboard's; each
# Down then chooses the next entry, as a user steps through a closed list.
xdotool mousemove $((cx + 468 + 80)) $((cy + 5 + 11)) click 1
sleep 0.4
xdotool key Escape
for _ in $(seq 7); do xdotool key Down; sleep 0.05; done
sleep 0.3
xdotool mousemove $((cx + 532 + 48)) $((cy + 30 + 11)) click 1
sleep 0.4
xdotool key Escape Down Down
sleep 0.3
xdotool mousemove $((cx + 2 + 328 + 26)) $((cy + 2 + 2 + 25)) click 1  # find building
sleep 0.5
xdotool mousemove $((ix + 20)) $((iy + ih - 100))
settle
import -window root "$out/found.png"
"$CONVERT" "$out/found.png" -crop "${iw}x$((ih - 60))+$ix+$iy" +repage "$out/found-map.png"
red=$("$CONVERT" "$out/found-map.png" txt:- | grep -c -i '#FF0000' || true)
echo "e2e: find building: $red red pixels on the map"
[ "$red" -gt 20 ] || fail "the found building is not highlighted"
cp "$out/found.png" "$out/screenshot-find.png"
close_viewer
# The view it left is the one find building computes for the eighth street and its second house.
street=$("$bin/tarvelin-inspect" "$bin/Tarvelin" --streets | sed -n 8p)
house=$("$bin/tarvelin-inspect" "$bin/Tarvelin" --houses "$street" | sed -n 2p)
expected=$("$bin/tarvelin-inspect" "$bin/Tarvelin" --find-building "$street" "$house" --size "${iw}x${ih}")
echo "e2e: found \"$street\" \"$house\": $expected"
want_x=$(sed -E 's/.*"clamped":\{[^}]*"off_x":(-?[0-9]+).*/\1/' <<<"$expected")
want_y=$(sed -E 's/.*"clamped":\{[^}]*"off_y":(-?[0-9]+).*/\1/' <<<"$expected")
got_x=$(awk -F= '/^Map.GlobalOffX=/ {print $2}' "$settings")
got_y=$(awk -F= '/^Map.GlobalOffY=/ {print $2}' "$settings")
[ "$got_x,$got_y" = "$want_x,$want_y" ] || fail "find building left the view at $got_x,$got_y, not $want_x,$want_y"

# --- the keyboard moves the focused map ----------------------------------------
start_viewer
scale=$(stored_scale)
# A still click with the pan tool changes nothing but gives the map the keyboard.
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
sleep 0.3
xdotool key Right Right Down
settle
close_viewer
# An eighth of the image, rounded halves to even.
eighth() { awk -v v="$1" 'BEGIN { v /= 8; f = int(v); r = v - f; if (r > 0.5 || (r == 0.5 && f % 2)) f++; print f }'; }
moved=$("$bin/tarvelin-render" "$bin/Tarvelin" --size "${iw}x${ih}" \
    --view "$scale,$((got_x + 2 * $(eighth "$iw"))),$((got_y + $(eighth "$ih")))" -o "$out/keys.png" 2>/dev/null)
want_x=$(sed -E 's/.*"off_x":(-?[0-9]+).*/\1/' <<<"$moved")
want_y=$(sed -E 's/.*"off_y":(-?[0-9]+).*/\1/' <<<"$moved")
keys_x=$(awk -F= '/^Map.GlobalOffX=/ {print $2}' "$settings")
keys_y=$(awk -F= '/^Map.GlobalOffY=/ {print $2}' "$settings")
echo "e2e: Right Right Down moved the view from $got_x,$got_y to $keys_x,$keys_y"
[ "$keys_x,$keys_y" = "$want_x,$want_y" ] || fail "the arrow keys left the view at $keys_x,$keys_y, not $want_x,$want_y"

# --- the program reads the folder "Tarvelin" beside its own file -------------------
elsewhere="$(mktemp -d)"
cp "$bin/townmap" "$elsewhere/"
"$bin/tarvelin-gen" "$elsewhere/Tarvelin" --seed 5 --buildings 300 2>/dev/null
XDG_CONFIG_HOME="$(mktemp -d)"  # a first run for this map too
export XDG_CONFIG_HOME
settings="$XDG_CONFIG_HOME/Brevant/Tarvelin.conf"
start_viewer "$elsewhere"
import -window root "$out/elsewhere.png"
"$bin/tarvelin-render" "$elsewhere/Tarvelin" --size "${iw}x${ih}" -o "$out/expected-elsewhere.png" >/dev/null 2>&1
diff=$(differing "$out/elsewhere.png" "$out/expected-elsewhere.png")
echo "e2e: a copy of the program beside another map: $diff differing pixels"
[ "${diff%%.*}" -lt 50 ] || fail "the copied program does not show the map beside it"
close_viewer
rm -rf "$elsewhere"

# --- Ctrl+O: a map folder chosen in the open dialog opens, and heads the recent maps
other="$(mktemp -d)/other city"
"$bin/tarvelin-gen" "$other" --seed 9 --buildings 300 2>/dev/null
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
settings="$XDG_CONFIG_HOME/Brevant/Tarvelin.conf"
start_viewer
xdotool windowactivate --sync "$win" key ctrl+o
dialog="$(find_window 10 'Открыть карту')" || fail "Ctrl+O opened no dialog"
sleep 0.5
import -window root "$out/open-dialog.png"
xdotool windowactivate --sync "$dialog" key ctrl+a type --delay 20 "$other"
xdotool key Return
for _ in $(seq 50); do xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
sleep 1
settle
import -window root "$out/opened.png"
"$bin/tarvelin-render" "$other" --size "${iw}x${ih}" -o "$out/expected-opened.png" >/dev/null 2>&1
diff=$(differing "$out/opened.png" "$out/expected-opened.png")
echo "e2e: Ctrl+O opened \"$other\": $diff differing pixels"
[ "${diff%%.*}" -lt 50 ] || fail "the map chosen with Ctrl+O is not shown"
close_viewer
grep -qF "RecentMap1=$other" "$settings" || fail "the map opened with Ctrl+O does not head the recent maps"
grep -qF "RecentMap2=$bin/Tarvelin" "$settings" || fail "the map opened at start is not the second recent map"
rm -rf "$(dirname "$other")"

# --- answers without a display -----------------------------------------------
version=$(DISPLAY= timeout 5 "$bin/townmap" --version) || fail "townmap --version did not exit 0 at once"
[[ "$version" == "townmap 1."* ]] || fail "townmap --version printed '$version'"
echo "e2e: $version"

# --- map folders of one's own: their maps, credit and scale bar; copy and save --
# Each shared extract imported, or without them a generated city credited as
# an import would be. The first one's view is also copied and saved.
own="$(mktemp -d)"
cities=()
for extract in "${TARVELIN_SHARED_DIR:-/nonexistent}"/osm/*.osm*; do
    [ -f "$extract" ] || continue
    city="$own/$(basename "$extract" | cut -d. -f1)"
    "$bin/tarvelin-import" "$extract" "$city" >/dev/null 2>&1 || fail "the import of $extract failed"
    cities+=("$city")
done
if [ ${#cities[@]} -eq 0 ]; then
    "$bin/tarvelin-gen" "$own/city" --seed 7 --buildings 400 2>/dev/null
    printf '[Map]\nAttribution=\xc2\xa9 OpenStreetMap contributors\n' >>"$own/city/map.ini"
    cities=("$own/city")
fi
corner() {  # differing pixels of a strip of the bottom 40 rows, from x for w pixels
    "$CONVERT" "$out/own.png" -crop "${2}x40+$((ix + $1))+$((iy + ih - 40))" +repage "$out/corner-shot.png"
    "$CONVERT" "$out/own-plain.png" -crop "${2}x40+$1+$((ih - 40))" +repage "$out/corner-plain.png"
    compare -metric AE "$out/corner-shot.png" "$out/corner-plain.png" null: 2>&1 || true
}
for city in "${cities[@]}"; do
    name=$(basename "$city")
    grep -q "OpenStreetMap contributors" "$city/map.ini" || fail "$name: map.ini carries no credit"
    XDG_CONFIG_HOME="$(mktemp -d)"
    export XDG_CONFIG_HOME
    start_viewer "$bin" "$city"
    import -window root "$out/own.png"
    "$bin/tarvelin-render" "$city" --size "${iw}x${ih}" -o "$out/own-plain.png" >/dev/null 2>&1
    diff=$(differing "$out/own.png" "$out/own-plain.png")
    bar=$(corner 0 200)
    credit=$(corner $((iw - 400)) 340)
    echo "e2e: townmap $name: $diff differing pixels above the corners; scale bar $bar, credit $credit pixels over the plain map"
    [ "${diff%%.*}" -lt 50 ] || fail "townmap FOLDER does not show the map of $name"
    [ "${bar%%.*}" -gt 100 ] || fail "$name: no scale bar in the lower left corner"
    [ "${credit%%.*}" -gt 100 ] || fail "$name: no credit in the lower right corner"
    if [ "$city" = "${cities[0]}" ]; then
        "$bin/tarvelin-render" "$city" --size "${iw}x${ih}" --overlays -o "$out/own-overlays.png" >/dev/null 2>&1
        # Ctrl+C on the focused map: the view's picture, overlays and all.
        xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
        sleep 0.5
        xdotool key ctrl+c
        sleep 0.5
        xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q "image/png" || fail "Ctrl+C put no image on the clipboard"
        xclip -selection clipboard -t image/png -o >"$out/clipboard.png" 2>/dev/null
        diff=$(compare -metric AE "$out/clipboard.png" "$out/own-overlays.png" null: 2>&1 || true)
        echo "e2e: Ctrl+C image against tarvelin-render --overlays: $diff differing pixels"
        [ "$diff" = "0" ] || fail "the copied picture differs from the map image in $diff pixels"
        # Ctrl+S, a file name typed into the dialog: a PNG of the map image.
        saved="$own/saved view.png"
        xdotool key ctrl+s
        dialog="$(find_window 10 'Сохранить карту')" || fail "Ctrl+S opened no dialog"
        sleep 0.5
        xdotool windowactivate --sync "$dialog" key ctrl+a type --delay 20 "$saved"
        xdotool key Return
        for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
        [ -s "$saved" ] || fail "Ctrl+S wrote no file"
        sleep 0.3
        diff=$(compare -metric AE "$saved" "$out/own-overlays.png" null: 2>&1 || true)
        echo "e2e: Ctrl+S PNG against tarvelin-render --overlays: $diff differing pixels"
        [ "$diff" = "0" ] || fail "the saved picture differs from the map image in $diff pixels"
    fi
    close_viewer
done
rm -rf "$own"

echo "e2e: passed"
