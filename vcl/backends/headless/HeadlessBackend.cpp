/*
 * In-memory backend for tests. Windows register in windows_ when created and remove themselves
 * through Forget when destroyed. Injected input and posted actions share one FIFO queue, served by
 * ProcessPending or WaitEvent, with paints of dirty visible windows after it. Drawing goes both
 * into each window's RGB buffer and into the journal. Time is virtual: Sleep only advances a
 * counter. Message boxes take scripted answers before showing the dialog.
 */
#include "vcl/backends/headless/HeadlessBackend.h"

#include "vcl/MessageDialog.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace vcl::headless {

THeadlessBackend::THeadlessBackend() = default;
THeadlessBackend::~THeadlessBackend() = default;

// The caller owns the window; the backend keeps a raw pointer until the window's destructor calls
// Forget.
std::unique_ptr<INativeWindow> THeadlessBackend::CreateNativeWindow(const TWindowParams& params,
                                                                    IWindowEvents& events) {
    auto w = std::make_unique<THeadlessWindow>(*this, params, events);
    windows_.push_back(w.get());
    return w;
}

// With duplicate captions the earliest created window wins.
THeadlessWindow* THeadlessBackend::FindWindow(const AnsiString& caption) const {
    for (auto* w : windows_)
        if (w->Caption == caption)
            return w;
    return nullptr;
}

void THeadlessBackend::Enqueue(THeadlessWindow* target, std::function<void(IWindowEvents&)> event) {
    queue_.push_back({target, std::move(event), {}});
}

void THeadlessBackend::Post(std::function<void()> action) {
    queue_.push_back({nullptr, {}, std::move(action)});
}

// Queued events for the window are emptied rather than erased, so the queue keeps its length while
// ProcessPending counts through it. Posted actions stay.
void THeadlessBackend::Forget(THeadlessWindow* w) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    for (auto& q : queue_)
        if (q.Target == w)
            q.Event = nullptr;
}

// Always the left button, down then up at the same point, as two separate queue entries.
void THeadlessBackend::Click(THeadlessWindow& w, TPoint p) {
    Enqueue(&w, [p](IWindowEvents& e) { e.WindowMouseDown(p, TMouseButton::mbLeft); });
    Enqueue(&w, [p](IWindowEvents& e) { e.WindowMouseUp(p, TMouseButton::mbLeft); });
}

void THeadlessBackend::Key(THeadlessWindow& w, TKey key, char ch) {
    TKeyEvent k{key, ch, false, false};
    Enqueue(&w, [k](IWindowEvents& e) { e.WindowKeyDown(k); });
    Enqueue(&w, [k](IWindowEvents& e) { e.WindowKeyUp(k); });
}

void THeadlessBackend::CloseRequest(THeadlessWindow& w) {
    Enqueue(&w, [](IWindowEvents& e) { e.WindowCloseRequest(); });
}

// The entry is popped before it runs, so handlers may enqueue more. An emptied entry of a
// forgotten window is dropped but still counts as dispatched.
bool THeadlessBackend::DispatchOne() {
    if (queue_.empty())
        return false;
    TQueued q = std::move(queue_.front());
    queue_.pop_front();
    if (q.Action) {
        q.Action();
    } else if (q.Event && q.Target) {
        // A disabled window (one under a modal dialog) takes no input; paints still come.
        if (q.Target->Enabled)
            q.Event(q.Target->Events());
    }
    return true;
}

// n is the queue length at entry: with 2 waiting, where the first handler queues 3 more, only the
// 2 run. Windows are iterated over a copy because a paint handler may create or destroy windows.
void THeadlessBackend::ProcessPending() {
    // Only what is waiting now; events queued by the handlers wait for the next call.
    for (std::size_t n = queue_.size(); n > 0 && DispatchOne(); --n) {
    }
    // Paints come last, as the platform gives them the lowest priority.
    for (auto* w : std::vector<THeadlessWindow*>(windows_))
        if (w->TakeDirty())
            w->Events().WindowPaint();
}

// Throws rather than block, since no input can arrive unless the test injects it.
void THeadlessBackend::WaitEvent() {
    bool dirty = std::any_of(windows_.begin(), windows_.end(),
                             [](THeadlessWindow* w) { return w->IsDirty(); });
    if (queue_.empty() && !dirty)
        throw std::logic_error("headless: waiting for input that the test never injected");
    ProcessPending();
}

// Height 13, regular: Height + kInternalLeading = 15, then 13, and a cell width of 6.
TFontMetrics THeadlessBackend::FontMetrics(const TFontSpec& font) {
    int width = font.Bold ? kBoldCharWidth : kRegularCharWidth;
    return {font.Height + kInternalLeading, font.Height, width};
}

// Every character is one cell wide: "abc" in a regular font is 18.
int THeadlessBackend::TextWidth(const AnsiString& text, const TFontSpec& font) {
    return static_cast<int>(text.size()) * FontMetrics(font).AveCharWidth;
}

void THeadlessBackend::Beep() {
    Record({TJournalEntry::Kind::Beep, {}, {}, {}, 0, {}});
}

// No real waiting; Now() moves forward by the given time.
void THeadlessBackend::Sleep(DWORD milliseconds) {
    now_ += milliseconds;
    Record({TJournalEntry::Kind::Sleep, {}, {}, {}, milliseconds, {}});
}

// The box is journalled whether the answer is scripted or comes from the dialog. Answers are taken
// first in, first out.
int THeadlessBackend::ShowMessageBox(const AnsiString& text, const AnsiString& caption,
                                     unsigned flags) {
    Record({TJournalEntry::Kind::MessageBox, text, {}, {}, flags, caption});
    if (MessageBoxAnswers.empty())
        return ShowMessageDialog(text, caption, flags);
    int answer = MessageBoxAnswers.front();
    MessageBoxAnswers.pop_front();
    return answer;
}

THeadlessWindow::THeadlessWindow(THeadlessBackend& backend, const TWindowParams& params,
                                 IWindowEvents& events)
    : Caption(params.Caption), MinimizeBox(params.MinimizeBox), MaximizeBox(params.MaximizeBox),
      Dialog(params.Dialog), Owner(params.Owner), HasIcon(params.Icon != nullptr),
      backend_(backend), events_(events) {
    // Allocates the buffer, sets the clip and marks the window dirty, so its first show paints.
    SetClientSize(params.ClientSize);
}

THeadlessWindow::~THeadlessWindow() {
    backend_.Forget(this);
}

void THeadlessWindow::SetClientSize(TSize size) {
    size_ = size;
    // A negative size allocates no pixels. Every resize resets the buffer to black and the clip to
    // the whole area.
    pixels_.assign(static_cast<std::size_t>(std::max(0, size.Width)) *
                       static_cast<std::size_t>(std::max(0, size.Height)),
                   TRGB{0, 0, 0});
    clip_ = {0, 0, size.Width, size.Height};
    dirty_ = true;
}

// A 200x100 client area gives a 206x125 frame.
TSize THeadlessWindow::OuterSize() const {
    return {size_.Width + 2 * kFrameBorder, size_.Height + 2 * kFrameBorder + kFrameCaption};
}

// Only the first show centres; later shows keep Position. Activation is queued, not sent at once.
void THeadlessWindow::Show(bool centred) {
    if (!shownBefore_ && centred)
        Position = CentreOnScreen(backend_.Screen, OuterSize());
    shownBefore_ = true;
    visible_ = true;
    dirty_ = true;
    backend_.Record({TJournalEntry::Kind::Show, Caption, {}, Position, 0, {}});
    backend_.Enqueue(this, [](IWindowEvents& e) { e.WindowActivate(true); });
}

void THeadlessWindow::AccessibleChanged(IAccessibleObject& object, TAccessibleChange change) {
    // The name is read now because the event may outlive the object. A destroyed object's name is
    // not read at all.
    bool gone = change == TAccessibleChange::Destroyed;
    backend_.AccessibleEvents.push_back(
        {&object, change, gone ? AnsiString() : object.AccessibleName()});
    if (gone && AccessibleRoot == &object)
        AccessibleRoot = nullptr;
}

void THeadlessWindow::Announce(const AnsiString& text, TAnnouncePriority priority) {
    backend_.Announcements.push_back({text, priority, Caption});
}

bool THeadlessWindow::TakeDirty() {
    // A hidden window keeps its dirty flag and paints once it is shown again.
    bool d = dirty_ && visible_;
    if (d)
        dirty_ = false;
    return d;
}

void THeadlessWindow::FillRect(const TRect& r, TRGB color) {
    // Drawing is clipped to both the clip and the client area. Pixels are row-major, y * Width +
    // x.
    TRect c = r.Intersect(clip_).Intersect({0, 0, size_.Width, size_.Height});
    for (int y = c.Top; y < c.Bottom; ++y)
        for (int x = c.Left; x < c.Right; ++x)
            pixels_[static_cast<std::size_t>(y) * size_.Width + x] = color;
}

void THeadlessWindow::DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font,
                               TRGB color) {
    backend_.Record({TJournalEntry::Kind::Text, text, color, cell, 0, {}});
    // Each visible character is an ink block inside its cell: enough to see where text
    // lies and in which colour, with metrics that never change.
    TFontMetrics m = backend_.FontMetrics(font);
    // With regular metrics a character at x 10 inks columns 11 to 14, a space at 16 is skipped,
    // and the next character at 22 inks 23 to 26.
    int x = cell.X;
    for (char ch : text) {
        if (ch != ' ' && ch != '\t')
            FillRect({x + 1, cell.Y + 2, x + m.AveCharWidth - 1, cell.Y + m.Height - 2}, color);
        x += m.AveCharWidth;
    }
}

void THeadlessWindow::Flush() {
    backend_.Record({TJournalEntry::Kind::Flush, Caption, {}, {}, 0, {}});
}

TRGB THeadlessWindow::Pixel(int x, int y) const {
    // Throws instead of reading outside the buffer.
    if (x < 0 || y < 0 || x >= size_.Width || y >= size_.Height)
        throw std::out_of_range("pixel outside the client area");
    return pixels_[static_cast<std::size_t>(y) * size_.Width + x];
}

// Binary PPM: a text header with width, height and maxval 255, then 3 raw bytes per pixel, row by
// row from the top. The result is the stream's state after the last write.
bool THeadlessWindow::SavePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << size_.Width << ' ' << size_.Height << "\n255\n";
    for (const TRGB& p : pixels_)
        out.put(static_cast<char>(p.R)).put(static_cast<char>(p.G)).put(static_cast<char>(p.B));
    return static_cast<bool>(out);
}

// Ownership moves to InstallBackend. The reference stays valid only while that backend is
// installed.
THeadlessBackend& InstallHeadlessBackend() {
    auto backend = std::make_unique<THeadlessBackend>();
    THeadlessBackend& ref = *backend;
    InstallBackend(std::move(backend));
    return ref;
}

} // namespace vcl::headless
