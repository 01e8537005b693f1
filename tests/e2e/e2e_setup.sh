# Sourced by the end-to-end scripts, with the script's own arguments:
#   e2e_setup SCREEN TOOL... -- "$@"
# Skips (exit 77) when a tool, ImageMagick's convert or Xvfb is missing, then
# runs the calling script again inside Xvfb with a screen of SCREEN (WxHxD)
# and, once there, gives it a settings store of its own, never the user's,
# and the C locale.
# Sets bin (the build's bin folder, absolute), out (made) and CONVERT.
e2e_setup() {
    local screen="$1"
    shift
    local tools=()
    while [ "$1" != "--" ]; do
        tools+=("$1")
        shift
    done
    shift
    for tool in xvfb-run "${tools[@]}"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed" >&2
            exit 77
        fi
    done
    # ImageMagick's own convert, whatever else on the PATH is called so.
    CONVERT=/usr/bin/convert
    [ -x "$CONVERT" ] || { echo "SKIPPED: ImageMagick is not installed" >&2; exit 77; }
    if [ -z "${E2E_INSIDE_XVFB:-}" ]; then
        export E2E_INSIDE_XVFB=1
        exec xvfb-run -a -s "-screen 0 $screen" "$0" "$@"
    fi
    bin="$(cd "$1" && pwd)"
    out="${2:-$(mktemp -d)}"
    mkdir -p "$out"
    XDG_CONFIG_HOME="$(mktemp -d)"
    export XDG_CONFIG_HOME QT_QPA_PLATFORM=xcb
    # The viewer speaks its own texts, whatever the machine's language; a
    # script that wants another sets LANGUAGE for the run.
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=C.UTF-8
    # The desktop's own Qt settings would change what the viewer shows (see
    # tests/support/DesktopSettings.h); a script that wants a scale sets it after this.
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI \
        QT_FONT_DPI QT_DEVICE_PIXEL_RATIO QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
}

# find_window SECONDS PATTERN: the first window whose name matches PATTERN,
# looked for until it shows, for at most SECONDS; fails when none does.
# xdotool's own --sync search ends at an X error, which a window that goes
# while it is looked at (a splash closing) raises: each try here is a search
# of its own.
find_window() {
    local deadline=$((SECONDS + $1)) id
    while :; do
        id="$(xdotool search --name "$2" 2>/dev/null | head -n 1)" || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# The colour of pixel (x, y) of a picture, as ImageMagick writes it.
pixel() { "$CONVERT" "$1" -format "%[pixel:p{$2,$3}]" info:; }

# Closes the viewer's main window $win with Alt+F4 and waits for the viewer
# $viewer to end, with status 0; `fail` (the script's own) otherwise.
close_viewer() {
    # The window manager turns Alt+F4 into the close command; a list that had
    # the keyboard may swallow the first press.
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4 2>/dev/null || true
        for _ in $(seq 20); do kill -0 "$viewer" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$viewer" 2>/dev/null || break
    done
    kill -0 "$viewer" 2>/dev/null && fail "the viewer did not end on Alt+F4"
    wait "$viewer" || fail "the viewer exited with an error"
}

# The client area of window $1 on the screen: sets cx, cy (its top left), cw, ch.
window_geometry() {
    local info
    info="$(xwininfo -id "$1")"
    cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    cw=$(awk '/Width:/ {print $2}' <<<"$info")
    ch=$(awk '/Height:/ {print $2}' <<<"$info")
}

# A window manager for the viewer's windows; it, and the viewer the script
# starts as $viewer, end with the script.
e2e_start_window_manager() {
    openbox >/dev/null 2>&1 &
    wm=$!
    trap 'kill $wm 2>/dev/null || true; kill ${viewer:-0} 2>/dev/null || true' EXIT
    sleep 1
}
