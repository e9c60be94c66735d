#include "vcl/backends/fltk/FltkWindow.h"

#include "vcl/backends/fltk/FltkIcon.h"
#include "vcl/backends/fltk/FltkWidget.h"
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

void TFltkWidgetDeleter::operator()(TFltkWidget* widget) const {
    widget->Detach();
    Fl::delete_widget(widget);
}

TFltkWindow::TFltkWindow(TFltkContext& context, const TWindowParams& params, IWindowEvents& events)
    : context_(context), events_(events),
      widget_(std::make_unique<TFltkWidget>(*this, context.Scale.Up(params.ClientSize)).release()),
      surface_(context, *widget_, params.ClientSize),
      input_(context.Dispatch, events, *widget_, context.Scale),
      owner_(dynamic_cast<TFltkWindow*>(params.Owner)), minimizeBox_(params.MinimizeBox),
      dialog_(params.Dialog), size_(params.ClientSize),
      caption_(win32::Cp1252ToUtf8(params.Caption)) {
    widget_->size_range(widget_->w(), widget_->h(), widget_->w(), widget_->h());
    widget_->box(FL_NO_BOX);
    widget_->callback(&TFltkWidget::OnCallback);
    if (params.Icon)
        SetWindowIcon(*widget_, *params.Icon);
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
    if (context_.Painting == &surface_)
        context_.Painting = nullptr;
}

void TFltkWindow::ApplyLabels() {
    widget_->copy_label(caption_.c_str());
    if (!iconLabel_.empty())
        widget_->iconlabel(iconLabel_.c_str());
    if (widget_->shown())
        SetLegacyNames(fl_display, XId(), caption_, iconLabel_.empty() ? caption_ : iconLabel_);
}

void TFltkWindow::SetCaption(const AnsiString& caption) {
    caption_ = win32::Cp1252ToUtf8(caption);
    ApplyLabels();
    if (widget_->shown())
        XFlush(fl_display);
}

void TFltkWindow::SetClientSize(TSize size) {
    size_ = size;
    surface_.SetSize(size);
    TSize shown = ShownSize();
    int w = std::max(1, shown.Width), h = std::max(1, shown.Height);
    widget_->size_range(w, h, w, h);
    widget_->size(w, h);
    if (widget_->shown()) {
        // FLTK has rewritten the frame hints for the new size.
        ApplyWmHints(fl_display, XId(), Hints());
        XFlush(fl_display);
    }
    widget_->redraw();
}

unsigned long TFltkWindow::XId() const {
    return fl_xid(widget_.get());
}

TWmHints TFltkWindow::Hints() const {
    TWmHints hints;
    hints.ClientSize = ShownSize();
    hints.MinimizeBox = minimizeBox_;
    hints.Dialog = dialog_;
    if (owner_ && owner_->widget_->shown())
        hints.TransientFor = owner_->XId();
    return hints;
}

TPoint TFltkWindow::CentredClientOrigin(const TFrameExtents& frame) const {
    TPoint outer = CentreOnScreen(FullScreenSize(fl_display), frame.Around(ShownSize()));
    return {outer.X + frame.Left, outer.Y + frame.Top};
}

void TFltkWindow::Show(bool centred) {
    bool first = !shownBefore_;
    if (first && !context_.ApplicationTitle.empty()) {
        // The window manager reads the class only when it first sees the window.
        widget_->xclass(context_.ApplicationTitle.c_str());
        iconLabel_ = win32::Cp1252ToUtf8(context_.ApplicationTitle);
        ApplyLabels();
    }
    std::optional<TFrameExtents> predicted;
    if (first && centred) {
        predicted = PredictFrameExtents(fl_display, Hints(), kFrameQueryTimeout);
        TPoint origin = CentredClientOrigin(predicted.value_or(TFrameExtents{}));
        widget_->position(origin.X, origin.Y);
    }
    bool create = !widget_->shown();
    widget_->show();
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
    return widget_->shown() ? ClientOrigin(fl_display, XId()) : TPoint{};
}

void TFltkWindow::FinishPlacement() {
    if (!placement_ || !widget_->shown())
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
    if (!widget_->shown())
        return;
    Window id = XId();
    widget_->hide();
    // What lay beneath may be painted again only once the frame is gone as well.
    XSync(fl_display, False);
    WaitUntilUnmanaged(fl_display, id, kWithdrawalTimeout);
}

void TFltkWindow::Invalidate() {
    widget_->redraw();
}

TFltkWindow* TFltkWindow::ShownDialog() const {
    auto& windows = context_.Windows;
    auto it = std::find_if(windows.rbegin(), windows.rend(), [this](const TFltkWindow* w) {
        return w->owner_ == this && w->visible_ && w->widget_->shown();
    });
    return it == windows.rend() ? nullptr : *it;
}

void TFltkWindow::Activated(bool active) {
    // FLTK moves focus inside show() and hide() too; those reports wait for dispatch.
    if (!context_.Dispatch.Active()) {
        pendingActive_ = active;
        return;
    }
    if (reportedActive_ == active)
        return;
    reportedActive_ = active;
    context_.Accessibility.Activated(*this, active);
    context_.Dispatch.Report([&] { events_.WindowActivate(active); });
}

void TFltkWindow::Paint() {
    if (context_.Dispatch.Failed() || !context_.Dispatch.Active()) {
        repaintLater_ = true;
        return;
    }
    TFltkSurface::TPaintPass pass(surface_);
    context_.Dispatch.Report([this] { events_.WindowPaint(); });
}

int TFltkWindow::HandleEvent(int event) {
    // A screen reader hears every key of ours first and may take it for itself. FLTK's
    // current X event is only valid inside a key event's handling.
    bool key = event == FL_KEYBOARD || event == FL_SHORTCUT || event == FL_KEYUP;
    if (key && input_.IsOwnKeyEvent() && context_.Accessibility.Key(fl_xevent->xkey))
        return 1;
    if (std::optional<int> handled = input_.Handle(event))
        return *handled;
    switch (event) {
    case FL_FOCUS:
        // As on Windows, activating a window that waits for its dialog activates the dialog.
        if (!input_.Enabled())
            if (TFltkWindow* dialog = ShownDialog())
                RequestActivation(fl_display, dialog->XId(), XId(), fl_event_time);
        Activated(true);
        return 1;
    case FL_UNFOCUS:
        Activated(false);
        return 1;
    default:
        return widget_->BaseHandle(event);
    }
}

void TFltkWindow::CloseBox() {
    if (input_.Enabled())
        context_.Dispatch.Report([this] { events_.WindowCloseRequest(); });
}

void TFltkWindow::AfterDispatch() {
    if (repaintLater_ && !context_.Dispatch.Failed()) {
        repaintLater_ = false;
        widget_->redraw();
    }
    FinishPlacement();
    if (pendingActive_) {
        bool active = *pendingActive_;
        pendingActive_.reset();
        Activated(active); // last: the handler may destroy this window
    }
}

} // namespace vcl::fltk
