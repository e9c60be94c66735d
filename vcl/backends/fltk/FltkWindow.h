// A native window as one top-level FLTK window: its caption, size, placement and
// activation, and the paint pass; it owns the window's surface (FltkSurface.h) and input
// (FltkInput.h) and reports what FLTK tells it to the component library.
#pragma once

#include "vcl/Backend.h"
#include "vcl/backends/fltk/FltkContext.h"
#include "vcl/backends/fltk/FltkInput.h"
#include "vcl/backends/fltk/FltkSurface.h"
#include "vcl/backends/fltk/X11Wm.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vcl::fltk {

class TFltkWidget;
// FLTK may still be inside the widget's handler when we let go of it: it deletes it later.
struct TFltkWidgetDeleter {
    void operator()(TFltkWidget* widget) const;
};

class TFltkWindow : public INativeWindow {
public:
    TFltkWindow(TFltkContext& context, const TWindowParams& params, IWindowEvents& events);
    ~TFltkWindow() override;
    TFltkWindow(const TFltkWindow&) = delete;
    TFltkWindow& operator=(const TFltkWindow&) = delete;

    ISurface& Surface() override { return surface_; }
    void SetCaption(const AnsiString& caption) override;
    void SetClientSize(TSize size) override;
    void Show(bool centred) override;
    void Hide() override;
    bool Visible() const override { return visible_; }
    void SetEnabled(bool enabled) override { input_.SetEnabled(enabled); }
    void Invalidate() override;
    // To a screen reader through the accessibility plugin, where it runs.
    void SetAccessibleRoot(IAccessibleObject* root) override {
        context_.Accessibility.SetRoot(*this, root);
    }
    void AccessibleChanged(IAccessibleObject& object, TAccessibleChange change) override {
        context_.Accessibility.Changed(object, change);
    }
    void Announce(const AnsiString& text, TAnnouncePriority priority) override {
        context_.Accessibility.Announce(*this, text, priority);
    }

    // From the widget.
    void Paint();
    int HandleEvent(int event);
    void CloseBox();

    // From the backend once FLTK has dispatched: reports what happened outside dispatch
    // and finishes the first placement. May destroy the window through its handlers.
    void AfterDispatch();
    bool HasHeldBackReports() const { return pendingActive_.has_value() || repaintLater_; }
    // The client area's top-left corner on the screen.
    TPoint ScreenOrigin() const;

private:
    // A first showing centred on the screen, corrected once the frame is known.
    struct TPlacement {
        TFrameExtents Assumed;
        std::chrono::steady_clock::time_point Since;
    };

    void Activated(bool active);
    // The newest visible window this one owns.
    TFltkWindow* ShownDialog() const;
    unsigned long XId() const;
    TWmHints Hints() const;
    TPoint CentredClientOrigin(const TFrameExtents& frame) const;
    void FinishPlacement();
    void ApplyLabels();
    // The client area on the screen: the library's size times the scale.
    TSize ShownSize() const { return context_.Scale.Up(size_); }

    TFltkContext& context_;
    IWindowEvents& events_;
    std::unique_ptr<TFltkWidget, TFltkWidgetDeleter> widget_;
    TFltkSurface surface_;
    TFltkInput input_;
    TFltkWindow* owner_;
    bool minimizeBox_;
    bool dialog_;
    TSize size_;
    std::string caption_;   // UTF-8
    std::string iconLabel_; // UTF-8; FLTK keeps a pointer to it
    bool visible_ = false;
    bool shownBefore_ = false;
    bool repaintLater_ = false;
    std::optional<bool> reportedActive_;
    std::optional<bool> pendingActive_;
    std::optional<TPlacement> placement_;
};

} // namespace vcl::fltk
