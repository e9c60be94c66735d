// The yardstick for the program's start-up: FLTK opening one plain window of the main
// window's client size, and nothing else.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace {
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 98;
} // namespace

int main() {
    Fl_Window window(kClientWidth, kClientHeight, "Minimal FLTK window");
    window.end();
    window.show();
    return Fl::run();
}
