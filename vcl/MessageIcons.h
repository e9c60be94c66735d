// The pictures of the message box's icons, drawn by us in the platform's classic style:
// 32 x 32 pixels, a few plain colours, transparent around the shape.
#pragma once

#include "vcl/Icon.h"

namespace vcl {

enum class TMessageIconKind { Question, Stop };

// Built once, kept for the life of the program.
const TIconImage& MessageIcon(TMessageIconKind kind);

} // namespace vcl
