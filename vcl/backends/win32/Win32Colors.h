// The system's current colour scheme, as GetSysColor reports it.
#pragma once

#include "vcl/Types.h"

namespace vcl::winapi {

// The current colour of a system colour index (COLOR_BTNFACE ...); black beyond the
// indices the system knows.
TRGB CurrentSystemColor(unsigned index);

} // namespace vcl::winapi
