#!/usr/bin/env bash
# A screen set to twice the size in the X resources (Xft.dpi: 192), nothing in the
# environment: the window is twice the size, centred, shows the 1x image of a plain
# screen with every pixel a 2x2 block, keeps its icon, and a click at the Start button's
# place on the enlarged window presses it; the run installs everything.
#   setup_large_screen.sh PROGRAM
source "$(dirname "$0")/setup_lib.sh"
unset SETUP_SCALE GDK_SCALE
factor=2
run_s=15 # sixteen reports of a quarter second each, with room to spare

# The start window settled, on a plain screen.
setup_archive
start_setup
settled_image "$MAIN" "$E2E_WORK/plain.png" start_window_painted || fail "no 1x image"
icon_1x=$(xprop -id "$MAIN" _NET_WM_ICON)
close_window "$MAIN"
wait_for_exit

xrdb -merge <<<"Xft.dpi: 192"
rm -rf "$E2E_WORK/archive" "$E2E_WORK/originals" "$E2E_WORK/wine"
setup_archive
start_app "$SETUP_PROGRAM"
MAIN=$(wait_for_window "$MAIN_CAPTION") || fail "no main window"
read -r _ _ cw ch < <(client_geometry "$MAIN")
check_eq "${cw}x${ch}" "$((CLIENT_W * factor))x$((CLIENT_H * factor))" "client size"
read -r sw sh < <(screen_size)
read -r fx fy fw fh < <(frame_geometry "$MAIN")
[ "$fh" -gt "$ch" ] || fail "the window has no frame"
check_eq "$fx $fy" "$(((sw - fw) / 2)) $(((sh - fh) / 2))" "frame ${fw}x${fh} on ${sw}x${sh} at"
[ "$(xprop -id "$MAIN" _NET_WM_ICON)" == "$icon_1x" ] || fail "the icon changed"
pass "the icon is the 1x window's"

big_painted() { start_window_painted "$1" $factor; }
settled_image "$MAIN" "$E2E_WORK/big.png" big_painted || fail "the enlarged window was not painted"
expect_enlarged "$E2E_WORK/plain.png" $factor "$E2E_WORK/big.png" "start window at Xft.dpi 192"
keep_artefact "$E2E_WORK/big.png" setup_large_screen.png
expect_fixed_size "$MAIN" "$cw" "$ch"

# The Start button's centre on the enlarged window.
click_client "$MAIN" $((START_X * factor)) $((START_Y * factor))
box=$(wait_for_window "$QUESTION_CAPTION") || fail "the click did not press Start"
pass "a click at the enlarged button pressed Start"
read -r _ _ bw bh < <(client_geometry "$box")
[ $((bw % factor)) == 0 ] && [ $((bh % factor)) == 0 ] || fail "question box ${bw}x${bh}"
pass "the question box is enlarged too: ${bw}x${bh}"
xdotool key Return
poll $run_s sample_all_moved || fail "the files were not all moved: $(archive_names)"
pass "all files moved"

# Ende, pressed by a click again, once the button is enabled with its black caption.
ende_enabled() { button_enabled "$1" $factor; }
E2E_WAIT_S=$run_s settled_image "$MAIN" "$E2E_WORK/done.png" ende_enabled ||
    fail "Ende was not enabled"
click_client "$MAIN" $((START_X * factor)) $((START_Y * factor))
wait_for_exit
check_eq "$APP_STATUS" 0 "exit status after a click on Ende"
expect_sample_installed
