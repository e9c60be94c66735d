#!/usr/bin/env bash
# Setup.exe as a screen reader and a user of another colour scheme meet it under wine:
# the tree read through oleacc from another process, Start pressed by its default action,
# the system's question box read, the run followed through the window events, the final
# tree; a button face colour changed while the window shows is drawn at once.
#   wine_accessibility.sh BUILD_APP_FOLDER MSAA_PROBE_EXE FACE_CHANGE_EXE
source "$(dirname "$0")/wine_lib.sh" "$1"
PROBE=$(realpath "$2")
FACE_CHANGE=$(realpath "$3")
probe() { "$WINE64" "$PROBE" "$@" | tr -d '\r'; }
run_s=20
NEW_FACE=3a6ea5 # FaceChange.cpp's colour; no control draws it by itself
STATE_FOCUSED=0x4 STATE_DEFAULT=0x100

setup_archive

# --- the system's colours: Setup's program with a thread that changes them when asked ---
cp "$FACE_CHANGE" .
start_app "$WINE64" "$(basename "$FACE_CHANGE")"
MAIN=$(wait_for_window "$MAIN_CAPTION" 20) || fail "the main window did not appear"
read -r OX OY _ _ < <(client_geometry "$MAIN")
poll "$E2E_WAIT_S" main_painted || fail "the main window was not painted"
shot=$E2E_WORK/colours.png
face_is() {
    screenshot "$shot"
    [ "$(client_pixel "$shot" $((FILL_X + 1)) $((FILL_Y + 1)))" == "$1" ]
}
face_is $FACE || fail "the face is not the classic scheme's before the change"
probe signal SetupTestChangeFace
poll "$E2E_WAIT_S" face_is $NEW_FACE || fail "the window does not show the new face colour"
pass "the window shows the new face colour"
keep_artefact "$shot" wine_colours.png
close_window "$MAIN"
wait_for_exit 10
rm "$(basename "$FACE_CHANGE")"

# --- what a screen reader reads and does ---
start_setup
tree=$(probe tree "$MAIN_CAPTION")
echo "$tree"
expect_object() { # expect_object TREE REGEX WHAT
    grep -Eq -- "$2" <<<"$1" || fail "$3 is not in the tree"
    pass "$3"
}
expect_object "$tree" "^client name=\"$MAIN_CAPTION\"" "the frame named by its caption"
expect_object "$tree" '^ +pushbutton name="Start" value="" action="[^"]+"' \
    "the push button Start with its action"
start_state=$((0x$(grep -E '^ +pushbutton name="Start"' <<<"$tree" | grep -o 'state=[0-9a-f]*' | cut -d= -f2)))
[ $((start_state & STATE_FOCUSED)) -ne 0 ] && [ $((start_state & STATE_DEFAULT)) -ne 0 ] ||
    fail "Start is not focused and default: state $start_state"
pass "Start is focused and the default button"
expect_object "$tree" '^ +progressbar name="[^"]*" value="0%"' "the progress bar at 0%"
expect_object "$tree" '^ +statictext name="Willkommen beim Installationsprogramm\.' "the welcome text"

events=$E2E_WORK/events.txt
"$WINE64" "$PROBE" events "$MAIN_CAPTION" >"$events" &
listener=$!
poll "$E2E_WAIT_S" grep -q listening "$events" || fail "the event listener did not start"
check_eq "$(probe press "$MAIN_CAPTION" Start)" "pressed 0" "Start's default action"
# The call came back while the question it caused is still open.
box=$(wait_for_window "$QUESTION_CAPTION") || fail "no question box after the default action"
pass "the question box is open after the action returned"
box_tree=$(probe tree "$QUESTION_CAPTION")
echo "$box_tree"
# wine has no proxies for the system's buttons: they read as clients, with their names.
expect_object "$box_tree" '^\[child window\] client name="&?Ja"' "the box's button Ja"
expect_object "$box_tree" '^\[child window\] client name="&?Nein"' "the box's button Nein"
expect_object "$box_tree" '^\[child window\] client name="Existiert auf ihrem PC ein Ordner' \
    "the box's question"
answer_question Return
poll $run_s sample_all_moved || fail "the files were not all moved: $(archive_names)"
pass "all files moved"

ended() { grep -Eq -- '^ +pushbutton name="Ende"' <<<"$(probe tree "$MAIN_CAPTION")"; }
poll $run_s ended || fail "the button was never named Ende"
tree=$(probe tree "$MAIN_CAPTION")
echo "$tree"
expect_object "$tree" '^ +progressbar name="[^"]*" value="100%"' "the progress bar at 100%"
expect_object "$tree" '^ +statictext name="Meldung:\|\|Installation erfolgreich beendet!' \
    "the summary in the status text"
kill "$listener" 2>/dev/null || true
wait "$listener" 2>/dev/null || true

# The reports were announced in order, the summary last. Without UI Automation's
# notifications (wine 8) the status element's name is each report; the listener reads it
# after the event, so under load it may read a later one, never an earlier one. Wine
# delivers another process's window events unreliably (some go missing under load), so
# how many arrive is not asserted; the headless tests count every announcement.
reports=("Schritte der Installation:||1. Initialisierung||2. Erstellen der Ordner||3. Kopieren der Dateien in den Datenordner"
    "Initialisiere...||Reserviere Speicher..." "Initialisiere...||Lade Informationsdateien...")
for f in "${SAMPLE_FOLDERS[@]}"; do
    reports+=("Erstelle Ordner \"C:\\${f//\//\\}\"...")
done
for f in "${SAMPLE_FILES[@]}"; do
    destination=${f#* }
    reports+=("Extrahiere Dateiname..." "Verschiebe Datei \"${f%% *}\" nach \"C:\\${destination//\//\\}\"...")
done
summary="Installation erfolgreich beendet!||Sie können das installierte Programm jetzt ausführen!"
reports+=("$summary")
announced=$(tr -d '\r' <"$events" | sed -n 's/^live statictext name="Meldung:||\(.*\)" value=.*/\1/p')
echo "$announced"
heard=$(grep -c . <<<"$announced")
[ "$heard" -ge 2 ] || fail "only $heard announcements heard"
next=0
while read -r heard; do
    while [ $next -lt ${#reports[@]} ] && [ "${reports[$next]}" != "$heard" ]; do
        next=$((next + 1))
    done
    [ $next -lt ${#reports[@]} ] || fail "announced out of order or unknown: $heard"
done <<<"$announced"
pass "$heard of ${#reports[@]} announcements heard, in order"
check_eq "$(tail -1 <<<"$announced")" "$summary" "the last announcement"
check_eq "$(probe press "$MAIN_CAPTION" Ende)" "pressed 0" "Ende's default action"
wait_for_exit 10
check_eq "$APP_STATUS" 0 "exit status after Ende's default action"
