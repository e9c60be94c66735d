#!/usr/bin/env bash
# Forced to a factor (SETUP_SCALE), the backend shows the probe's 1x scene with every
# pixel an N x N block, centred by its enlarged size; the library sees the screen and the
# pointer in 1x pixels (every screen pixel of a block is that block's 1x pixel); drawing
# at once reaches the screen enlarged before the flush returns.
#   probe_scaled.sh PROBE FACTOR
source "$(dirname "$0")/lib.sh"
probe=$1
factor=$2
caption="Skalierungsprobe"
background=c0c0c0
red=ff0000
cyan=00ffff

# scene_painted FILE: the red rectangle's corner is in place at the run's factor F.
scene_painted() {
    [ "$(image_colour_count "$1" $((10 * F)) $((10 * F)) 1 1 $red)" == 1 ]
}

read -r sw sh < <(screen_size)
F=1
SETUP_SCALE=1 start_app "$probe" --caption "$caption"
w=$(wait_for_window "$caption")
settled_image "$w" "$E2E_WORK/one.png" scene_painted || fail "no 1x scene"
close_window "$w"
wait_for_exit

F=$factor
SETUP_SCALE=$factor start_app "$probe" --caption "$caption"
w=$(wait_for_window "$caption")
wait_for_line "^screen "
check_eq "$(sed -n 's/^screen //p' "$APP_LOG")" "$((sw / factor))x$((sh / factor))" \
    "the screen in 1x pixels"
read -r _ _ cw ch < <(client_geometry "$w")
check_eq "${cw}x${ch}" "$((400 * factor))x$((200 * factor))" "client size"
read -r fx fy fw fh < <(frame_geometry "$w")
check_eq "$fx $fy" "$(((sw - fw) / 2)) $(((sh - fh) / 2))" "frame ${fw}x${fh} on ${sw}x${sh} at"
settled_image "$w" "$E2E_WORK/big.png" scene_painted || fail "no enlarged scene"
expect_enlarged "$E2E_WORK/one.png" "$factor" "$E2E_WORK/big.png" "the probe's scene"

focus_window "$w"
wait_for_line "^main activate 1"
# Screen point in the client, the 1x point the library gets.
while read -r x y expected; do
    click_client "$w" "$x" "$y"
    wait_for_line "^main down $expected left\$"
    wait_for_line "^main up $expected left\$"
    pass "click at ($x,$y) -> $expected"
done <<EOF_TABLE
$((30 * factor)) $((40 * factor)) 30 40
$((31 * factor - 1)) $((51 * factor - 1)) 30 50
0 0 0 0
$((400 * factor - 1)) $((200 * factor - 1)) 399 199
EOF_TABLE

# The rectangle drawn at once: (10,120) to (110,160) at 1x, right and bottom left out.
xdotool key d
wait_for_line "^main drawn-at-once"
during=$E2E_WORK/during.png
client_image "$w" "$during"
if grep -q "^main awake" "$APP_LOG"; then
    fail "the probe woke before the screenshot was taken; the test proves nothing"
fi
while read -r x y colour what; do
    check_eq "$(image_colour_count "$during" "$x" "$y" 1 1 "$colour")" 1 "$what at ($x,$y)"
done <<EOF_TABLE
$((10 * factor)) $((120 * factor)) $cyan drawn at once, top-left
$((110 * factor - 1)) $((160 * factor - 1)) $cyan drawn at once, bottom-right
$((110 * factor)) $((160 * factor - 1)) $background right of it
$((110 * factor - 1)) $((160 * factor)) $background below it
$((10 * factor - 1)) $((120 * factor)) $background left of it
EOF_TABLE

wait_for_line "^main awake"
close_window "$w"
wait_for_exit
check_eq "$APP_STATUS" 0 "exit status"
