// The fonts the library asks for, as GDI fonts made once and kept, and their metrics
// measured in a memory device context.
#pragma once

#include "vcl/Backend.h"
#include "vcl/backends/win32/Win32Handles.h"

#include <vector>

namespace vcl::winapi {

class TWin32Fonts {
public:
    TWin32Fonts();
    // The GDI font for `spec`: the named face, the character height, bold or normal.
    HFONT Font(const TFontSpec& spec);
    TFontMetrics Metrics(const TFontSpec& spec);
    int TextWidth(const AnsiString& text, const TFontSpec& spec);

private:
    struct TEntry {
        TFontSpec Spec;
        TGdiObject Font;
    };
    std::vector<TEntry> fonts_;
    TMemoryDc measure_;
};

} // namespace vcl::winapi
