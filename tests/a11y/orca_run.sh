#!/usr/bin/env bash
# The same run by the keyboard alone under Debian's Orca, speaking to a null audio device:
# its debug log shows what it said. Orca says the title and "Start" when the window opens,
# the question and "Ja", every report (the error report among them) in order, "Ende" and
# the summary.
#   orca_run.sh PROGRAM
source "$(dirname "$0")/a11y_lib.sh"
orca_wait_s=20 # Orca's start in a fresh session takes a few seconds
run_wait_s=40
ORCA_LOG=$E2E_WORK/orca.log
ORCA_PID=

# speech-dispatcher with a module that says nothing, through libao's null device.
silent_speech() {
    local conf=$XDG_CONFIG_HOME/speech-dispatcher
    mkdir -p "$conf/modules"
    cat >"$conf/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
LanguageDefaultModule "de" "silent"
LanguageDefaultModule "en" "silent"
CONF
    cat >"$conf/modules/silent.conf" <<'CONF'
GenericExecuteSynth "true"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
CONF
    echo "default_driver=null" >"$HOME/.libao"
}

stop_orca() {
    if [ -n "$ORCA_PID" ]; then
        kill "$ORCA_PID" 2>/dev/null
        # Orca may take its time to shut down, or not manage.
        poll 3 bash -c "! kill -0 $ORCA_PID" || kill -KILL "$ORCA_PID" 2>/dev/null
        wait "$ORCA_PID" 2>/dev/null || true
    fi
    local pidfile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [ -r "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
    return 0
}
trap 'stop_orca; e2e_cleanup' EXIT

# What Orca said, one utterance a line (its lines joined), oldest first.
spoken() {
    awk '/ - SPEECH OUTPUT: / { if (text != "") print text; text = $0; open = 1; next }
        open && /^                  / { sub(/^ +/, ""); text = text " " $0; next }
        { if (text != "") print text; text = ""; open = 0 }
        END { if (text != "") print text }' "$ORCA_LOG" |
        sed -n "s/.* - SPEECH OUTPUT: '\(.*\)'.*/\1/p"
}

# said_after LINE TEXT: Orca said something containing TEXT after its LINE-th utterance;
# prints the number of the first such utterance.
said_after() {
    # Through the environment: awk -v would take the backslashes of paths as escapes.
    spoken | TEXT=$2 awk -v from="$1" 'NR > from && index($0, ENVIRON["TEXT"]) { print NR; exit }' |
        grep .
}

# expect_said TEXT WHAT: waits until Orca says TEXT after the last thing expected; SAID
# follows the utterances along.
SAID=0
expect_said() {
    local line
    if ! poll "${3:-$E2E_WAIT_S}" said_after "$SAID" "$1"; then
        cp "$ORCA_LOG" "${ORCA_KEEP_LOG:-/dev/null}" 2>/dev/null || true
        echo "--- Orca said:" >&2
        spoken | tail -n +$((SAID + 1)) >&2
        fail "Orca did not say '$1' ($2)"
    fi
    line=$(said_after "$SAID" "$1")
    pass "Orca said '$(spoken | sed -n "${line}p")' ($2)"
    SAID=$line
}

silent_speech
"$PYTHON" "$A11Y_DIR/orca_logged.py" "$ORCA_LOG" >"$E2E_WORK/orca.out" 2>&1 &
ORCA_PID=$!
orca_ready() { grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$ORCA_LOG"; }
poll $orca_wait_s orca_ready || fail "Orca did not start: $(tail -5 "$E2E_WORK/orca.out")"
pass "Orca runs"

setup_archive_with_error
start_setup
expect_said "$MAIN_CAPTION" "the window's title" $orca_wait_s
expect_said "Start" "the focused button"

mapfile -t reports < <(expected_reports)
last=$((${#reports[@]} - 1))
focus_window "$MAIN"
xdotool key space
expect_said "${reports[0]}" "the plan, before the question"
expect_said "$QUESTION_CAPTION" "the question box"
expect_said "Existiert auf ihrem PC ein Ordner" "the question"
expect_said "Ja" "the focused button of the box"

box=$(find_window "$QUESTION_CAPTION") || fail "no question box"
focus_window "$box"
xdotool key Return
for ((i = 1; i < last; i++)); do
    expect_said "${reports[$i]}" "report $((i + 1))" $run_wait_s
done
# The summary waits until the program waits for the user, so that nothing cuts it short.
expect_said "Ende" "the button's new name" $run_wait_s
expect_said "${reports[$last]}" "the summary, heard whole"

focus_window "$MAIN"
xdotool key Return
wait_for_exit
check_eq "$APP_STATUS" 0 "exit status after Enter on 'Ende'"
