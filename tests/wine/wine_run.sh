#!/usr/bin/env bash
# A whole run of the sample archive under wine: Start, the system's question box answered
# Yes with Return, every folder and file on the prefix's drive C: (the umlaut name
# included), a full bar, and Enter on "Ende" ending with exit status 0.
#   wine_run.sh BUILD_APP_FOLDER
source "$(dirname "$0")/wine_lib.sh" "$1"
run_s=20
folders=(Keldrano Keldrano/bin Keldrano/Daten Keldrano/Dokumente)
files=("keldrano.sh Keldrano/bin/keldrano.sh" "Karte.dat Keldrano/Daten/Karte.dat"
    "Wörter.txt Keldrano/Daten/Wörter.txt" "readme.txt Keldrano/Dokumente/readme.txt")

setup_archive
start_setup
click_client "$MAIN" $START_X $START_Y
answer_question Return

all_moved() {
    local f
    for f in "${files[@]}"; do
        [ -f "$DRIVE_C/${f#* }" ] && [ ! -e "$ARCHIVE/${f%% *}" ] || return 1
    done
}
poll $run_s all_moved || fail "the files were not all moved: $(archive_names)"
pass "all files moved"

done_shot=$E2E_WORK/done.png
bar_full() {
    screenshot "$done_shot"
    [ "$(client_pixel "$done_shot" $((FILL_X + 1)) $((FILL_Y + 1)))" == $BAR ] &&
        [ "$(client_pixel "$done_shot" $((FILL_X + FILL_W - 1)) $((FILL_Y + FILL_H - 1)))" == $BAR ] &&
        button_focused "$done_shot"
}
poll "$E2E_WAIT_S" bar_full || fail "after the run the bar is not full or Ende has no focus"
keep_artefact "$done_shot" wine_run_done.png
pass "the bar is full and Ende has the focus"

focus_window "$MAIN"
xdotool key Return
wait_for_exit 10
check_eq "$APP_STATUS" 0 "exit status after Enter on Ende"
for folder in "${folders[@]}"; do
    [ -d "$DRIVE_C/$folder" ] || fail "folder C:/$folder missing"
done
pass "folders created"
for f in "${files[@]}"; do
    expect_moved "${f%% *}" "${f#* }"
done
check_eq "$(archive_names)" "FILE.dll InstDir.inf InstFile.inf Setup.exe" "left in the archive folder"
