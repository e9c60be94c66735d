#!/usr/bin/env bash
# The close box during a run does not cut it short: the window stays until every file is
# moved, then the program ends by itself with exit status 0, with no second press.
#   setup_close_during_run.sh PROGRAM
source "$(dirname "$0")/setup_lib.sh"
run_s=15

close_during_long_run n

# Until the program ends, its window is there whenever files are still to be moved.
deadline=$((SECONDS + run_s))
while app_running; do
    if ! find_window "$MAIN_CAPTION" >/dev/null && [ "$(long_run_moved)" -lt $LONG_RUN_FILES ]; then
        fail "the window went away with $(long_run_moved) of $LONG_RUN_FILES files moved"
    fi
    [ $SECONDS -lt $deadline ] || fail "the program did not end by itself after the run"
    sleep "$E2E_POLL_S"
done
wait_for_exit
expect_long_run_installed
check_eq "$(archive_names)" "InstDir.inf InstFile.inf" "left in the archive folder"
