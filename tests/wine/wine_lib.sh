# Shared by the wine_*.sh tests: Setup.exe with FILE.dll unpacked with the archive into a
# fresh folder and started there under wine, installing onto the prefix's drive C:. The
# layout, pixel and window helpers are the X11 tests' own.
#   source wine_lib.sh FOLDER_OF_SETUP_EXE     (from a script under scripts/x11-session)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/setup_lib.sh" "$1/Setup.exe"
SETUP_BUILD=$(realpath "$1")

# A prefix of its own (scripts/wine-env makes it once): its server and desktop start with
# this X session and are stopped with it, apart from the unit tests' persistent server.
export SETUP_WINEPREFIX=${SETUP_X11_WINEPREFIX:-$SETUP_BUILD/../wine-x11}
export SETUP_WINEPREFIX_SEED=${SETUP_WINEPREFIX_SEED:-$SETUP_BUILD/../wine}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env"
wine_prefix_ready
DRIVE_C=$WINEPREFIX/drive_c

wine_cleanup() {
    local status=$?
    set +e
    wine_stop_server
    (exit $status)
    e2e_cleanup
}
trap wine_cleanup EXIT

# Under wine the window manager knows the program by its file name.
WINE_CLASS=setup.exe

# The sample archive as an archive author makes it for Windows: setup-pack (a tool of the
# Linux build, build/tools/pack/setup-pack unless SETUP_PACK names it) packs the staging
# folder with this build's Setup.exe and FILE.dll.
SETUP_PACK=${SETUP_PACK:-$(dirname "${BASH_SOURCE[0]}")/../../build/tools/pack/setup-pack}
pack_sample() {
    [ -x "$SETUP_PACK" ] || fail "no setup-pack at $SETUP_PACK: build the Linux preset first"
    "$SETUP_PACK" "$(dirname "${BASH_SOURCE[0]}")/../../examples/Keldrano" "$1" --windows \
        --setup-dir "$SETUP_BUILD" >/dev/null
}

# setup_archive [SOURCE_FOLDER]: the archive (default: the packed sample) with Setup.exe and
# FILE.dll in a fresh folder; what earlier runs left on drive C: is gone.
setup_archive() {
    ARCHIVE=$E2E_WORK/archive
    ORIGINALS=$E2E_WORK/originals
    if [ $# -eq 0 ]; then
        pack_sample "$ARCHIVE"
    else
        cp -r "$1" "$ARCHIVE"
        cp "$SETUP_BUILD/Setup.exe" "$SETUP_BUILD/FILE.dll" "$ARCHIVE/"
    fi
    cp -r "$ARCHIVE" "$ORIGINALS"
    local top
    for top in Keldrano Lang; do
        rm -rf "${DRIVE_C:?}/$top"
    done
    cd "$ARCHIVE"
}

start_setup() {
    start_app "$WINE64" Setup.exe
    MAIN=$(wait_for_window "$MAIN_CAPTION" 20) || fail "the main window did not appear"
    read -r OX OY _ _ < <(client_geometry "$MAIN")
    poll "$E2E_WAIT_S" main_painted || fail "the main window was not painted"
}

# expect_moved SOURCE_NAME DESTINATION (under drive C:): the file left the archive and
# arrived with the original's content (Windows keeps no Unix mode to compare).
expect_moved() {
    [ ! -e "$ARCHIVE/$1" ] || fail "$1 is still in the archive"
    [ -f "$DRIVE_C/$2" ] || fail "C:/$2 was not installed"
    cmp -s "$ORIGINALS/$1" "$DRIVE_C/$2" || fail "C:/$2 differs from the archive's $1"
    pass "C:/$2 installed"
}

# The titles of the windows a taskbar lists: managed, and not asking to be left off it.
taskbar_titles() {
    local w
    for w in $(managed_windows); do
        grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$(xprop -id "$w" _NET_WM_STATE)" || window_title "$w"
    done
}

# The system's own question box belongs to the application window, the taskbar entry.
check_question_box() {
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR | grep -o '0x[0-9a-fA-F]*')
    check_eq "$(window_title "$owner")" "Setup" "the question box's owner"
}
