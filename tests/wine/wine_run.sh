#!/usr/bin/env bash
# A whole run of the sample archive under wine: Start, the system's question box (owned by
# the application window) answered Yes with Return, every folder and file on the prefix's
# drive C: (the umlaut name included), a full bar, the main window active again, and Enter
# on "Ende" ending with exit status 0.
#   wine_run.sh BUILD_APP_FOLDER
source "$(dirname "$0")/wine_lib.sh" "$1"
run_s=20

setup_archive
start_setup
click_client "$MAIN" $START_X $START_Y
answer_question Return

poll $run_s sample_all_moved || fail "the files were not all moved: $(archive_names)"
pass "all files moved"

done_shot=$E2E_WORK/done.png
bar_full() {
    screenshot "$done_shot"
    [ "$(client_pixel "$done_shot" $((FILL_X + 1)) $((FILL_Y + 1)))" == $BAR ] &&
        [ "$(client_pixel "$done_shot" $((FILL_X + FILL_W - 1)) $((FILL_Y + FILL_H - 1)))" == $BAR ] &&
        button_focused "$done_shot"
}
poll "$E2E_WAIT_S" bar_full || fail "after the run the bar is not full or Ende has no focus"
pass "the bar is full and Ende has the focus"

# The window the user pressed Start in is active again after the box, so Enter reaches it.
main_active() {
    [ $(($(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-fA-F]*'))) == $((MAIN)) ]
}
poll "$E2E_WAIT_S" main_active || fail "the main window is not active after the question"
pass "the main window is active again"
screenshot "$done_shot"
keep_artefact "$done_shot" wine_run_done.png
xdotool key Return
wait_for_exit 10
check_eq "$APP_STATUS" 0 "exit status after Enter on Ende"
expect_sample_installed
check_eq "$(archive_names)" "FILE.dll InstDir.inf InstFile.inf Setup.exe" "left in the archive folder"
