#!/usr/bin/env bash
# A drive of the skills in the real game window under Xvfb, for a person to look at: each
# sample hero of the sample folder walks into the woods, casts his skills on the monsters
# (the Taoist summons his spirit) and screenshots are taken while they act.
#   skills_drive.sh GAME_FOLDER SHOTS_FOLDER [warrior|taoist|mage|all] [SORVO.DLL|KELM.DLL]
# GAME_FOLDER is a sample folder with the games installed (mkdata, then cmake --install).
set -u
GAME=${1:?usage: skills_drive.sh GAME_FOLDER SHOTS_FOLDER}
SHOTS=${2:?usage: skills_drive.sh GAME_FOLDER SHOTS_FOLDER}
GAME=$(cd "$GAME" && pwd)
mkdir -p "$SHOTS"
SHOTS=$(cd "$SHOTS" && pwd)

cat >"$GAME/skills_drive_inner.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
cd "$1"
SHOTS=$2
FILE=$4
# The Kelm splash pictures fade in and out before they wait.
if [ "$FILE" = KELM.DLL ]; then splash=2.5; else splash=0; fi
export SDL_AUDIODRIVER=dummy
mkdir -p run && chmod 700 run
export XDG_RUNTIME_DIR="$PWD/run"
shot() { import -window root "$SHOTS/$1.png"; }
play() {  # play ROW NAME STEPS...
    local row=$1 name=$2
    shift 2
    ./"$FILE" >"$SHOTS/$name.log" 2>&1 &
    local pid=$!
    local wid=""
    for _ in $(seq 1 100); do
        wid=$(xdotool search --name "KZVelden ${FILE%.DLL}" 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "no game window"; kill "$pid"; return 1; }
    xdotool windowfocus "$wid"
    W=$wid
    sleep "$splash"; press Return; sleep "$splash"; press Return; sleep 2
    click 250 $((145 + 15 * row)); click 234 288; sleep 1
    click 350 204; sleep 3
    press Return; sleep 1.5
    click 360 3; key Home; xdotool type --delay 30 "#move 0102 12 28"; key Return; key Home; sleep 1.5
    "$@"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
click() { xdotool mousemove --window "$W" "$1" "$2" click "${3:-1}"; sleep 0.4; }
key() { xdotool key --window "$W" "$@"; sleep 0.4; }
press() { xdotool keydown --window "$W" "$1"; sleep 0.3; xdotool keyup --window "$W" "$1"; sleep 0.5; }
# Holds a mouse button on a view point for a moment: a cast (3) or a swing (1).
hold() { xdotool mousemove --window "$W" "$1" "$2" mousedown "$3"; sleep "$4"; xdotool mouseup "$3"; }
cast() { hold "$1" "$2" 3 0.25; sleep "$3"; }

warrior() {
    # Strikes in place to his right (Shift held), where the monsters come to meet him.
    sleep 2
    press F1                           # 震气斩 on
    xdotool keydown --window "$W" shift
    hold 408 240 1 1.2; shot warrior_zhenqi
    hold 408 240 1 2; shot warrior_swings
    press F1                           # off: 斩空 and 火龙剑法 come by themselves
    for n in 1 2 3 4 5 6; do hold 408 240 1 0.9; shot "warrior_zhankong$n"; done
    xdotool keyup --window "$W" shift
    sleep 1; shot warrior_after
    press F2; cast 408 240 0.35; shot warrior_corpse
}
taoist() {
    press F1; cast 400 240 0.2; shot taoist_shield; sleep 1.4
    press F2; cast 400 240 0.3; shot taoist_heal; sleep 1.4
    press F3; sleep 2.5; shot taoist_spirit
    press F4; cast 400 240 1.5; shot taoist_storm
    sleep 4; shot taoist_storm_later
}
mage() {
    press F1; cast 312 304 0.45; shot mage_bolt; sleep 1.2
    press F2; cast 312 304 0.35; shot mage_rock; sleep 1.2
    press F3; cast 312 304 0.35; shot mage_whirl; sleep 1.2
    press F4; cast 312 304 0.5; shot mage_windrun; sleep 1.2
    press F5; cast 312 304 0.6; shot mage_fire; sleep 1.2
    shot mage_after
}
case "${3:-all}" in
    warrior|all) play 0 warrior warrior ;;&
    taoist|all) play 1 taoist taoist ;;&
    mage|all) play 2 mage mage ;;
esac
DRIVE
chmod +x "$GAME/skills_drive_inner.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$GAME/skills_drive_inner.sh" "$GAME" "$SHOTS" "${3:-all}" \
    "${4:-SORVO.DLL}"
rm -f "$GAME/skills_drive_inner.sh"
