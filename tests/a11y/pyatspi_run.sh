#!/usr/bin/env bash
# A whole run with an error report, driven through the accessibility tree (drive_run.py),
# then the program's end and what it installed.
#   pyatspi_run.sh PROGRAM
source "$(dirname "$0")/a11y_lib.sh"

setup_archive_with_error
expected_reports >"$E2E_WORK/expected.txt"
start_setup
"$PYTHON" "$A11Y_DIR/drive_run.py" "$E2E_WORK/expected.txt"
wait_for_exit
check_eq "$APP_STATUS" 0 "exit status after the action of 'Ende'"
[ -f "$DRIVE_C/Keldrano/bin/keldrano.sh" ] || fail "keldrano.sh was not installed"
pass "the files present were installed"
