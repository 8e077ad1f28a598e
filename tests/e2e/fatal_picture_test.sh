#!/usr/bin/env bash
# The real game programs end with a failing exit status after a picture they cannot go on
# without: Kelm with the game pack of its splash missing, Sorvo with a game pack whose
# pictures are no pictures. Each shows its message in its window; Return answers it and the
# program must then exit with status 1, having said on stderr what failed.
#   fatal_picture_test.sh MKDATA SORVO KELM
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -u

usage="usage: fatal_picture_test.sh MKDATA SORVO KELM"
MKDATA=${1:?$usage}
SORVO=${2:?$usage}
KELM=${3:?$usage}

LIB=$(realpath "$(dirname "$0")/../real_window.sh")
source "$LIB"
require_tools xvfb-run xdotool

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kz_fatal.XXXXXX")
[ -n "${KZ_E2E_KEEP:-}" ] || trap 'rm -rf "$WORK"' EXIT
"$MKDATA" "$WORK/sample" >/dev/null || { echo "FAIL: mkdata"; exit 1; }
pack=$(cd "$WORK/sample" && find . -ipath './date/game.dat' | head -1)
[ -n "$pack" ] || { echo "FAIL: the sample has no game pack"; exit 1; }

cp -r "$WORK/sample" "$WORK/kelm"
cp "$KELM" "$WORK/kelm/KELM.DLL"
rm "$WORK/kelm/$pack"
cp -r "$WORK/sample" "$WORK/sorvo"
cp "$SORVO" "$WORK/sorvo/SORVO.DLL"
size=$(stat -c %s "$WORK/sorvo/$pack")
head -c "$size" /dev/zero | tr '\0' 'x' >"$WORK/sorvo/$pack"

# One program in its folder: its window, Return for the message, then its exit status.
cat >"$WORK/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
source "$1"
cd "$2"
FILE=$3
CAPTION=$4
quiet_own_session
scale=${KZ_E2E_SCALE:-1}
./"$FILE" >program.log 2>&1 &
pid=$!
find_window "$CAPTION" || { echo "no window"; kill "$pid"; exit 2; }
# The message box comes up at once; Return answers it.
for _ in $(seq 1 $((20 * scale))); do
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
    xdotool windowfocus "$wid" 2>/dev/null
    xdotool key --window "$wid" Return 2>/dev/null
done
for _ in $(seq 1 $((100 * scale))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end"
    kill "$pid"
    exit 2
fi
wait "$pid"
echo "exit status $?"
DRIVE
chmod +x "$WORK/drive.sh"

failed=0
check() {
    local name=$1 folder=$2 file=$3 caption=$4 said=$5
    local out
    out=$(xvfb-run -a -s "-screen 0 1024x768x24" "$WORK/drive.sh" "$LIB" "$folder" "$file" \
        "$caption")
    if [ "$out" != "exit status 1" ]; then
        echo "FAIL: $name: $out"
        failed=1
    elif ! grep -q "$said" "$folder/program.log"; then
        echo "FAIL: $name did not say \"$said\":"
        cat "$folder/program.log"
        failed=1
    else
        echo "ok: $name ends with status 1: $(grep "$said" "$folder/program.log" | head -1)"
    fi
}
check "Kelm with its game pack missing" "$WORK/kelm" KELM.DLL "KZVelden KELM" \
    "picture cannot be made: .*missing.*game.dat"
check "Sorvo with its game pack broken" "$WORK/sorvo" SORVO.DLL "KZVelden SORVO" \
    "picture conversion failed: date.game 5"
exit "$failed"
