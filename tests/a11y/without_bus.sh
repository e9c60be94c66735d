#!/usr/bin/env bash
# Setup starts and works, by the keyboard, wherever its accessibility cannot: no bus at all,
# an announced bus that is gone, a session bus that accepts but never answers, the plugin
# missing or broken. It never starts a bus of its own, and without a bus it does not even
# load the plugin. With the accessibility bus announced on the root window alone (no
# session bus) it is read all the same.
#   without_bus.sh PROGRAM CASE
#   CASE: no-bus | gone-bus | silent-bus | no-plugin | broken-plugin | root-bus
# The last three expect a working session bus (tests/a11y/a11y-session).
source "$(dirname "$0")/a11y_lib.sh"
case_name=$2
file_count=2
plugin=libSetupAtk.so

# Setup copied with its library, and with the plugin as the case wants it.
program_copy() {
    local dir=$E2E_WORK/program
    mkdir -p "$dir"
    cp "$SETUP_PROGRAM" "$(dirname "$SETUP_PROGRAM")/libFILE.so" "$dir/"
    case $case_name in
    no-plugin) ;;
    broken-plugin) head -c 4096 /dev/urandom >"$dir/$plugin" ;;
    *) cp "$(dirname "$SETUP_PROGRAM")/$plugin" "$dir/" ;;
    esac
    SETUP_PROGRAM=$dir/Setup
}

# The D-Bus daemons started for this X display (libdbus's autolaunch would start one).
buses_here() {
    local pid
    for pid in $(pgrep -x dbus-daemon; pgrep -x dbus-launch); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" &&
            echo "$pid"
    done
    return 0
}

plugin_loaded() { grep -q "$plugin" "/proc/$APP_PID/maps"; }

case $case_name in
no-bus)
    unset DBUS_SESSION_BUS_ADDRESS
    ;;
gone-bus)
    unset DBUS_SESSION_BUS_ADDRESS
    xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$E2E_WORK/gone"
    ;;
silent-bus)
    # Accepts every connection and never says a word.
    "$PYTHON" -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
held = []
while True:
    held.append(s.accept()[0])
' "$E2E_WORK/silent" &
    SILENT_PID=$!
    trap 'kill $SILENT_PID 2>/dev/null; e2e_cleanup' EXIT
    poll "$E2E_WAIT_S" test -S "$E2E_WORK/silent" || fail "no silent bus"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_WORK/silent
    ;;
no-plugin | broken-plugin)
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "this case needs a session bus"
    ;;
root-bus)
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "this case needs a session bus"
    # A screen reader's library starts the accessibility bus, which announces itself.
    "$PYTHON" -c 'import pyatspi; pyatspi.Registry.getDesktop(0)'
    root_announces() { grep -q = <<<"$(xprop -root AT_SPI_BUS)"; }
    poll "$E2E_WAIT_S" root_announces || fail "the accessibility bus is not announced"
    SESSION_BUS=$DBUS_SESSION_BUS_ADDRESS
    unset DBUS_SESSION_BUS_ADDRESS
    ;;
*) fail "unknown case $case_name" ;;
esac

buses_before=$(buses_here)
program_copy
long_archive "$E2E_WORK/archive-source" $file_count
setup_archive "$E2E_WORK/archive-source"
start_setup
pass "the window appeared and was painted ($case_name)"
if [ "$case_name" == root-bus ]; then
    setup_read() {
        DBUS_SESSION_BUS_ADDRESS=$SESSION_BUS "$PYTHON" -c '
import pyatspi, sys
apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "Setup"]
sys.exit(0 if apps and apps[0].childCount > 0 else 1)'
    }
    poll "$E2E_WAIT_S" setup_read || fail "Setup is not in the accessibility tree"
    pass "Setup is read through the bus announced on the root window"
fi

focus_window "$MAIN"
xdotool key space
box=$(wait_for_window "$QUESTION_CAPTION") || fail "Space did not press Start"
focus_window "$box"
xdotool key Return
run_done() {
    local name
    for name in "${LONG_NAMES[@]}"; do
        [ -f "$DRIVE_C/$LONG_DESTINATION/$name" ] || return 1
    done
    local shot=$E2E_WORK/done.png
    screenshot "$shot"
    button_focused "$shot"
}
poll 15 run_done || fail "the run did not finish"
pass "the run finished"
case $case_name in
no-bus) ! plugin_loaded || fail "the plugin was loaded without a bus" ;;
*) ;;
esac
focus_window "$MAIN"
xdotool key Return
wait_for_exit
check_eq "$APP_STATUS" 0 "exit status"
check_eq "$(buses_here)" "$buses_before" "D-Bus daemons of this display"
