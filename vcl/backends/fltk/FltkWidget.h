// The FLTK widget behind a TFltkWindow: a single-buffered Fl_Window without children that
// hands its events, its paint and its close box to the window that owns it.
#pragma once

#include "vcl/backends/fltk/FltkWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>

namespace vcl::fltk {

class TFltkWidget : public Fl_Window {
public:
    TFltkWidget(TFltkWindow& owner, TSize size)
        : Fl_Window(std::max(1, size.Width), std::max(1, size.Height)), owner_(&owner) {
        end();
    }
    void Detach() { owner_ = nullptr; }
    int BaseHandle(int event) { return Fl_Window::handle(event); }

    int handle(int event) override {
        if (owner_)
            return owner_->HandleEvent(event);
        return event == FL_SHOW || event == FL_HIDE ? Fl_Window::handle(event) : 1;
    }
    void draw() override {
        if (owner_)
            owner_->Paint();
    }
    // FLTK also calls a window's callback for Escape; only the close box closes.
    static void OnCallback(Fl_Widget* widget, void*) {
        auto* self = static_cast<TFltkWidget*>(widget);
        if (Fl::event() == FL_CLOSE && self->owner_)
            self->owner_->CloseBox();
    }

private:
    TFltkWindow* owner_;
};

} // namespace vcl::fltk
