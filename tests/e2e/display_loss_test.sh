#!/usr/bin/env bash
# The display goes away under running programs: each lane runs a program on an X server of
# its own (Xvfb), brings it to one of its waits, ends the server and sees the program end.
# Where a game held the single-instance lock, the next start of it on a new server must not
# be refused. A second start while the first runs must say it is refused.
#   display_loss_test.sh MKDATA SORVO KELM LAUNCHER
# Lanes (run side by side):
#   launcher       the launcher in its window's wait
#   launched_kelm  the launcher starts KELM.DLL and the server ends at once (as under
#                  "xvfb-run scripts/play.sh"), then KELM.DLL starts again
#   gone_before_start  KELM.DLL starts after its server ended, then starts again
#   sorvo_menu     SORVO.DLL at the start menu, then again in its splash
#   kelm_menu      KELM.DLL at the start menu, then again in its splash
#   sorvo_play     SORVO.DLL in play
#   kelm_play      KELM.DLL in play
#   refused        a second SORVO.DLL while the first runs: refused with a word
# Exits 77 (skipped) when Xvfb, xdotool or imagemagick's import is missing.
set -u

usage="usage: display_loss_test.sh MKDATA SORVO KELM LAUNCHER"
MKDATA=${1:?$usage}
SORVO=${2:?$usage}
KELM=${3:?$usage}
LAUNCHER=${4:?$usage}

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kz_display_loss.XXXXXX")
WORK=$(readlink -f "$WORK")  # as the running programs' files name it
# Whatever a failed lane left running ends with the test: its servers and programs.
leave() {
    local p
    for p in $(cat "$WORK"/*/servers 2>/dev/null); do kill "$p" 2>/dev/null; done
    for p in $(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$WORK/*" 2>/dev/null |
        cut -d/ -f3); do
        kill -9 "$p" 2>/dev/null
    done
    [ -n "${KZ_E2E_KEEP:-}" ] || rm -rf "$WORK"
}
trap leave EXIT
"$MKDATA" "$WORK/base" >/dev/null || { echo "FAIL: mkdata"; exit 1; }
cp "$SORVO" "$WORK/base/SORVO.DLL"
cp "$KELM" "$WORK/base/KELM.DLL"
cp "$LAUNCHER" "$WORK/base/KZVelden"

# KZ_E2E_SCALE stretches every wait for slow builds (the sanitizer build runs it with 4).
scale=${KZ_E2E_SCALE:-1}
tenths=$((150 * scale))  # the longest wait for anything, in tenths of a second

# ---- what each lane runs, in a subshell of its own ----

# A folder of the lane's own: the sample folder linked, what the programs write copied.
make_lane() {
    lane=$WORK/$1
    cp -al "$WORK/base" "$lane"
    for f in Config.cfg Save; do
        rm -rf "${lane:?}/$f"
        cp -r "$WORK/base/$f" "$lane/$f"
    done
    mkdir -p "$lane/run" && chmod 700 "$lane/run"
    export XDG_RUNTIME_DIR=$lane/run SDL_AUDIODRIVER=dummy
    unset SDL_VIDEODRIVER
    log=$lane/lane.log
}

# Fails the lane; a picture of the screen is kept beside its log (KZ_E2E_KEEP keeps both).
fail() {
    echo "FAIL: $*" >>"$log"
    import -window root "$lane/failure.png" 2>/dev/null
    exit 1
}

# Starts an X server of its own; DISPLAY and xserver are set.
start_x() {
    local number_file=$lane/display.$RANDOM
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    xserver=$!
    echo "$xserver" >>"$lane/servers"
    for _ in $(seq 1 "$tenths"); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    [ -s "$number_file" ] || fail "no X server"
    export DISPLAY=:$(head -1 "$number_file")
}

end_x() {
    kill "$xserver" 2>/dev/null
    wait "$xserver" 2>/dev/null
}

# The window of process $1 (by its _NET_WM_PID), into $wid.
find_window_of() {
    wid=""
    for _ in $(seq 1 "$tenths"); do
        wid=$(xdotool search --pid "$1" 2>/dev/null | head -1)
        [ -n "$wid" ] && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The processes running the program file $1 (the lane's own copy), by the file they run.
running() {
    find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$1" 2>/dev/null | cut -d/ -f3
}

# Waits for every process of the program file $1 to end; fails naming $2 when one stays.
sees_end() {
    for _ in $(seq 1 "$tenths"); do
        [ -z "$(running "$1")" ] && return 0
        sleep 0.1
    done
    local stuck
    stuck=$(running "$1")
    for p in $stuck; do
        echo "$2: still running: $(tr '\0' ' ' <"/proc/$p/cmdline"), in $(cat "/proc/$p/wchan" 2>/dev/null)" >>"$log"
        kill -9 "$p" 2>/dev/null
    done
    fail "$2 outlived its display"
}

# The colour of pixel ($1, $2) of window $wid.
pixel() {
    import -window "$wid" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 | awk '{print $3}'
}

face=#D68E42                     # the buttons' face
menu_at="196 290"                # inside "故事继续" of the start menu
toolbar_at="9 425"               # inside "系统" of the tool bar, shown in play

# The key the full-view pictures wait for, held a moment (they read the key state).
press_return() {
    xdotool keydown --window "$wid" Return 2>/dev/null
    sleep 0.3
    xdotool keyup --window "$wid" Return 2>/dev/null
}

click() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.5
}

# Starts program file $1 of the lane in a new server and waits for its window: $game, $wid.
start_game() {
    start_x
    (cd "$lane" && exec "./$(basename "$1")" >>"$lane/game.log" 2>&1) &
    game=$!
    find_window_of "$game" || fail "$(basename "$1") showed no window"
    xdotool windowfocus "$wid" 2>/dev/null
}

# Presses the key of the full-view pictures until pixel ($1, $2) shows the buttons' face:
# past the splash's two pictures to the start menu, past the intro picture into play. Kelm's
# splash fades each picture in and out over 256 scenes: slow in a sanitizer build.
press_on_to() {
    local until=$((SECONDS + 30 * scale))
    while [ "$SECONDS" -lt "$until" ]; do
        [ "$(pixel "$1" "$2")" = $face ] && return 0
        press_return
        sleep 0.7
    done
    fail "$3 did not come"
}

to_menu() {
    press_on_to $menu_at "the start menu"
}

# From the start menu into play with the first hero of the list at normal difficulty.
to_play() {
    to_menu
    click 250 145   # the first hero
    click 234 288   # 故事继续
    sleep 0.5
    click 350 204   # normal difficulty
    sleep 1
    # The tool bar shows once the map is loaded, and again after the intro picture, which
    # hides it: it must still be there a second later.
    press_on_to $toolbar_at "play"
    sleep 1
    press_on_to $toolbar_at "play"
}

# The server ends: the game ends, with the status of a lost display.
lose_display() {
    end_x
    sees_end "$lane/$1" "$1"
    wait "$game"
    status=$?
    [ "$status" -eq 1 ] || fail "$1 ended with $status, not the status of a lost display"
}

# The game starts again after its display went away: not refused, in its splash; that
# display goes too.
starts_again() {
    start_game "$lane/$1"
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "the next start of $1 was refused: $(tail -2 "$lane/game.log")"
    lose_display "$1"
}

lane_launcher() {
    make_lane launcher
    start_x
    (cd "$lane" && exec ./KZVelden >>"$lane/launcher.log" 2>&1) &
    game=$!
    find_window_of "$game" || fail "the launcher showed no window"
    sleep 0.5
    lose_display KZVelden
}

lane_launched_kelm() {
    make_lane launched_kelm
    printf '"1"\r\n' >"$lane/Mode.dat"
    start_x
    (cd "$lane" && exec ./KZVelden >>"$lane/launcher.log" 2>&1) &
    launcher=$!
    find_window_of "$launcher" || fail "the launcher showed no window"
    xdotool mousemove --window "$wid" 245 286 click 1   # 开始游戏
    wait "$launcher"
    end_x           # at once, as xvfb-run does when its command ends
    sees_end "$lane/KELM.DLL" "KELM.DLL started by the launcher"
    starts_again KELM.DLL
}

# The server is gone before the game reaches it (the launcher's start a moment too late):
# the game must not run on unseen, holding the lock.
lane_gone_before_start() {
    make_lane gone_before_start
    start_x
    end_x
    # Its number by TCP, where no server of this machine listens: another test's server
    # started meanwhile on that number must not answer.
    export DISPLAY=127.0.0.1$DISPLAY
    (cd "$lane" && exec ./KELM.DLL >>"$lane/game.log" 2>&1) &
    game=$!
    sees_end "$lane/KELM.DLL" "KELM.DLL with its server gone"
    wait "$game"
    status=$?
    [ "$status" -ne 0 ] || fail "KELM.DLL without a display ended with status 0"
    grep -q "no display" "$lane/game.log" || fail "KELM.DLL without a display said: $(cat "$lane/game.log")"
    starts_again KELM.DLL
}

lane_menu() {
    make_lane "$1_menu"
    start_game "$lane/$2"
    to_menu
    lose_display "$2"
    starts_again "$2"
}

lane_play() {
    make_lane "$1_play"
    start_game "$lane/$2"
    to_play
    lose_display "$2"
}

lane_refused() {
    make_lane refused
    start_game "$lane/SORVO.DLL"
    first=$game
    (cd "$lane" && exec ./SORVO.DLL >"$lane/second.log" 2>&1) &
    second=$!
    find_window_of "$second" || fail "the refused start showed no message: $(cat "$lane/second.log")"
    xdotool windowfocus "$wid" 2>/dev/null
    sleep 0.5
    xdotool key --window "$wid" Return 2>/dev/null  # OK
    for _ in $(seq 1 "$tenths"); do
        kill -0 "$second" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$second" 2>/dev/null && { kill "$second"; fail "the refused start did not end"; }
    wait "$second"
    status=$?
    [ "$status" -ne 0 ] || fail "the refused start ended with status 0"
    grep -q "already running" "$lane/second.log" || fail "the refused start said: $(cat "$lane/second.log")"
    kill -0 "$first" 2>/dev/null || fail "the first game ended"
    game=$first
    lose_display SORVO.DLL
}

# ---- the lanes, side by side ----

names=(launcher launched_kelm gone_before_start sorvo_menu kelm_menu sorvo_play kelm_play refused)
pids=()
lane_launcher & pids+=($!)
lane_launched_kelm & pids+=($!)
lane_gone_before_start & pids+=($!)
lane_menu sorvo SORVO.DLL & pids+=($!)
lane_menu kelm KELM.DLL & pids+=($!)
lane_play sorvo SORVO.DLL & pids+=($!)
lane_play kelm KELM.DLL & pids+=($!)
lane_refused & pids+=($!)

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "ok: ${names[$i]}"
        continue
    fi
    failed=1
    echo "FAIL: ${names[$i]}"
    tail -n 5 "$WORK/${names[$i]}"/*.log 2>/dev/null | grep -v "^ALSA"
done
exit "$failed"
