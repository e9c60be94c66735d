// What the FLTK backend shares with its windows.
#pragma once

#include "vcl/backends/Dispatch.h"
#include "vcl/backends/fltk/FltkAccessibility.h"
#include "vcl/backends/fltk/FltkFonts.h"

#include <vector>

class Fl_Window;

namespace vcl::fltk {

class TFltkWindow;

struct TFltkContext {
    TFltkFonts Fonts;
    AnsiString ApplicationTitle;
    std::vector<TFltkWindow*> Windows;
    TDispatch Dispatch;
    // The widget whose paint is running (FLTK's draw()), if any.
    Fl_Window* Painting = nullptr;
    // Declared last: destroyed first, while the fonts and windows' list still exist.
    TFltkAccessibility Accessibility;
};

} // namespace vcl::fltk
