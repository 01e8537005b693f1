# Sourced by the end-to-end scripts, with the script's own arguments:
#   e2e_setup SCREEN TOOL... -- "$@"
# Skips (exit 77) when a tool, ImageMagick's convert or Xvfb is missing, then
# runs the calling script again inside Xvfb with a screen of SCREEN (WxHxD)
# and, once there, gives it a settings store of its own, never the user's.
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
    # The desktop's own Qt settings would change what the viewer shows (see
    # tests/support/DesktopSettings.h); a script that wants a scale sets it after this.
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI \
        QT_FONT_DPI QT_DEVICE_PIXEL_RATIO QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
}

# The colour of pixel (x, y) of a picture, as ImageMagick writes it.
pixel() { "$CONVERT" "$1" -format "%[pixel:p{$2,$3}]" info:; }

# A window manager for the viewer's windows; it, and the viewer the script
# starts as $viewer, end with the script.
e2e_start_window_manager() {
    openbox >/dev/null 2>&1 &
    wm=$!
    trap 'kill $wm 2>/dev/null || true; kill ${viewer:-0} 2>/dev/null || true' EXIT
    sleep 1
}
