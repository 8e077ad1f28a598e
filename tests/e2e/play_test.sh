#!/usr/bin/env bash
# End-to-end play: a sample game folder, the real game window under Xvfb driven by xdotool
# from the title screen into the world and out again.
#   play_test.sh MKDATA GAME FILE CAPTION [LAUNCHER]
# GAME is installed into the folder as FILE ("SORVO.DLL" or "KELM.DLL") and its window is
# found by CAPTION. With LAUNCHER the game is started from it: its option for the game's
# mode is chosen and its start button clicked.
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -u

usage="usage: play_test.sh MKDATA GAME FILE CAPTION [LAUNCHER]"
MKDATA=${1:?$usage}
GAME_PROGRAM=${2:?$usage}
FILE=${3:?$usage}
CAPTION=${4:?$usage}
LAUNCHER=${5:-}

source "$(dirname "$0")/../real_window.sh"
require_tools xvfb-run xdotool sqlite3

GAME=$(mktemp -d "${TMPDIR:-/tmp}/kz_e2e.XXXXXX")
[ -n "${KZ_E2E_KEEP:-}" ] || trap 'rm -rf "$GAME"' EXIT
"$MKDATA" "$GAME" || { echo "FAIL: mkdata"; exit 1; }
cp "$GAME_PROGRAM" "$GAME/$FILE"
[ -z "$LAUNCHER" ] || cp "$LAUNCHER" "$GAME/KZVelden"
rm -f "$GAME/ESC.CFG"

# The drive, run inside the X server.
cat >"$GAME/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
cd "$1"
FILE=$2
CAPTION=$3
export SDL_AUDIODRIVER=dummy
# A lock folder of its own: a game running elsewhere on the machine must not make this
# one end as a second instance.
mkdir -p run && chmod 700 run
export XDG_RUNTIME_DIR="$PWD/run"
# KZ_E2E_SCALE stretches every pause for slow builds (the sanitizer build runs it with 4).
scale=${KZ_E2E_SCALE:-1}
pause() { sleep "$(awk -v s="$1" -v k="$scale" 'BEGIN { print s * k }')"; }
# Waits up to 10 s (times the scale) for a file to appear.
wait_for() {
    for _ in $(seq 1 $((100 * scale))); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# Waits up to 10 s (times the scale) for a window whose title holds $1; its id in $wid.
find_window() {
    wid=""
    for _ in $(seq 1 $((100 * scale))); do
        wid=$(xdotool search --name "$1" 2>/dev/null | head -1)
        [ -n "$wid" ] && return 0
        sleep 0.1
    done
    return 1
}
if [ -x ./KZVelden ]; then
    # The launcher: the Kelm option (O1) or the Sorvo one (O2), then 开始游戏; it starts the
    # game and ends.
    ./KZVelden >launcher.log 2>&1 &
    launcher=$!
    find_window "KZVelden" || { echo "no launcher window"; kill "$launcher"; exit 1; }
    xdotool windowfocus "$wid"
    if [ "$FILE" = KELM.DLL ]; then option_y=110; else option_y=190; fi
    xdotool mousemove --window "$wid" 70 "$option_y" click 1
    pause 0.5
    xdotool mousemove --window "$wid" 245 286 click 1
    for _ in $(seq 1 $((100 * scale))); do
        kill -0 "$launcher" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$launcher" 2>/dev/null && { echo "the launcher did not end"; kill "$launcher"; exit 1; }
    find_window "$CAPTION" || { echo "the launcher started no game"; exit 1; }
    pid=$(xdotool getwindowpid "$wid")
    [ -n "$pid" ] || { echo "no process for the game window"; exit 1; }
    cp Mode.dat launched-mode.txt
else
    ./"$FILE" >program.log 2>&1 &
    pid=$!
    find_window "$CAPTION" || { echo "no game window"; kill "$pid"; exit 1; }
fi
xdotool windowfocus "$wid"
# Waits for the game to end; true when it has.
game_ended() {
    for _ in $(seq 1 $((100 * scale))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"; pause 0.4; }
hold() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1; pause "$3"; xdotool mouseup 1; pause 0.3; }
key() { xdotool key --window "$wid" "$@"; pause 0.4; }
# The full-view pictures read the key state, so their key is held a moment.
press() { xdotool keydown --window "$wid" "$1"; pause 0.3; xdotool keyup --window "$wid" "$1"; pause 0.5; }
# KZ_E2E_SHOTS=DIR keeps screenshots of the steps (needs imagemagick).
shot() { [ -n "${KZ_E2E_SHOTS:-}" ] && import -window root "$KZ_E2E_SHOTS/$1.png"; true; }

# The two splash pictures; the Kelm ones fade in and out first.
if [ "$FILE" = KELM.DLL ]; then splash=3; else splash=1; fi
pause "$splash"
press Return
pause "$splash"
press Return
pause 2
click 300 250                  # the name box
xdotool type --delay 80 "张三"
pause 0.8
click 423 250                  # the profession list, then 战士
click 400 268
shot create
click 477 250                  # 登记
pause 1.5
wait_for Save/张三.kzs || { echo "no save after creation"; kill "$pid"; exit 1; }
click 250 145                  # the hero's entry
click 234 288                  # 故事继续
pause 1
click 350 204                  # normal difficulty
pause 3
press Return                   # the intro picture
pause 1.5
click 217 150                  # the village head: his dialogue opens
pause 1
shot talk
click 235 161                  # 我愿意: three potions into the bag
pause 1
click 235 161                  # 出发
pause 0.5
key i                          # the bag
click 522 232                  # take the first potion (bag slot 21) ...
click 133 426                  # ... and put it on the belt (slot 11)
shot belt
key 1                          # the belt key uses the bag's potion of that kind first
click 703 68                   # the tab that shows the attribute page
click 636 74                   # the level point into attack
shot attributes
click 703 155                  # the tab that shows the skills page
click 536 381                  # 雷电术: learn it?
click 575 356                  # 是
click 536 381 3                # the hot-key chooser
click 522 254                  # F1
shot skills
click 703 191                  # the side panel's close button
key F1                         # 雷电术 becomes the current skill
click 360 3                    # the top strip enables the command box
key Home
xdotool type --delay 30 "#give 祝福油 1"
key Return
key Home
key i                          # the bag again: the skills page was closed with the panel
click 522 232 3                # a right click uses the oil, which saves the game
pause 1
key i
click 216 368                  # the druggist
click 240 161                  # 买药
click 100 224                  # the first ware, 金创药小 ...
click 259 284                  # ... bought (购买) into the first free bag slot, 21
shot shop
click 470 64                   # 关闭
key Home
xdotool type --delay 30 "#MOVE ME01 19 14"
key Return
key Home
click 360 336                  # the banker, three cells below
click 522 232                  # take the new potion ...
click 259 264                  # ... and store it (存储道具)
shot bank
click 470 64                   # 关闭
click 200 60                   # somewhere on the view
hold 560 240 1.5               # walk east along the road
key Home
xdotool type --delay 30 "#move 0102 8 27"
key Return
key Home
pause 1.5
hold 360 304 4                 # at the monsters below: walk up and strike
click 360 304 3                # and cast the current skill at them
pause 1
shot fight
key Home
xdotool type --delay 30 "#CHANGE HP = 0"
key Return
key Home
pause 1.5
shot dead
click 300 336                  # 回到城镇: revived at the return point in the village
pause 1
key p                          # the system menu
shot menu
click 377 159                  # 游戏存档
pause 1
key F9
pause 1
key Return                     # the screenshot's message
kill -0 "$pid" || { echo "the game ended early"; exit 1; }
key F12
pause 0.5
key Return                     # OK: quit
if ! game_ended; then
    echo "the game did not end"
    kill "$pid"
    exit 1
fi
if [ -n "${launcher:-}" ]; then
    echo "exit code 0" >exit.txt   # not our child: it ended, its code is not ours to read
else
    wait "$pid"
    echo "exit code $?" >exit.txt
fi
DRIVE
chmod +x "$GAME/drive.sh"

xvfb-run -a -s "-screen 0 1024x768x24" "$GAME/drive.sh" "$GAME" "$FILE" "$CAPTION"
status=$?
cat "$GAME/program.log" 2>/dev/null | grep -v "^ALSA" | tail -20
[ $status -eq 0 ] || { echo "FAIL: the drive failed"; exit 1; }

fail() { echo "FAIL: $1"; exit 1; }
[ "$(cat "$GAME/exit.txt")" = "exit code 0" ] || fail "the game ended with $(cat "$GAME/exit.txt")"

# The save: the 20-byte header (1..20), then the database.
save="$GAME/Save/张三.kzs"
[ -f "$save" ] || fail "no save file"
header=$(od -An -tu1 -N20 "$save" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$header" = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20" ] || fail "save header: $header"
[ "$(dd if="$save" bs=1 skip=20 count=15 2>/dev/null)" = "SQLite format 3" ] || fail "save body"
grep -q "战士" "$save" || fail "the save does not hold the profession"
if [ -n "$LAUNCHER" ]; then
    want='"0"'
    [ "$FILE" = KELM.DLL ] && want='"1"'
    [ "$(head -c 3 "$GAME/launched-mode.txt")" = "$want" ] || fail "the launcher wrote no $want"
fi
# What the side panel did, as saved by the oil (and by any level-up in the fight since).
db="$GAME/save.db"
tail -c +21 "$save" >"$db"
query() { sqlite3 "$db" "$1"; }
[ "$(query "SELECT M11 FROM Save1")" = "F11" ] || fail "雷电术 is not learned on F1: $(query "SELECT M11 FROM Save1")"
[ "$(query "SELECT DcMax, Heavy, SpPoint = Level - 1 FROM Save1")" = "4|36|1" ] ||
    fail "the level and skill points: $(query "SELECT DcMax, Heavy, SpPoint, Level FROM Save1")"
[ "$(query "SELECT Name FROM Save2 WHERE No = 11")" = "金创药小" ] || fail "no potion on the belt"
[ "$(query "SELECT COUNT(*) FROM Save2 WHERE Name = '祝福油'")" = "0" ] || fail "the oil was not used"
# The shop's potion in the bank, and the last save made from the system menu in the village,
# where the hero was revived.
[ "$(query "SELECT Name FROM Save2 WHERE No = 61")" = "金创药小" ] || fail "no potion in the bank"
[ "$(query "SELECT MainMap, SubMap, X, Y FROM Save1")" = "1|1|12|12" ] ||
    fail "not saved in the village after the revival: $(query "SELECT MainMap, SubMap, X, Y FROM Save1")"
[ "$(query "SELECT HP > 0 AND HP <= HpMax FROM Save1")" = "1" ] || fail "saved without life"

# The screenshot: one 720 by 448 bitmap with a picture in it.
shots=("$GAME"/Pic/*.bmp)
[ ${#shots[@]} -eq 1 ] && [ -f "${shots[0]}" ] || fail "no screenshot"
shot=${shots[0]}
[ "$(dd if="$shot" bs=1 count=2 2>/dev/null)" = "BM" ] || fail "screenshot is no bitmap"
size=$(od -An -tu4 -j18 -N8 "$shot" | tr -s ' ' ' ' | sed 's/^ //; s/ $//')
[ "$size" = "720 448" ] || fail "screenshot size $size"
colours=$(od -An -tx1 -v -j54 "$shot" | tr -s ' \n' '\n' | sort -u | wc -l)
[ "$colours" -gt 20 ] || fail "the screenshot is blank ($colours byte values)"
echo "PASS: $FILE${LAUNCHER:+ from the launcher}: created, continued, talked, used the belt and bag, spent a level point, learned and bound a skill, bought, banked, walked, fought, died, revived in town, saved from the menu, took $(basename "$shot"), quit"
