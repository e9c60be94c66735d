// The one way into <windows.h>. Its function-name macros would rename our own names
// (TApplication::MessageBox, vcl::FindResource, ISurface::DrawText, RGB, MB_OK ...), so
// they go again at once; a Windows-only file calls the ANSI functions by their full names.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef DrawText
#undef MessageBox
#undef FindResource
#undef CreateWindow
#undef FindWindow
#undef RGB
#undef MB_OK
#undef MB_YESNO
#undef MB_ICONSTOP
#undef MB_ICONQUESTION
#undef IDOK
#undef IDYES
#undef IDNO
