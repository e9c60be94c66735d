#!/usr/bin/env bash
# Setup.exe's window under wine: its caption, client size, centring, one taskbar entry
# "Setup", the program's class and icon, GDI's pixels of the bar frame and the bold welcome text; the close box before
# a run ends the program with exit status 0 and installs nothing.
#   wine_window.sh BUILD_APP_FOLDER
source "$(dirname "$0")/wine_lib.sh" "$1"
centring_slack=8 # the window manager's frame need not match the system's own metrics
icon_side=32

setup_archive
start_setup
pass "window '$MAIN_CAPTION' found"
read -r cx cy cw ch < <(client_geometry "$MAIN")
check_eq "${cw}x${ch}" "${CLIENT_W}x${CLIENT_H}" "client size"
read -r sw sh < <(screen_size)
left=$cx right=$((sw - cx - cw))
[ $((left - right)) -le $centring_slack ] && [ $((right - left)) -le $centring_slack ] ||
    fail "not centred: $left pixels left of the client, $right right"
pass "centred: $left and $right pixels beside the client"
# The application window, titled with the application's title, owns the main window.
check_eq "$(taskbar_titles)" "Setup" "the taskbar's entries"
owner=$(xprop -id "$MAIN" WM_TRANSIENT_FOR | grep -o '0x[0-9a-fA-F]*')
check_eq "$(window_title "$owner")" "Setup" "the main window's owner"
check_eq "$(xprop -id "$MAIN" WM_CLASS)" "WM_CLASS(STRING) = \"$WINE_CLASS\", \"$WINE_CLASS\"" \
    "WM_CLASS"

read_icon "$MAIN" values
[ "${#values[@]}" -ge 2 ] || fail "no _NET_WM_ICON"
found_icon=no
# wine offers the icon in several sizes; the program's own is the 32 x 32 one.
i=0
while [ $i -lt ${#values[@]} ]; do
    w=${values[$i]} h=${values[$((i + 1))]}
    [ "$w" == $icon_side ] && [ "$h" == $icon_side ] && found_icon=yes
    i=$((i + 2 + w * h))
done
check_eq "$found_icon" yes "a ${icon_side}x${icon_side} icon"

shot=$E2E_WORK/window.png
screenshot "$shot"
keep_artefact "$shot" wine_window.png
expect_client_pixels "$shot" <<EOF_TABLE
$BAR_X 12 $SHADOW bar frame left
400 $BAR_Y $SHADOW bar frame top
$((BAR_X + BAR_W - 1)) 12 $HIGHLIGHT bar frame right
400 $((BAR_Y + BAR_H - 1)) $HIGHLIGHT bar frame bottom
$((FILL_X + 1)) $((FILL_Y + 1)) $FACE empty bar
EOF_TABLE
[ "$(client_ink "$shot" $LABEL_X $LABEL_Y $LABEL_W $LABEL_H)" -gt 0 ] || fail "no welcome text"
pass "welcome text drawn"
button_focused "$shot" || fail "Start has no focus rectangle"
pass "Start has the focus"

close_window "$MAIN"
wait_for_exit 10
check_eq "$APP_STATUS" 0 "exit status after the close box"
[ ! -e "$DRIVE_C/Keldrano" ] || fail "something was installed"
check_eq "$(archive_names)" "FILE.dll InstDir.inf InstFile.inf Karte.dat Setup.exe Wörter.txt keldrano.sh readme.txt" \
    "the archive folder"
