#!/usr/bin/env bash
# The viewer's resident memory over a long session of random use of the
# sample city under Xvfb: keys, wheel zooms and drags on the map, and window
# sizes up to the screen's 6000 x 5000. After each window of 6000 x 5000 the
# window goes back to 1280 x 800, shows the whole map and, once it has stood
# still, the resident set is read: the session's floor, which must not creep.
# Usage: bench/viewer_session_memory.sh BUILD_BIN_DIR [MINUTES] [SEED] [DISPLAY]
#        (defaults 10 minutes, seed 1, display :47). The same seed gives the same actions.
set -euo pipefail

bin="$(cd "$1" && pwd)"
minutes="${2:-10}"
seed="${3:-1}"
display="${4:-:47}"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 77; }
done

Xvfb "$display" -screen 0 6000x5000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
config="$(mktemp -d)"
cleanup() {
    [ -n "${viewer:-}" ] && kill "$viewer" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$config"
}
trap cleanup EXIT
export DISPLAY="$display" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$bin/townmap" "$bin/Tarvelin" >/dev/null 2>&1 &
viewer=$!
window=$(timeout 60 xdotool search --sync --name 'Городская информационная система' | head -1)
sleep 3
rss() { awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$viewer/status"; }
# The resident set once the window is at its size and the set has stood still for two seconds.
settled() {
    local want="$1" last=0 now stable=0
    for _ in $(seq 40); do
        sleep 0.5
        xdotool getwindowgeometry "$window" | grep -q "Geometry: $want" || continue
        now=$(rss)
        if [ $((now - last)) -le 1 ] && [ $((last - now)) -le 1 ]; then
            stable=$((stable + 1))
            [ $stable -ge 4 ] && break
        else
            stable=0
        fi
        last=$now
    done
    echo "$now"
}

RANDOM=$seed
keys=(Left Right Up Down Prior Next plus minus Home Escape)
# The toolbar's first six buttons: drag, zoom in, zoom out, info, whole map, clear the highlight.
tools=(28 80 132 183 244 293)
actions=0 peaks=0 start=$SECONDS
w=1280 h=800
xdotool windowsize "$window" $w $h windowmove "$window" 0 0
echo "start: resident $(settled 1280x800) MB"
floors=()
while [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
    roll=$((RANDOM % 100))
    # On the map only: below the toolbar, clear of the About button in its corner.
    x=$((RANDOM % (w - 100) + 10)) y=$((RANDOM % (h - 140) + 70))
    if [ $roll -lt 5 ]; then
        w=$((RANDOM % 5600 + 400)) h=$((RANDOM % 4600 + 400))
        [ $((RANDOM % 3)) -eq 0 ] && w=6000 h=5000
        xdotool windowsize "$window" $w $h
        sleep 0.5
        if [ $w -eq 6000 ] && [ $h -eq 5000 ]; then
            peaks=$((peaks + 1))
            settled 6000x5000 >/dev/null
            w=1280 h=800
            xdotool windowsize "$window" $w $h
            settled 1280x800 >/dev/null
            # Read at the same view every time: the whole map, drawn twice.
            xdotool mousemove --window "$window" 400 400 key Escape key Home key Left key Right
            floor=$(settled 1280x800)
            floors+=("$floor")
            printf "%4d s  %5d actions  peak %3d: floor %s MB\n" $((SECONDS - start)) $actions $peaks "$floor"
        fi
    elif [ $roll -lt 10 ]; then
        xdotool mousemove --window "$window" "${tools[$((RANDOM % ${#tools[@]}))]}" 28 click 1
    elif [ $roll -lt 50 ]; then
        xdotool mousemove --window "$window" $x $y click 1 key "${keys[$((RANDOM % ${#keys[@]}))]}"
    elif [ $roll -lt 80 ]; then
        xdotool mousemove --window "$window" $x $y click $((RANDOM % 2 + 4))
    else
        xdotool mousemove --window "$window" $x $y mousedown 1 \
            mousemove --window "$window" $(((x + RANDOM % 200) % (w - 100) + 10)) \
            $(((y + RANDOM % 200) % (h - 140) + 70)) mouseup 1
    fi
    actions=$((actions + 1))
    sleep 0.05
done
elapsed=$((SECONDS - start))
echo "$actions actions and $peaks windows of 6000 x 5000 in $elapsed s; resident now $(rss) MB"
if [ ${#floors[@]} -ge 2 ]; then
    # The floor of each half of the session: a creep shows as a second half above the first.
    half=$((${#floors[@]} / 2))
    printf "%s\n" "${floors[@]}" | awk -v half=$half '
        NR <= half { if (a == "" || $1 < a) a = $1; if ($1 > b) b = $1 }
        NR > half { if (c == "" || $1 < c) c = $1; if ($1 > d) d = $1 }
        END { printf "floor in the first half %d to %d MB, in the second %d to %d MB\n", a, b, c, d }'
fi
