#!/usr/bin/env bash
# The welcome text in the window's raster font: crisp pixels, nothing but the face colour
# and black inside the status label (a smoothed font leaves greys between them).
#   setup_font.sh PROGRAM
source "$(dirname "$0")/setup_lib.sh"

setup_archive
start_setup
shot=$E2E_WORK/window.png
screenshot "$shot"
keep_artefact "$shot" setup_font.png

area=$((LABEL_W * LABEL_H))
face=$(colour_count "$shot" $LABEL_X $LABEL_Y $LABEL_W $LABEL_H $FACE)
ink=$(colour_count "$shot" $LABEL_X $LABEL_Y $LABEL_W $LABEL_H $DARK)
[ "$ink" -gt 0 ] || fail "no welcome text in the label"
check_eq "$((face + ink))" "$area" "face-coloured and black pixels in the label ($ink black)"

close_window "$MAIN"
wait_for_exit
check_eq "$APP_STATUS" 0 "exit status after the close box"
