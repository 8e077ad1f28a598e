#!/usr/bin/env bash
# End-to-end trade: two Sorvo games, each in a sample folder and an instance-lock folder of
# its own, under one Xvfb. One hosts on a free port, the other joins over 127.0.0.2; they
# greet, chat both ways, offer, withdraw, confirm and complete; then both saves are read back.
#   trade_test.sh MKDATA SORVO TRADE_SAVES
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -u

MKDATA=${1:?usage: trade_test.sh MKDATA SORVO TRADE_SAVES}
SORVO=${2:?usage: trade_test.sh MKDATA SORVO TRADE_SAVES}
SAVES=${3:?usage: trade_test.sh MKDATA SORVO TRADE_SAVES}

source "$(dirname "$0")/../real_window.sh"
require_tools xvfb-run xdotool

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kz_trade.XXXXXX")
[ -n "${KZ_E2E_KEEP:-}" ] || trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

# Two sample folders: 甲 with a sword, a necklace and a ring; 乙 with a helmet, a ring and
# a bracelet.
for side in A B; do
    "$MKDATA" "$WORK/$side" || fail "mkdata"
    cp "$SORVO" "$WORK/$side/SORVO.DLL"
    rm -f "$WORK/$side/Save/"*.kzs  # each hero list holds its trading hero alone
    mkdir -p "$WORK/$side/run" && chmod 700 "$WORK/$side/run"
done
"$SAVES" make "$WORK/A" 甲 铁剑 金项链 铁戒指 || fail "hero 甲"
"$SAVES" make "$WORK/B" 乙 青铜头盔 金戒指 铁手镯 || fail "hero 乙"
"$SAVES" dump "$WORK/A" 甲 >"$WORK/A.before"
"$SAVES" dump "$WORK/B" 乙 >"$WORK/B.before"
# A port nobody listens on, handed to both games through their port setting.
PORT=$("$SAVES" port) || fail "no free port"

cat >"$WORK/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
WORK=$1
PORT=$2
export SDL_AUDIODRIVER=dummy KZVELDEN_TRADE_PORT=$PORT
scale=${KZ_E2E_SCALE:-1}
pause() { sleep "$(awk -v s="$1" -v k="$scale" 'BEGIN { print s * k }')"; }
shot() { [ -n "${KZ_E2E_SHOTS:-}" ] && import -window root "$KZ_E2E_SHOTS/$1.png"; true; }

start() {  # start SIDE: the game of a side, in its folder with its lock folder
    (cd "$WORK/$1" && XDG_RUNTIME_DIR="$WORK/$1/run" exec ./SORVO.DLL >program.log 2>&1) &
    echo $!
}
# window PID TITLE X Y: the window of that game with that title, moved to X, Y.
window() {
    local w=""
    for _ in $(seq 1 $((100 * scale))); do
        w=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1)
        [ -n "$w" ] && break
        sleep 0.1
    done
    [ -n "$w" ] || { echo "no window '$2' of $1" >&2; return 1; }
    xdotool windowmove "$w" "$3" "$4"
    pause 0.3
    echo "$w"
}
click() { xdotool windowfocus "$1"; xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; pause 0.5; }
key() { local w=$1; shift; xdotool windowfocus "$w"; xdotool key "$@"; pause 0.4; }  # as a real keyboard
press() { xdotool windowfocus "$1"; xdotool keydown --window "$1" "$2"; pause 0.3; xdotool keyup --window "$1" "$2"; pause 0.5; }
type_in() { xdotool windowfocus "$1"; xdotool type --window "$1" --delay 80 "$2"; pause 0.5; }

a=$(start A)
b=$(start B)
wa=$(window "$a" "^KZVelden" 0 0) || exit 1
wb=$(window "$b" "^KZVelden" 840 0) || exit 1
pause 1
for w in "$wa" "$wb"; do press "$w" Return; press "$w" Return; done  # the splash pictures
pause 2
shot title

# 乙 joins before 甲 hosts: its first tries are refused, then it connects.
click "$wb" 250 144          # 乙's entry
click "$wb" 397 287          # 江湖买卖
click "$wb" 424 195          # 加入交易主机
type_in "$wb" "127.0.0.2"
click "$wb" 302 271          # 开始
tb=$(window "$b" "^Velden" 840 480) || exit 1
pause 3
click "$wa" 250 144          # 甲's entry
click "$wa" 397 287          # 江湖买卖
shot setup
click "$wa" 302 271          # 开始: host
ta=$(window "$a" "^Velden" 0 480) || exit 1
pause 5                      # the next connect tick and the greetings
shot linked

click "$ta" 176 368          # chat both ways: 甲 types into his chat line
type_in "$ta" "你好"
key "$ta" Return
click "$tb" 468 262          # 乙's quick phrase 朋友你好
pause 1
click "$ta" 443 28           # 甲 offers the sword (bag slot 21)
click "$tb" 443 28           # 乙 offers the helmet (21) and the ring (22)
click "$tb" 477 28
pause 1.5
click "$tb" 89 163           # 乙 takes the ring back (his offer slot 2)
pause 2
shot offers
click "$ta" 354 192          # 甲 confirms
pause 2
click "$tb" 354 192          # 乙 confirms: both complete
pause 3
shot traded
click "$ta" 575 368          # 甲 ends the trade: 乙 is told
pause 2
shot closed
key "$tb" Return             # 乙's box: the peer has left
pause 1
shot back
for p in "$a" "$b"; do kill -0 "$p" || { echo "a game ended early"; exit 1; }; done
for p in "$a" "$b"; do kill "$p"; done
wait
DRIVE
chmod +x "$WORK/drive.sh"

xvfb-run -a -s "-screen 0 1600x1000x24" "$WORK/drive.sh" "$WORK" "$PORT" || fail "the drive failed"

"$SAVES" dump "$WORK/A" 甲 >"$WORK/A.after" || fail "甲's save cannot be read"
"$SAVES" dump "$WORK/B" 乙 >"$WORK/B.after" || fail "乙's save cannot be read"
# A slot's line as it was before the trade.
before() { grep "^$2 " "$WORK/$1.before" | cut -d' ' -f2-; }
# expect SIDE SLOT=FROM:SLOT...: each named slot of SIDE's save now holds what slot SLOT of
# FROM's save held before the trade (nothing for "SLOT="); every other slot is as it was.
expect() {
    local side=$1
    shift
    local expected=""
    local changed=" "
    for change in "$@"; do
        local slot=${change%%=*} from=${change#*=}
        changed+="$slot "
        [ -n "$from" ] && expected+="$slot $(before "${from%%:*}" "${from#*:}")"$'\n'
    done
    while read -r slot rest; do
        [[ "$changed" == *" $slot "* ]] || expected+="$slot $rest"$'\n'
    done <"$WORK/$side.before"
    diff <(printf "%s" "$expected" | sort -n) <(sort -n "$WORK/$side.after") ||
        fail "$side's save after the trade"
}
# 甲: the sword (21) went to 乙, the helmet of 乙's slot 21 came into the first empty slot.
expect A "21=B:21"
# 乙: the ring came back into slot 21 (the first empty one), the sword into 22.
expect B "21=B:22" "22=A:21"
count() { cat "$WORK/A.after" "$WORK/B.after" | cut -d' ' -f2- | grep -c "$1"; }
for item in 铁剑 青铜头盔 金戒指; do
    [ "$(count "$item")" = 1 ] || fail "$item is in the two saves $(count "$item") times"
done
echo "PASS: joined before the host, greeted, chatted, offered, withdrew, confirmed, traded, closed"
