// Not a test program: the tests cp1252_text_* compile it. Without PROBE_UNSPELLABLE it
// compiles; with it, a text Windows-1252 cannot spell must stop the build.
#include "win32/Cp1252Text.h"

#include <string>

std::string Spellable() {
    return win32::Cp1252("Größe: 5 € – „genau“");
}

#ifdef PROBE_UNSPELLABLE
std::string Unspellable() {
    return win32::Cp1252("Größe: 5 m²… 日本");
}
#endif
