// The Windows API's basic value types, as the program's calls spell them.
#pragma once

#include <cstdint>

using BOOL = std::int32_t;
// DWORD is 32 bits on both, but Windows spells it unsigned long: the same type as there
// lets a Windows-only file see both declarations.
#ifdef _WIN32
using DWORD = unsigned long;
#else
using DWORD = std::uint32_t;
#endif
using UINT = std::uint32_t;
using LPCSTR = const char*;

// MessageBeep's "simple beep", the sound of every error report.
inline constexpr UINT kSimpleBeep = 0xFFFFFFFF;

// Macros, as on Windows, so a toolkit header that defines them too stays compatible.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
