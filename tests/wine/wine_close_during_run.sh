#!/usr/bin/env bash
# The close box during a run under wine does not cut it short: every file is moved, then
# the program ends by itself with exit status 0.
#   wine_close_during_run.sh BUILD_APP_FOLDER
source "$(dirname "$0")/wine_lib.sh" "$1"
run_s=20

close_during_long_run Return
wait_for_exit $run_s
expect_long_run_installed
check_eq "$(archive_names)" "FILE.dll InstDir.inf InstFile.inf Setup.exe" "left in the archive folder"
