# Shared by the setup_*.sh tests: the real program run from a fresh archive folder into
# a fresh drive C:, the window's layout in client coordinates, and pixel helpers that
# work in those coordinates.
#   source setup_lib.sh PROGRAM     (from a script under scripts/x11-session)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SETUP_PROGRAM=$(realpath "$1")
# The sample archive as the build packs it (build/examples/Keldrano, beside build/app).
SETUP_SAMPLE=$(realpath -m "$(dirname "$SETUP_PROGRAM")/../examples/Keldrano")
# Screenshots worth a look after the test are copied here (ctest: the build's test folder).
SETUP_ARTEFACTS=${E2E_ARTEFACTS:-$PWD/artefacts}

MAIN_CAPTION="Installiere neue Programmdateien"
QUESTION_CAPTION="Wichtige Frage!"

# Colours of the classic scheme.
FACE=c0c0c0
SHADOW=808080
HIGHLIGHT=ffffff
DARK=000000
BAR=000080

# The layout (app/InstallMain.dfm) in client coordinates: everything sits inside the
# content panel's 2-pixel sunken border.
CLIENT_W=792
CLIENT_H=98
BAR_X=2 BAR_Y=2 BAR_W=788 BAR_H=20
BAR_INSET=2 # the filled part keeps this far from the bar's own edge
BTN_X=8 BTN_Y=30 BTN_W=60 BTN_H=60
BTN_FOCUS_INSET=4
LABEL_X=79 LABEL_Y=24 LABEL_W=709 LABEL_H=70
# The Start button's centre: every script clicks and samples the button here.
START_X=$((BTN_X + BTN_W / 2))
START_Y=$((BTN_Y + BTN_H / 2))
# Inside the button's focus rectangle: where its caption is drawn.
BTN_TEXT_X=$((BTN_X + BTN_FOCUS_INSET + 2))
BTN_TEXT_Y=$((BTN_Y + BTN_FOCUS_INSET + 2))
BTN_TEXT_W=$((BTN_W - 2 * BTN_FOCUS_INSET - 4))
BTN_TEXT_H=$((BTN_H - 2 * BTN_FOCUS_INSET - 4))
# The bar's inner area, where the fill goes.
FILL_X=$((BAR_X + BAR_INSET))
FILL_Y=$((BAR_Y + BAR_INSET))
FILL_W=$((BAR_W - 2 * BAR_INSET))
FILL_H=$((BAR_H - 2 * BAR_INSET))
# The middle of the bar where its caption is centred; a bold 11-pixel word fits easily.
CAPTION_BOX_W=160
CAPTION_BOX_X=$((BAR_X + BAR_W / 2 - CAPTION_BOX_W / 2))

# --- the archive and drive C: ---

# The sample archive's folders, and its files as "archive name -> destination under C:".
SAMPLE_FOLDERS=(Keldrano Keldrano/bin Keldrano/Daten Keldrano/Dokumente)
SAMPLE_FILES=("keldrano.sh Keldrano/bin/keldrano.sh" "Karte.dat Keldrano/Daten/Karte.dat"
    "Wörter.txt Keldrano/Daten/Wörter.txt" "readme.txt Keldrano/Dokumente/readme.txt")

# Every sample file has left the archive and arrived on drive C:.
sample_all_moved() {
    local f
    for f in "${SAMPLE_FILES[@]}"; do
        [ -f "$DRIVE_C/${f#* }" ] && [ ! -e "$ARCHIVE/${f%% *}" ] || return 1
    done
}

# The sample's folders exist on drive C: and its files were moved there.
expect_sample_installed() {
    local folder f
    for folder in "${SAMPLE_FOLDERS[@]}"; do
        [ -d "$DRIVE_C/$folder" ] || fail "folder C:/$folder missing"
    done
    pass "folders created"
    for f in "${SAMPLE_FILES[@]}"; do
        expect_moved "${f%% *}" "${f#* }"
    done
}

# Enter on the focused button ends the program with status 0; the sample is installed, and
# only the lists and Setup's own files stay in the archive folder.
end_by_enter_expecting_sample_installed() {
    focus_window "$MAIN"
    xdotool key Return
    wait_for_exit
    check_eq "$APP_STATUS" 0 "exit status after Enter on the button"
    expect_sample_installed
    check_eq "$(archive_names)" "InstDir.inf InstFile.inf Setup libFILE.so libSetupAtk.so" \
        "left in the archive folder"
}

# long_archive FOLDER COUNT: an archive whose folders can all be made, with COUNT files
# for C:\Lang\Teil, so a run takes seconds. Sets LONG_NAMES and LONG_DESTINATION.
long_archive() {
    local i name
    mkdir -p "$1"
    printf 'C:\\Lang\r\nC:\\Lang\\Teil\r\n' >"$1/InstDir.inf"
    : >"$1/InstFile.inf"
    LONG_NAMES=()
    for ((i = 1; i <= $2; i++)); do
        name=$(printf 'datei%02d.txt' $i)
        LONG_NAMES+=("$name")
        printf 'Inhalt der Datei %d\n' $i >"$1/$name"
        printf 'C:\\Lang\\Teil\\%s\r\n' "$name" >>"$1/InstFile.inf"
    done
    LONG_DESTINATION=Lang/Teil
}

# setup_archive [SOURCE_FOLDER]: copies the archive (default: the sample) into a fresh
# folder ARCHIVE, makes a fresh WINEPREFIX with an empty drive C: (DRIVE_C) and changes
# into the archive, as a person starting Setup from the unpacked archive would.
setup_archive() {
    ARCHIVE=$E2E_WORK/archive
    ORIGINALS=$E2E_WORK/originals
    cp -r "${1:-$SETUP_SAMPLE}" "$ARCHIVE"
    cp -r "${1:-$SETUP_SAMPLE}" "$ORIGINALS"
    export WINEPREFIX=$E2E_WORK/wine
    DRIVE_C=$WINEPREFIX/drive_c
    mkdir -p "$DRIVE_C"
    cd "$ARCHIVE"
}

# The names in the archive folder, sorted, one line.
archive_names() {
    (cd "$ARCHIVE" && ls -A | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
}

# expect_moved SOURCE_NAME DESTINATION (under drive C:): the file left the archive and
# arrived with the original's content and mode.
expect_moved() {
    [ ! -e "$ARCHIVE/$1" ] || fail "$1 is still in the archive"
    [ -f "$DRIVE_C/$2" ] || fail "C:/$2 was not installed"
    cmp -s "$ORIGINALS/$1" "$DRIVE_C/$2" || fail "C:/$2 differs from the archive's $1"
    check_eq "$(stat -c %a "$DRIVE_C/$2")" "$(stat -c %a "$ORIGINALS/$1")" "mode of C:/$2"
}

# --- the program ---

start_setup() {
    start_app "$SETUP_PROGRAM"
    MAIN=$(wait_for_window "$MAIN_CAPTION") || fail "the main window did not appear"
    read -r OX OY _ _ < <(client_geometry "$MAIN")
    poll "$E2E_WAIT_S" main_painted || fail "the main window was not painted"
}

# The bar's frame and the welcome text are on the screen.
main_painted() {
    local shot=$E2E_WORK/painted.png
    screenshot "$shot"
    [ "$(pixel_at "$shot" $((OX + BAR_X)) $((OY + BAR_Y + BAR_H / 2)))" == $SHADOW ] &&
        [ "$(client_ink "$shot" $LABEL_X $LABEL_Y $LABEL_W $LABEL_H)" -gt 0 ]
}

# check_question_box BOX: what a platform checks of the question box before it is answered.
check_question_box() { :; }

# answer_question KEYS: answers the question box with the keys (xdotool key names, as
# words) and waits until it has gone.
answer_question() {
    local box
    box=$(wait_for_window "$QUESTION_CAPTION") || fail "no question box after pressing Start"
    check_question_box "$box"
    focus_window "$box"
    # shellcheck disable=SC2086 # one key name per word
    xdotool key $1
    poll "$E2E_WAIT_S" bash -c "! xprop -root _NET_CLIENT_LIST | grep -qi '$box'" ||
        fail "'$1' did not close the question box"
    pass "'$1' answered the question"
}

# --- a run long enough to close the window during it ---

LONG_RUN_FILES=12 # two reports of a quarter second each per file: the run takes seconds

long_run_moved() {
    find "$DRIVE_C/$LONG_DESTINATION" -maxdepth 1 -type f -name 'datei*' 2>/dev/null | wc -l
}
long_run_started() { [ "$(long_run_moved)" -gt 0 ]; }

# close_during_long_run KEYS: Setup on an archive whose folders can all be made (so any
# answer changes nothing), Start pressed, the question answered with KEYS, and the close
# box pressed once some but not all files are moved.
close_during_long_run() {
    long_archive "$E2E_WORK/source" $LONG_RUN_FILES
    setup_archive "$E2E_WORK/source"
    start_setup
    click_client "$MAIN" $START_X $START_Y
    answer_question "$1"
    poll "$E2E_WAIT_S" long_run_started || fail "no file was moved"
    close_window "$MAIN"
    local moved
    moved=$(long_run_moved)
    [ "$moved" -lt $LONG_RUN_FILES ] ||
        fail "the run was over before the close box; the test proves nothing"
    pass "close box pressed with $moved of $LONG_RUN_FILES files moved"
}

# The program ended by itself with status 0 and moved every file of the long run.
expect_long_run_installed() {
    check_eq "$APP_STATUS" 0 "exit status after the close box during the run"
    local name
    for name in "${LONG_NAMES[@]}"; do
        expect_moved "$name" "$LONG_DESTINATION/$name"
    done
}

# --- pixels in client coordinates of the main window (OX, OY: its client origin) ---

client_pixel() { pixel_at "$1" $((OX + $2)) $((OY + $3)); }

client_ink() { ink_in "$1" $((OX + $2)) $((OY + $3)) "$4" "$5"; }

# expect_client_pixels FILE: reads "X Y RRGGBB WHAT..." lines from standard input.
expect_client_pixels() {
    local x y colour what
    while read -r x y colour what; do
        check_eq "$(client_pixel "$1" "$x" "$y")" "$colour" "$what at client ($x,$y)"
    done
}

# colour_count FILE X Y W H RRGGBB: how many pixels of the client rectangle have exactly
# this colour.
colour_count() {
    local wanted
    wanted=$(tr 'a-f' 'A-F' <<<"#$6")
    convert "$1" -crop "$4x$5+$((OX + $2))+$((OY + $3))" +repage -depth 8 -alpha off \
        -format %c histogram:info: | awk -v c="$wanted" '$3 == c { n += $1 } END { print n + 0 }'
}

# button_focused FILE: the button shows its dotted focus rectangle (every other pixel of
# its left side black).
button_focused() {
    local length=$((BTN_H - 2 * BTN_FOCUS_INSET)) dots
    dots=$(colour_count "$1" $((BTN_X + BTN_FOCUS_INSET)) $((BTN_Y + BTN_FOCUS_INSET)) 1 \
        $length $DARK)
    [ "$dots" -ge $((length / 2 - 1)) ] && [ "$dots" -le $((length / 2 + 1)) ]
}

# keep_artefact FILE NAME: copies a screenshot where it outlives the test and says where.
keep_artefact() {
    mkdir -p "$SETUP_ARTEFACTS"
    cp "$1" "$SETUP_ARTEFACTS/$2"
    echo "screenshot: $SETUP_ARTEFACTS/$2"
}

# --- the window's image (client_image), N times enlarged on a screen set so ---

# image_button_focused FILE [FACTOR]: the button shows its dotted focus rectangle (every
# other pixel of its left side black).
image_button_focused() {
    local f=${2:-1} side=$((BTN_H - 2 * BTN_FOCUS_INSET)) dots
    dots=$(image_colour_count "$1" $(((BTN_X + BTN_FOCUS_INSET) * f)) \
        $(((BTN_Y + BTN_FOCUS_INSET) * f)) 1 $((side * f)) $DARK)
    [ "$dots" -ge $(((side / 2 - 1) * f)) ] && [ "$dots" -le $(((side / 2 + 1) * f)) ]
}

# start_window_painted FILE [FACTOR]: the start window's image is painted: the top of the
# bar's frame, the welcome text, the button's focus rectangle.
start_window_painted() {
    local f=${2:-1}
    [ "$(image_colour_count "$1" $((BAR_X * f)) $((BAR_Y * f)) $(((BAR_W - 1) * f)) "$f" \
        $SHADOW)" -eq $(((BAR_W - 1) * f * f)) ] || return 1
    [ "$(image_colour_count "$1" $((LABEL_X * f)) $((LABEL_Y * f)) $((LABEL_W * f)) \
        $((LABEL_H * f)) $DARK)" -gt 0 ] || return 1
    image_button_focused "$1" "$f"
}

# button_enabled FILE [FACTOR]: the button's caption is black, not greyed.
button_enabled() {
    local f=${2:-1}
    [ "$(image_colour_count "$1" $((BTN_TEXT_X * f)) $((BTN_TEXT_Y * f)) $((BTN_TEXT_W * f)) \
        $((BTN_TEXT_H * f)) $DARK)" -gt 0 ]
}
