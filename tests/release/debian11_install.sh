#!/usr/bin/env bash
# The packaged Setup on Debian 11, run by scripts/release-test under scripts/x11-session
# inside `scripts/debian11 run`: started from an archive packed with it, it shows its window
# painted, and driven like a person (Start, Yes with Return, Ende) it moves every file of
# the sample onto a fresh drive C: and ends with exit status 0, with no C++ runtime of the
# system loaded.
#   debian11_install.sh ARCHIVE
source "$(dirname "$0")/../e2e/setup_lib.sh" "$1/Setup"
run_s=15 # sixteen reports of a quarter second each, with room to spare

glibc=$(ldd --version)
pass "on Debian $(cat /etc/debian_version), ${glibc%%$'\n'*}"
setup_archive "$1"
# The copy in the archive folder, as a person would start it.
SETUP_PROGRAM=$ARCHIVE/Setup
start_setup
pass "the main window is up and painted"
loaded=$(cat "/proc/$APP_PID/maps")
if grep -Eq '/lib(stdc\+\+|gcc_s)\.so' <<<"$loaded"; then
    fail "Setup loaded a C++ runtime of the system: $(grep -Eo '/[^ ]*lib(stdc\+\+|gcc_s)[^ ]*' \
        <<<"$loaded" | sort -u | tr '\n' ' ')"
fi
pass "no C++ runtime of the system loaded"

click_client "$MAIN" $START_X $START_Y
box=$(wait_for_window "$QUESTION_CAPTION") || fail "no question box after pressing Start"
focus_window "$box"
xdotool key Return
poll $run_s sample_all_moved || fail "the files were not all moved: $(archive_names)"
pass "all files moved"

# The run has ended once the button is enabled with the focus; then Enter ends the program.
done_shot=$E2E_WORK/done.png
button_ready() {
    screenshot "$done_shot"
    button_focused "$done_shot"
}
poll "$E2E_WAIT_S" button_ready || fail "after the run the button does not have the focus"
end_by_enter_expecting_sample_installed
