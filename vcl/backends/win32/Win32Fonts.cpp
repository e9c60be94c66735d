#include "vcl/backends/win32/Win32Fonts.h"

#include "vcl/Exception.h"
#include "win32/Cp1252Text.h"

using win32::Cp1252;

namespace vcl::winapi {

TWin32Fonts::TWin32Fonts() : measure_(::CreateCompatibleDC(nullptr)) {
    if (!measure_)
        throw Exception(Cp1252("Kein Gerätekontext zum Messen von Text"));
}

HFONT TWin32Fonts::Font(const TFontSpec& spec) {
    for (const TEntry& e : fonts_)
        if (e.Spec == spec)
            return static_cast<HFONT>(e.Font.Get());
    // A negative height asks for the character height without internal leading, as
    // layouts store it; the text goes to GDI as the ANSI bytes it is.
    HFONT font = ::CreateFontA(-spec.Height, 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.Name.c_str());
    if (!font)
        throw Exception("Schrift " + spec.Name + Cp1252(" nicht verfügbar"));
    fonts_.push_back({spec, TGdiObject(font)});
    return font;
}

TFontMetrics TWin32Fonts::Metrics(const TFontSpec& spec) {
    TSavedDc saved(measure_.Get());
    ::SelectObject(measure_.Get(), Font(spec));
    TEXTMETRICA tm{};
    if (!::GetTextMetricsA(measure_.Get(), &tm))
        return {};
    return {static_cast<int>(tm.tmHeight), static_cast<int>(tm.tmAscent),
            static_cast<int>(tm.tmAveCharWidth)};
}

int TWin32Fonts::TextWidth(const AnsiString& text, const TFontSpec& spec) {
    TSavedDc saved(measure_.Get());
    ::SelectObject(measure_.Get(), Font(spec));
    SIZE size{};
    // A failed measurement counts as nothing, as the platform's callers expect.
    if (!::GetTextExtentPoint32A(measure_.Get(), text.data(), static_cast<int>(text.size()), &size))
        return 0;
    return static_cast<int>(size.cx);
}

} // namespace vcl::winapi
