# What the test scripts that run programs in a real X window under Xvfb share; sourced.

# Ends the script as skipped (status 77) unless every tool named is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# Waits up to 10 s (times KZ_E2E_SCALE) for a window whose title holds $1; its id in $wid.
# False when none came.
find_window() {
    local _
    wid=""
    for _ in $(seq 1 $((100 * ${KZ_E2E_SCALE:-1}))); do
        wid=$(xdotool search --name "$1" 2>/dev/null | head -1)
        [ -n "$wid" ] && return 0
        sleep 0.1
    done
    return 1
}

# No sound, and a lock folder of its own in the current folder: a game running elsewhere
# on the machine must not make this one end as a second instance.
quiet_own_session() {
    export SDL_AUDIODRIVER=dummy
    mkdir -p run && chmod 700 run
    export XDG_RUNTIME_DIR="$PWD/run"
}
