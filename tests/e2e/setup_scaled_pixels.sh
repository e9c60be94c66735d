#!/usr/bin/env bash
# On a screen set to twice the size the program shows its 1x image with every pixel a
# 2x2 block, the raster font included: the start window, the question box, and the window
# after the run with its closing report. Each is taken from a run at SETUP_SCALE=1 and
# one at SETUP_SCALE=2 (same archive, same answers) and compared pixel for pixel.
#   setup_scaled_pixels.sh PROGRAM
source "$(dirname "$0")/setup_lib.sh"
factor=2
run_s=15         # sixteen reports of a quarter second each, with room to spare
ICON_BLUE=0000ff # the question mark

# The checks below take the image and read the run's factor from F.
start_painted() { start_window_painted "$1" "$F"; }
box_painted() {
    local w h
    read -r w h < <(image_size "$1")
    [ "$(image_colour_count "$1" 0 0 "$w" "$h" $ICON_BLUE)" -gt 0 ]
}
run_finished() { button_enabled "$1" "$F" && image_button_focused "$1" "$F"; }
box_active() {
    [ $(($(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-fA-F]*'))) == $((box)) ]
}

# capture FACTOR: a whole run at that factor; leaves start-F.png, box-F.png, end-F.png.
capture() {
    F=$1
    rm -rf "$E2E_WORK/archive" "$E2E_WORK/originals" "$E2E_WORK/wine"
    setup_archive
    SETUP_SCALE=$F start_app "$SETUP_PROGRAM"
    MAIN=$(wait_for_window "$MAIN_CAPTION") || fail "no main window at factor $F"
    read -r _ _ cw ch < <(client_geometry "$MAIN")
    check_eq "${cw}x${ch}" "$((CLIENT_W * F))x$((CLIENT_H * F))" "client size at factor $F"
    settled_image "$MAIN" "$E2E_WORK/start-$F.png" start_painted ||
        fail "the start window was not painted at factor $F"

    click_client "$MAIN" $((START_X * F)) $((START_Y * F))
    box=$(wait_for_window "$QUESTION_CAPTION") || fail "no question box at factor $F"
    poll "$E2E_WAIT_S" box_active || fail "the question box did not get the focus at factor $F"
    settled_image "$box" "$E2E_WORK/box-$F.png" box_painted ||
        fail "the question box was not painted at factor $F"
    xdotool key Return # the box has the focus

    poll $run_s sample_all_moved || fail "the run did not finish at factor $F: $(archive_names)"
    # Where the focus goes when the box closes is the window manager's choice.
    focus_window "$MAIN"
    E2E_WAIT_S=$run_s settled_image "$MAIN" "$E2E_WORK/end-$F.png" run_finished ||
        fail "Ende was not enabled with the focus at factor $F"
    click_client "$MAIN" $((START_X * F)) $((START_Y * F))
    wait_for_exit
    check_eq "$APP_STATUS" 0 "exit status at factor $F after pressing Ende"
}

capture 1
capture $factor
keep_artefact "$E2E_WORK/end-$factor.png" setup_scaled_end.png
for image in start box end; do
    expect_enlarged "$E2E_WORK/$image-1.png" $factor "$E2E_WORK/$image-$factor.png" "$image"
done
