#include "vcl/backends/fltk/FltkWindow.h"

#include "vcl/backends/fltk/FlWindow.h"
#include "vcl/backends/fltk/FltkIcon.h"
#include "win32/Cp1252.h"

#include <FL/x.H>

#include <algorithm>

namespace vcl::fltk {

namespace {
// How long the window manager may take to say what frame it would draw.
constexpr auto kFrameQueryTimeout = std::chrono::milliseconds(500);
// How long we wait for the frame of a window just shown before leaving it where it is.
constexpr auto kPlacementPatience = std::chrono::seconds(3);
// How long the window manager may take to take a hidden window's frame down.
constexpr auto kWithdrawalTimeout = std::chrono::milliseconds(500);
} // namespace

void TFlWindowDeleter::operator()(TFlWindow* window) const {
    window->Detach();
    Fl::delete_widget(window);
}

TFltkWindow::TFltkWindow(TFltkContext& context, const TWindowParams& params, IWindowEvents& events)
    : context_(context), events_(events),
      window_(std::make_unique<TFlWindow>(*this, params.ClientSize).release()),
      owner_(dynamic_cast<TFltkWindow*>(params.Owner)), minimizeBox_(params.MinimizeBox),
      dialog_(params.Dialog),
      size_(params.ClientSize), clip_{0, 0, params.ClientSize.Width, params.ClientSize.Height},
      caption_(win32::Cp1252ToUtf8(params.Caption)) {
    window_->size_range(window_->w(), window_->h(), window_->w(), window_->h());
    window_->box(FL_NO_BOX);
    window_->callback(&TFlWindow::OnCallback);
    if (params.Icon)
        SetWindowIcon(*window_, *params.Icon);
    ApplyLabels();
    context_.Windows.push_back(this);
}

TFltkWindow::~TFltkWindow() {
    context_.Accessibility.SetRoot(*this, nullptr);
    auto& windows = context_.Windows;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    for (TFltkWindow* w : windows)
        if (w->owner_ == this)
            w->owner_ = nullptr;
    if (context_.Painting == this)
        context_.Painting = nullptr;
}

void TFltkWindow::ApplyLabels() {
    window_->copy_label(caption_.c_str());
    if (!iconLabel_.empty())
        window_->iconlabel(iconLabel_.c_str());
    if (window_->shown())
        SetLegacyNames(fl_display, XId(), caption_, iconLabel_.empty() ? caption_ : iconLabel_);
}

void TFltkWindow::SetCaption(const AnsiString& caption) {
    caption_ = win32::Cp1252ToUtf8(caption);
    ApplyLabels();
    if (window_->shown())
        XFlush(fl_display);
}

void TFltkWindow::SetClientSize(TSize size) {
    size_ = size;
    clip_ = {0, 0, size.Width, size.Height};
    int w = std::max(1, size.Width), h = std::max(1, size.Height);
    window_->size_range(w, h, w, h);
    window_->size(w, h);
    if (window_->shown()) {
        // FLTK has rewritten the frame hints for the new size.
        ApplyWmHints(fl_display, XId(), Hints());
        XFlush(fl_display);
    }
    window_->redraw();
}

unsigned long TFltkWindow::XId() const {
    return fl_xid(window_.get());
}

TWmHints TFltkWindow::Hints() const {
    TWmHints hints;
    hints.ClientSize = size_;
    hints.MinimizeBox = minimizeBox_;
    hints.Dialog = dialog_;
    if (owner_ && owner_->window_->shown())
        hints.TransientFor = owner_->XId();
    return hints;
}

TPoint TFltkWindow::CentredClientOrigin(const TFrameExtents& frame) const {
    TPoint outer = CentreOnScreen(FullScreenSize(fl_display), frame.Around(size_));
    return {outer.X + frame.Left, outer.Y + frame.Top};
}

void TFltkWindow::Show(bool centred) {
    bool first = !shownBefore_;
    if (first && !context_.ApplicationTitle.empty()) {
        // The window manager reads the class only when it first sees the window.
        window_->xclass(context_.ApplicationTitle.c_str());
        iconLabel_ = win32::Cp1252ToUtf8(context_.ApplicationTitle);
        ApplyLabels();
    }
    std::optional<TFrameExtents> predicted;
    if (first && centred) {
        predicted = PredictFrameExtents(fl_display, Hints(), kFrameQueryTimeout);
        TPoint origin = CentredClientOrigin(predicted.value_or(TFrameExtents{}));
        window_->position(origin.X, origin.Y);
    }
    bool create = !window_->shown();
    window_->show();
    visible_ = true;
    shownBefore_ = true;
    if (create) {
        ApplyWmHints(fl_display, XId(), Hints());
        ApplyLabels();
    }
    if (first && centred) {
        // FLTK pulls new windows fully onto the screen; a framed one wider than the
        // screen belongs with its frame's edge at 0. Undo that before the frame appears.
        TPoint origin = CentredClientOrigin(predicted.value_or(TFrameExtents{}));
        XMoveWindow(fl_display, XId(), origin.X, origin.Y);
        placement_ =
            TPlacement{predicted.value_or(TFrameExtents{}), std::chrono::steady_clock::now()};
    }
    XFlush(fl_display);
    if (first)
        context_.Accessibility.StartIfAnnounced(context_.ApplicationTitle);
}

TPoint TFltkWindow::ScreenOrigin() const {
    return window_->shown() ? ClientOrigin(fl_display, XId()) : TPoint{};
}

void TFltkWindow::FinishPlacement() {
    if (!placement_ || !window_->shown())
        return;
    std::optional<TFrameExtents> frame = ReadFrameExtents(fl_display, XId());
    if (!frame) {
        bool waiting = HasWindowManager(fl_display) &&
                       std::chrono::steady_clock::now() - placement_->Since < kPlacementPatience;
        if (!waiting)
            placement_.reset();
        return;
    }
    TPoint wanted = CentredClientOrigin(*frame);
    if (ClientOrigin(fl_display, XId()) != wanted) {
        XMoveWindow(fl_display, XId(), wanted.X, wanted.Y);
        XFlush(fl_display);
    }
    placement_.reset();
}

void TFltkWindow::Hide() {
    visible_ = false;
    placement_.reset();
    if (!window_->shown())
        return;
    Window id = XId();
    window_->hide();
    // What lay beneath may be painted again only once the frame is gone as well.
    XSync(fl_display, False);
    WaitUntilUnmanaged(fl_display, id, kWithdrawalTimeout);
}

void TFltkWindow::Invalidate() {
    window_->redraw();
}

TFltkWindow* TFltkWindow::ShownDialog() const {
    auto& windows = context_.Windows;
    auto it = std::find_if(windows.rbegin(), windows.rend(), [this](const TFltkWindow* w) {
        return w->owner_ == this && w->visible_ && w->window_->shown();
    });
    return it == windows.rend() ? nullptr : *it;
}

void TFltkWindow::Activated(bool active) {
    // FLTK moves focus inside show() and hide() too; those reports wait for dispatch.
    if (context_.Dispatching == 0) {
        pendingActive_ = active;
        return;
    }
    if (reportedActive_ == active)
        return;
    reportedActive_ = active;
    context_.Accessibility.Activated(*this, active);
    Report([&] { events_.WindowActivate(active); });
}

void TFltkWindow::CloseBox() {
    if (enabled_)
        Report([this] { events_.WindowCloseRequest(); });
}

void TFltkWindow::AfterDispatch() {
    if (repaintLater_ && !context_.Failure) {
        repaintLater_ = false;
        window_->redraw();
    }
    FinishPlacement();
    if (pendingActive_) {
        bool active = *pendingActive_;
        pendingActive_.reset();
        Activated(active); // last: the handler may destroy this window
    }
}

} // namespace vcl::fltk
