/*
 * Gives a windowed control a canvas that paints around its opaque children.
 */
#include "vcl/CustomControl.h"

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas_([this] { return DrawTarget(true); }) {}
