/*
 * A windowless control whose canvas also covers opaque children. It paints only while showing.
 */
#include "vcl/GraphicControl.h"

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), canvas_([this] { return DrawTarget(false); }) {}

void TGraphicControl::PaintTree() {
    if (Showing())
        Paint();
}
