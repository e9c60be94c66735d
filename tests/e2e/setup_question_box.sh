#!/usr/bin/env bash
# The question box's frame as the platform draws a message box's: a dialog that can be
# moved and closed, nothing else, without a caption icon, never minimised away from its
# owner; the main window's with a minimise box but no maximise box. After the answer the box leaves no trace: 100 ms
# later, in the pause of the run's next report, the main window shows its own pixels
# wherever the box lay.
#   setup_question_box.sh PROGRAM
source "$(dirname "$0")/setup_lib.sh"
after_answer_s=0.1
ICON_BLUE=0000ff # the question mark; the main window has no such colour

setup_archive
start_setup
before=$E2E_WORK/before.png
screenshot "$before"

click_client "$MAIN" $START_X $START_Y
box=$(wait_for_window "$QUESTION_CAPTION") || fail "no question box after pressing Start"
read -r bx by bw bh < <(frame_geometry "$box")
asked=$E2E_WORK/asked.png
box_painted() {
    screenshot "$asked"
    [ "$(colour_count "$asked" $((bx - OX)) $((by - OY)) "$bw" "$bh" $ICON_BLUE)" -gt 0 ]
}
poll "$E2E_WAIT_S" box_painted || fail "the question box was not painted"

expect_frame_request "$box" 0x24 0xa _NET_WM_WINDOW_TYPE_DIALOG
expect_frame_request "$MAIN" 0x2c 0x3a ""
if grep -q "Icon (" <<<"$(xprop -id "$box" _NET_WM_ICON)"; then
    fail "the question box has an icon of its own"
fi
pass "the question box has no icon of its own"

# Minimised, the box takes its owner along; restored, both come back.
iconic() { grep -q "window state: Iconic" <<<"$(xprop -id "$1" WM_STATE)"; }
shown() { grep -q "window state: Normal" <<<"$(xprop -id "$1" WM_STATE)"; }
xdotool windowminimize "$box"
poll "$E2E_WAIT_S" iconic "$box" || fail "the question box was not minimised"
poll "$E2E_WAIT_S" iconic "$MAIN" || fail "the question box was minimised away from its owner"
pass "minimising the question box minimises its owner with it"
wmctrl -i -a "$box"
poll "$E2E_WAIT_S" shown "$box" || fail "the question box did not come back"
poll "$E2E_WAIT_S" shown "$MAIN" || fail "the main window did not come back with its box"
poll "$E2E_WAIT_S" box_painted || fail "the question box was not painted again"
pass "both come back together"

xdotool key Return # the box has the focus
sleep $after_answer_s
after=$E2E_WORK/after.png
screenshot "$after"
keep_artefact "$after" setup_question_box.png
app_running || fail "the program ended"

# The box's frame in client coordinates, cut to the client area.
x0=$((bx - OX < 0 ? 0 : bx - OX)) y0=$((by - OY < 0 ? 0 : by - OY))
x1=$((bx - OX + bw > CLIENT_W ? CLIENT_W : bx - OX + bw))
y1=$((by - OY + bh > CLIENT_H ? CLIENT_H : by - OY + bh))
[ $x0 -lt $x1 ] && [ $y0 -lt $y1 ] || fail "the box did not lie over the main window"
w=$((x1 - x0)) h=$((y1 - y0))
check_eq "$(colour_count "$after" $x0 $y0 $w $h $ICON_BLUE)" 0 "icon pixels where the box was"

# Outside the status label and the (now disabled) button nothing has changed since the
# start; inside the label, the new report is nothing but face colour and black text.
# overlap FILE OUT: the box's area of the client, label and button blacked out.
overlap() {
    convert "$1" -crop "${CLIENT_W}x${CLIENT_H}+$OX+$OY" +repage -fill black \
        -draw "rectangle $LABEL_X,$LABEL_Y $((LABEL_X + LABEL_W - 1)),$((LABEL_Y + LABEL_H - 1))" \
        -draw "rectangle $BTN_X,$BTN_Y $((BTN_X + BTN_W - 1)),$((BTN_Y + BTN_H - 1))" \
        -crop "${w}x${h}+$x0+$y0" +repage "$2"
}
overlap "$before" "$E2E_WORK/before-overlap.png"
overlap "$after" "$E2E_WORK/after-overlap.png"
changed=$(compare -metric AE "$E2E_WORK/before-overlap.png" "$E2E_WORK/after-overlap.png" \
    null: 2>&1 || true)
check_eq "$changed" 0 "changed pixels outside the label and the button where the box was"

lx0=$((x0 > LABEL_X ? x0 : LABEL_X)) ly0=$((y0 > LABEL_Y ? y0 : LABEL_Y))
lx1=$((x1 < LABEL_X + LABEL_W ? x1 : LABEL_X + LABEL_W))
ly1=$((y1 < LABEL_Y + LABEL_H ? y1 : LABEL_Y + LABEL_H))
lw=$((lx1 - lx0)) lh=$((ly1 - ly0))
face=$(colour_count "$after" $lx0 $ly0 $lw $lh $FACE)
ink=$(colour_count "$after" $lx0 $ly0 $lw $lh $DARK)
check_eq "$((face + ink))" "$((lw * lh))" "face and black pixels in the label where the box was"

close_window "$MAIN"
wait_for_exit 10
