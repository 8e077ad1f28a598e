#!/usr/bin/env bash
# The road of the sample game, end to end in the real window under Xvfb, with a fixed seed:
# a new 战士 takes the village head's potions, buys one at the druggist, puts it on his belt,
# learns 雷电术, rides to the woods with the carrier and fights up a level there as a player
# does (road_eye reads the screen: the HP bars over the monsters, his own HP bar), drinking
# and casting; then, with the command box's help to save time, he is made strong, defeats
# 金魔 and 牛魔王, picks up the stone, gives it to the tomb keeper and sees the ending; the
# game is started again and he goes on at the difficulty the ending unlocked. The save file
# is checked after each of these steps.
#   road_test.sh MKDATA GAME FILE CAPTION ROAD_EYE
# GAME is installed into the folder as FILE ("SORVO.DLL" or "KELM.DLL") and its window is
# found by CAPTION. KZ_E2E_SHOTS=DIR keeps the screenshots of every step in DIR. Exits 77
# (skipped) when xvfb-run, xdotool, ImageMagick's import or sqlite3 is missing.
set -u

usage="usage: road_test.sh MKDATA GAME FILE CAPTION ROAD_EYE"
MKDATA=$(realpath "${1:?$usage}")
BINARY=$(realpath "${2:?$usage}")
name=${3:?$usage}
title=${4:?$usage}
EYE=$(realpath "${5:?$usage}")

source "$(dirname "$0")/../real_window.sh"
require_tools xvfb-run xdotool import sqlite3

# The drive of one program, run inside the X server: drive.sh GAME PROGRAM TITLE EYE PHASE.
# Phase "road" plays from the new hero to the ending; phase "again" continues him at the
# unlocked difficulty.
DRIVE=$(cat <<'DRIVE'
#!/usr/bin/env bash
set -u
cd "$1"
program=$2 title=$3 eye=$4 phase=$5
export SDL_AUDIODRIVER=dummy KZ_RANDOM_SEED=20
mkdir -p run && chmod 700 run
export XDG_RUNTIME_DIR="$PWD/run"
scale=${KZ_E2E_SCALE:-1}
pause() { sleep "$(awk -v s="$1" -v k="$scale" 'BEGIN { print s * k }')"; }
# A failure keeps a picture of what the window showed.
fail() { echo "FAIL ($phase): $1"; shot failed; kill "$pid" 2>/dev/null; exit 1; }
# The drive's own choices (when to cast) are fixed too.
RANDOM=20
"./$program" >>program.log 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 $((100 * scale))); do
    wid=$(xdotool search --name "$title" 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || fail "no game window"
xdotool windowfocus "$wid"
click() { xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"; pause 0.4; }
hold() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1; sleep "$3"; xdotool mouseup 1; }
# A cast: the right button held long enough for the hero's step to see it.
cast() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 3; sleep 0.3; xdotool mouseup 3; pause 0.5; }
key() { xdotool key --window "$wid" "$@"; pause 0.4; }
press() { xdotool keydown --window "$wid" "$1"; pause 0.3; xdotool keyup --window "$wid" "$1"; pause 0.5; }
shots=${KZ_E2E_SHOTS:-}
shot() { [ -n "$shots" ] && import -window root "$shots/$phase-$1.png"; true; }
# What the window shows, for the player's eyes.
look() { import -window "$wid" -depth 8 ppm:look.ppm 2>/dev/null; }
# The command box: the top strip enables it, Home shows it, Enter runs the line.
command() {
    click 360 3
    key Home
    xdotool type --window "$wid" --delay 20 "$1"
    key Return
    key Home
}
# Whether the window's pixel (X, Y) shows the colour "R G B" now.
shows() { look; [ "$("$eye" pixel look.ppm "$1" "$2")" = "$3" ]; }
# The screens the road passes, each by a pixel of its own (every build draws them alike):
# the hero list's white box, the difficulty panel's wood, the village square's flagstones
# north of a hero who stands on his starting cell.
roster="349 171 250 246 232" difficulty="349 171 84 57 32" village="349 171 103 103 110"
# Waits up to SECONDS (times the scale) for the screen, or presses KEY until it shows: the
# splash pictures and the intro wait for a key.
wait_screen() {
    local x=$1 y=$2 colour="$3 $4 $5" seconds=$6 key=${7:-}
    local end=$((SECONDS + seconds * scale))
    until shows "$x" "$y" "$colour"; do
        [ $SECONDS -lt $end ] || return 1
        kill -0 "$pid" 2>/dev/null || fail "the game ended"
        if [ -n "$key" ]; then press "$key"; else sleep 0.2; fi
    done
}
# Waits up to SECONDS (times the scale) until the save's answer to `query` is `want`.
wait_save() {
    local end=$(($3 * scale + SECONDS))
    until [ "$(query "$1" 2>/dev/null)" = "$2" ]; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}
# The save's database, read after the 20-byte header.
query() { tail -c +21 "Save/张勇.kzs" >save.db && sqlite3 save.db "$1"; }
# Whether the side panel is open, by the colour of its wood beside the view's right edge.
panel_open() { look; [ "$("$eye" pixel look.ppm 715 350)" = "69 46 26" ]; }
bag_open() { panel_open || key i; }
bag_closed() { panel_open && key i; true; }
# The view cell (column row) to a pixel in its middle.
at() { echo $(($1 * 48 + 24)) $(($2 * 32 + 16)); }
# One look and one action of the fight: strike the nearest monster (holding the button on
# it walks up to it and swings), cast at it now and then, drink when low, or else walk on.
fight_round() {
    look
    local hp cell
    hp=$("$eye" hp look.ppm)
    if [ -n "$hp" ] && [ "$hp" -lt 45 ]; then key 1; fi
    cell=$("$eye" monster look.ppm)
    if [ -n "$cell" ]; then
        read -r x y <<<"$(at $cell)"
        if [ $((RANDOM % 5)) -eq 0 ]; then
            cast "$x" "$y"
        else
            hold "$x" "$y" 0.8
        fi
    else
        hold "$@"
    fi
}
# Fights until the save says `query` is `want`, or the time is up.
fight_until() {
    local sql=$1 want=$2 seconds=$3 wx=$4 wy=$5
    local end=$((SECONDS + seconds * scale))
    while [ $SECONDS -lt $end ]; do
        kill -0 "$pid" 2>/dev/null || fail "the game ended in the fight"
        fight_round "$wx" "$wy" 0.8
        [ "$(query "$sql" 2>/dev/null)" = "$want" ] && return 0
    done
    return 1
}
quit() {
    key F12
    pause 0.5
    key Return
    for _ in $(seq 1 $((100 * scale))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the game did not end"
    wait "$pid"
}

# The two splash pictures (Kelm's fade in and out) give way to the hero list.
wait_screen $roster 60 Return || fail "no hero list after the splash pictures"
if [ "$phase" = road ]; then
    click 300 250              # the name box
    xdotool type --window "$wid" --delay 80 "张勇"
    pause 0.8
    click 423 250              # the profession list, then 战士
    click 400 268
    click 477 250              # 登记
    wait_save "SELECT ZhiYe, Level, Money FROM Save1" "战士|1|50" 10 || fail "the new hero's save"
    shot created
fi
click 250 145                  # his entry, the first of the list
click 234 288                  # 故事继续
wait_screen $difficulty 10 || fail "no difficulty panel"
shot difficulty
if [ "$phase" = again ]; then
    click 350 244              # 困难难度, open since the ending
else
    click 350 204              # 普通难度
fi
# The map loads, and the intro picture of a new playthrough waits for Enter.
wait_screen $village 60 Return || fail "not in the village after the intro"
shot village

if [ "$phase" = again ]; then
    kill -0 "$pid" 2>/dev/null || fail "no game at the unlocked difficulty"
    key p                      # the system menu: 游戏存档
    click 377 159
    pause 1
    shot saved
    quit
    exit 0
fi

# The village: the head's potions, a potion bought, one on the belt, the lightning learned.
click 217 150                  # the village head
click 235 161                  # 我愿意
click 235 161                  # 出发
click 216 368                  # the druggist
click 240 161                  # 买药
click 100 224                  # 金创药小 ...
click 259 284                  # ... bought (购买)
shot shop
click 470 64                   # 关闭
bag_open
click 522 232                  # the first potion onto the belt
click 133 426
bag_closed
key o                          # the skills page: 雷电术 with the first point, on F1
click 536 381
click 575 356
click 536 381 3
click 522 254
shot skills
bag_closed
key F1
shot ready
# The carrier takes him to the woods for 10 gold.
read -r x y <<<"$(at 1 7)"
click "$x" "$y"
click 235 161
pause 2
shot woods
# The first fight: up a level in the meadow south of the road, without the command box.
fight_until "SELECT Level >= 2 FROM Save1" 1 150 360 400 || fail "no level gained in the first field"
shot level
[ "$(query "SELECT Level >= 2, M11 FROM Save1")" = "1|F11" ] || fail "the level-up's save"
# A cast at whatever is near, then the system menu's save holds the spent magic and the
# potions drunk.
read -r x y <<<"$(at 9 7)"
for _ in 1 2 3 4 5 6; do
    cast "$x" "$y"
    pause 1
    look
    [ "$("$eye" mp look.ppm)" -lt 100 ] && break
done
key p
click 377 159
pause 1
[ "$(query "SELECT Mp < MpMax FROM Save1")" = 1 ] || fail "no magic spent on the lightning"
# A potion from the belt, and the save shows one fewer.
potions="SELECT COUNT(*) FROM Save2 WHERE Name = '金创药小'"
before=$(query "$potions")
key 1
key p
click 377 159
pause 1
[ "$(query "$potions")" -lt "$before" ] || fail "no potion drunk"
shot fought

# The bosses, with the command box's help: a strong hero taken to their chambers.
for line in "#CHANGE DC = 300" "#CHANGE DCMAX = 400" "#CHANGE ACC = 30" "#CHANGE HPMAX = 9000" \
            "#CHANGE HP = 9000" "#CHANGE DF = 100" "#CHANGE DFMAX = 200"; do
    command "$line"
done
command "#MOVE 0203 30 20"
pause 2
shot lair
fight_until "SELECT Et30 FROM Save1" 1 120 552 240 || fail "金魔 was not defeated"
pause 1
shot goldking
click 470 64                   # his words: 关闭
command "#MOVE 0303 20 9"
pause 2
fight_until "SELECT Et33 FROM Save1" 1 120 360 176 || fail "牛魔王 was not defeated"
pause 1
shot bullking
click 470 64
# The stone he dropped: walk onto the jade (picking up lies on automatically).
for _ in $(seq 1 20); do
    pause 1
    look
    cell=$("$eye" item look.ppm 60 190 120)
    [ -z "$cell" ] && break
    read -r x y <<<"$(at $cell)"
    hold "$x" "$y" 0.3
done
shot stone
# Home to the tomb keeper, who ends the game; the three pictures of the ending.
command "#MOVE 0101 25 12"
pause 2
read -r x y <<<"$(at 7 5)"
click "$x" "$y"
pause 1
shot keeper
click 235 161                  # 功德圆满
# The three pictures of the ending, each until Enter; the last one ends the program. A key
# pressed while one fades in is taken by none, so Enter is pressed until the game has ended.
end=$((SECONDS + 60 * scale))
for n in $(seq 1 20); do
    pause 2
    kill -0 "$pid" 2>/dev/null || break
    shot "ending$n"
    press Return 2>/dev/null
    [ $SECONDS -lt $end ] || fail "the game did not end after the ending"
done
for _ in $(seq 1 $((100 * scale))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after the ending"
wait "$pid"
echo "ended $?" >ended.txt
DRIVE
)

fail() { echo "FAIL: $1"; exit 1; }
GAME=$(mktemp -d "${TMPDIR:-/tmp}/kz_road.XXXXXX")
[ -n "${KZ_E2E_KEEP:-}" ] || trap 'rm -rf "$GAME"' EXIT
"$MKDATA" "$GAME" || fail "mkdata"
cp "$BINARY" "$GAME/$name"
# What the player set before: sound, the HP bar over every monster, picking up by walking
# onto things, the damage numbers.
printf '1,1,0,1,1,0,0\r\n' >"$GAME/Config.cfg"
printf '"1"\r\n' >"$GAME/ESC.CFG"
printf '%s\n' "$DRIVE" >"$GAME/drive.sh"
chmod +x "$GAME/drive.sh"
shots=${KZ_E2E_SHOTS:-}
if [ -n "$shots" ]; then
    rm -rf "$shots" && mkdir -p "$shots"
fi
for phase in road again; do
    KZ_E2E_SHOTS=$shots xvfb-run -a -s "-screen 0 1024x768x24" "$GAME/drive.sh" "$GAME" "$name" \
        "$title" "$EYE" "$phase" || { tail -20 "$GAME/program.log"; fail "$name: the $phase drive"; }
done
db="$GAME/save.db"
tail -c +21 "$GAME/Save/张勇.kzs" >"$db"
q() { sqlite3 "$db" "$1"; }
# The ending cleared the story, unlocked the next difficulty and put him home; the save of
# the second start was made in the village.
[ "$(cat "$GAME/ended.txt")" = "ended 0" ] || fail "$name: the ending ended the game with $(cat "$GAME/ended.txt")"
[ "$(q "SELECT Et20, Et3, Et30, Et33 FROM Save1")" = "1|0|0|0" ] ||
    fail "$name: the story flags after the ending: $(q "SELECT Et20, Et3, Et30, Et33 FROM Save1")"
[ "$(q "SELECT GoMain, GoSub, GoX, GoY, MainMap, SubMap FROM Save1")" = "1|1|13|13|1|1" ] ||
    fail "$name: not home after the ending"
[ "$(q "SELECT COUNT(*) FROM Save2 WHERE Name = '镇墓玉石'")" = 0 ] || fail "$name: the stone stayed with him"
echo "PASS $name: new hero, potion bought and drunk, a level fought up, 雷电术 cast, 金魔 and 牛魔王 defeated, the ending seen, continued at the unlocked difficulty"
