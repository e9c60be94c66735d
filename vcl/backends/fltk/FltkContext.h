// What the FLTK backend shares with its windows.
#pragma once

#include "vcl/backends/Dispatch.h"
#include "vcl/backends/fltk/FltkAccessibility.h"
#include "vcl/backends/fltk/FltkFonts.h"
#include "vcl/backends/fltk/ScreenScale.h"

#include <vector>

namespace vcl::fltk {

class TFltkSurface;
class TFltkWindow;

struct TFltkContext {
    TFltkFonts Fonts;
    AnsiString ApplicationTitle;
    // Windows show their 1x image enlarged this many times; the library sees 1x only.
    TScreenScale Scale;
    std::vector<TFltkWindow*> Windows;
    TDispatch Dispatch;
    // The surface whose window's paint is running (FLTK's draw()), if any.
    TFltkSurface* Painting = nullptr;
    // Declared last: destroyed first, while the fonts and windows' list still exist.
    TFltkAccessibility Accessibility;
};

} // namespace vcl::fltk
