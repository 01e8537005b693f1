#!/usr/bin/env bash
# The real viewer under LANGUAGE=de, en and ru: the main window's title, the
# About box, Qt's save dialog and a message box come in that language (their
# titles say so), and a folder of one's own shows its name in the title and
# scrolls its own banner. Screenshots of each are left in OUT_DIR
# (languages-<language>-*.png) to be looked at.
# Usage: tests/e2e/e2e_languages.sh BUILD_BIN_DIR [OUT_DIR]
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or openbox is missing.
set -euo pipefail

. "$(dirname "$0")/e2e_setup.sh"
e2e_setup 1280x800x24 xdotool import openbox xwininfo -- "$@"
fail() { echo "e2e-languages: FAILED: $*" >&2; exit 1; }
e2e_start_window_manager

# wait_window TITLE: the id of the window of exactly that title, at most 20 seconds.
wait_window() {
    find_window 20 "^$1\$"
}

# A folder of one's own, with a name and a banner picture: a generated city.
own="$(mktemp -d)/own"
"$bin/tarvelin-gen" "$own" --seed 3 --buildings 300 >/dev/null 2>&1
"$CONVERT" -size 400x53 gradient:'#2060c0-#c0e0ff' -fill white -pointsize 30 \
    -annotate +20+38 'MAP OF ONE S OWN' "$own/banner.png"
printf '[Map]\nName=M\xc3\xbcnchen Altstadt\nBanner=banner.png\n' >>"$own/map.ini"

#            language  main window's title           About box  save dialog        no folder's box
for row in "de|Stadtinformationssystem|Über|Karte speichern" \
           "en|Town Information System|About|Save map" \
           "ru|Городская информационная система|О программе|Сохранить карту"; do
    IFS='|' read -r language title about save <<<"$row"
    export LANGUAGE="$language"
    shot="$out/languages-$language"

    # The sample city beside the program: the title alone, the About box, the save dialog.
    "$bin/townmap" >"$out/townmap-$language.log" 2>&1 &
    viewer=$!
    win="$(wait_window "$title")" || fail "$language: no main window titled \"$title\""
    sleep 1.5
    import -window root "$shot-main.png"
    window_geometry "$win"
    xdotool mousemove $((cx + cw - 26)) $((cy + ch - 26)) click 1  # the About button
    box="$(wait_window "$about")" || fail "$language: no About box titled \"$about\""
    sleep 0.7
    import -window root "$shot-about.png"
    xdotool windowactivate --sync "$box" key Escape 2>/dev/null
    sleep 0.5
    xdotool windowactivate --sync "$win" key ctrl+s
    dialog="$(wait_window "$save")" || fail "$language: no save dialog titled \"$save\""
    sleep 1
    import -window root "$shot-save.png"
    xdotool windowactivate --sync "$dialog" key Escape 2>/dev/null
    sleep 0.5
    close_viewer

    # A folder that is not there: the message box, in the same language.
    "$bin/townmap" "$own/../missing" >"$out/townmap-$language-missing.log" 2>&1 &
    viewer=$!
    message="$(wait_window Tarvelin)" || fail "$language: no message box for a missing folder"
    sleep 0.7
    import -window root "$shot-message.png"
    xdotool windowactivate --sync "$message" key Return 2>/dev/null
    win="$(wait_window "$title")" || fail "$language: no main window after the message"
    sleep 0.5
    close_viewer

    # A folder of one's own: its name before the program's title, its own banner.
    "$bin/townmap" "$own" >"$out/townmap-$language-own.log" 2>&1 &
    viewer=$!
    win="$(wait_window "München Altstadt — $title")" ||
        fail "$language: no main window titled \"München Altstadt — $title\""
    sleep 1.5
    import -window root "$shot-own.png"
    # The banner's picture scrolls at the panel's right: white and blue, not the adverts.
    "$CONVERT" "$shot-own.png" -crop "300x40+$((cx + 900))+$((cy + 8))" +repage -format '%[fx:mean.b>mean.r+0.1]' info: |
        grep -q 1 || fail "$language: the folder's own banner does not show"
    close_viewer
    echo "e2e-languages: $language: main window, About box, save dialog, message box and a named folder"
done
unset LANGUAGE
echo "e2e-languages: passed"
