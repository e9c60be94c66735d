// Exception as the component library offers it to programs; the class itself lives in the
// system layer (win32/Exception.h), below everything that raises it.
#pragma once

#include "win32/Exception.h"
