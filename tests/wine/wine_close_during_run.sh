#!/usr/bin/env bash
# The close box during a run under wine does not cut it short: every file is moved, then
# the program ends by itself with exit status 0.
#   wine_close_during_run.sh BUILD_APP_FOLDER
source "$(dirname "$0")/wine_lib.sh" "$1"
file_count=12
run_s=20

source_dir=$E2E_WORK/source
long_archive "$source_dir" $file_count
names=("${LONG_NAMES[@]}")
destination=$LONG_DESTINATION

setup_archive "$source_dir"
start_setup
click_client "$MAIN" $START_X $START_Y
answer_question Return

moved_count() {
    find "$DRIVE_C/$destination" -maxdepth 1 -type f -name 'datei*' 2>/dev/null | wc -l
}
some_moved() { [ "$(moved_count)" -gt 0 ]; }
poll "$E2E_WAIT_S" some_moved || fail "no file was moved"
close_window "$MAIN"
moved_at_close=$(moved_count)
[ "$moved_at_close" -lt $file_count ] ||
    fail "the run was over before the close box; the test proves nothing"
pass "close box pressed with $moved_at_close of $file_count files moved"

wait_for_exit $run_s
check_eq "$APP_STATUS" 0 "exit status after the close box during the run"
for name in "${names[@]}"; do
    expect_moved "$name" "$destination/$name"
done
check_eq "$(archive_names)" "FILE.dll InstDir.inf InstFile.inf Setup.exe" "left in the archive folder"
