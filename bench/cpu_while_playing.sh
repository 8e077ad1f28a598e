#!/usr/bin/env bash
# The CPU share of a running game: each program started in a fresh sample folder under Xvfb,
# its process's CPU time taken over ten seconds on the title screen and ten in the world
# (a new hero entered on the first difficulty), for each way of presenting the window
# surface (SDL's framebuffer acceleration off, as the game sets it, and on).
#   bench/cpu_while_playing.sh [BUILD_DIR]     (default: build)
# Needs xvfb-run and xdotool; the programs are installed from BUILD_DIR.
set -u
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
SECONDS_MEASURED=${KZ_CPU_SECONDS:-10}

for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool"; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kz_cpu.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
"$BUILD/tools/mkdata/mkdata" "$WORK/game" >/dev/null || { echo "mkdata failed"; exit 1; }
cmake --install "$BUILD" --prefix "$WORK/game" >/dev/null || { echo "install failed"; exit 1; }

# One run inside the X server: PROGRAM CAPTION ACCELERATION; prints "title% world%".
cat >"$WORK/run.sh" <<'RUN'
#!/usr/bin/env bash
set -u
program=$1 caption=$2 acceleration=$3 seconds=$4
game=$(mktemp -d "$PWD/run.XXXXXX")
cp -r "$PWD/game/." "$game/"
cd "$game"
export SDL_AUDIODRIVER=dummy
mkdir -p run && chmod 700 run
export XDG_RUNTIME_DIR="$PWD/run"
[ "$acceleration" = "-" ] || export SDL_FRAMEBUFFER_ACCELERATION="$acceleration"
"./$program" >program.log 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
    wid=$(xdotool search --name "$caption" 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; kill "$pid"; exit 1; }
xdotool windowfocus "$wid"
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.4; }
press() { xdotool keydown --window "$wid" "$1"; sleep 0.3; xdotool keyup --window "$wid" "$1"; sleep 0.5; }
# The process's CPU time (user and system, all threads) over the seconds, as a share of one core.
share() {
    local hz before after
    hz=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    awk -v a="$before" -v b="$after" -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.1f", (b - a) * 100 / (hz * s) }'
}
# The two splash pictures; the Kelm ones fade in and out before they wait.
splash=1
[ "$program" = KELM.DLL ] && splash=3
sleep "$splash"
press Return
sleep "$splash"
press Return
sleep 2
title=$(share)
click 300 250                # a new hero: name, profession, 登记
xdotool type --delay 80 "张三"
sleep 0.5
click 423 250
click 400 268
click 477 250
for _ in $(seq 1 100); do [ -e Save/张三.kzs ] && break; sleep 0.1; done
click 250 145                # his entry, 故事继续, the first difficulty
click 234 288
sleep 1
click 350 204
sleep 3
press Return                 # the intro picture
sleep 2
world=$(share)
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$title $world"
RUN
chmod +x "$WORK/run.sh"

printf "%-6s %-26s %8s %8s\n" program framebuffer title% world%
for program in SORVO.DLL KELM.DLL; do
    caption="KZVelden SORVO"
    [ "$program" = KELM.DLL ] && caption="KZVelden KELM"
    for acceleration in - 1; do
        label="off (the game's setting)"
        [ "$acceleration" = 1 ] && label="on (SDL's default)"
        result=$(cd "$WORK" && xvfb-run -a -s "-screen 0 1024x768x24" \
            ./run.sh "$program" "$caption" "$acceleration" "$SECONDS_MEASURED")
        read -r title world <<<"$result"
        printf "%-6s %-26s %8s %8s\n" "${program%.DLL}" "$label" "$title" "$world"
    done
done
