#!/usr/bin/env bash
# Answer No with a folder that cannot be made (a file stands in its way): the error shows
# in red, the copying is abandoned, no file moves, and the program still ends with 0.
#   wine_no_failing_folder.sh BUILD_APP_FOLDER
source "$(dirname "$0")/wine_lib.sh" "$1"
error_s=12 # the folder's error and the abandon error hold five seconds each

source_dir=$E2E_WORK/source
mkdir -p "$source_dir"
printf 'C:\\Keldrano\r\nC:\\Keldrano\\blockiert\\unter\r\n' >"$source_dir/InstDir.inf"
printf 'C:\\Keldrano\\daten.txt\r\n' >"$source_dir/InstFile.inf"
printf 'Daten\n' >"$source_dir/daten.txt"

setup_archive "$source_dir"
mkdir -p "$DRIVE_C/Keldrano"
printf 'a file where a folder should go' >"$DRIVE_C/Keldrano/blockiert"
start_setup
click_client "$MAIN" $START_X $START_Y
# Tab moves from the default "Ja" to "Nein"; Return presses it.
answer_question "Tab Return"

red_shot=$E2E_WORK/red.png
error_shown() {
    screenshot "$red_shot"
    [ "$(colour_count "$red_shot" $LABEL_X $LABEL_Y $LABEL_W $LABEL_H ff0000)" -gt 0 ]
}
poll "$E2E_WAIT_S" error_shown || {
    keep_artefact "$red_shot" wine_no_failing_folder.png
    fail "no red error text"
}
keep_artefact "$red_shot" wine_no_failing_folder.png
pass "the error shows in red"

ende_shown() {
    screenshot "$red_shot"
    button_focused "$red_shot" &&
        [ "$(colour_count "$red_shot" $LABEL_X $LABEL_Y $LABEL_W $LABEL_H ff0000)" == 0 ]
}
poll $error_s ende_shown || fail "the run did not end with the summary"
pass "the run ended with the summary"
[ -e "$ARCHIVE/daten.txt" ] && [ ! -e "$DRIVE_C/Keldrano/daten.txt" ] || fail "a file was moved"
pass "no file moved"
focus_window "$MAIN"
xdotool key Return
wait_for_exit 10
check_eq "$APP_STATUS" 0 "exit status"
