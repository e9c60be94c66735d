// A small program for the X11 end-to-end tests: a window through the FLTK backend (and on
// request a dialog it owns), a known scene painted into it, and every event it receives
// written to stdout, one line each, so that a script can drive it like a person.
//
//   e2e_surface_probe [--size WxH] [--caption TEXT] [--title TEXT] [--dialog]
//
// Pressing "d" draws a rectangle at once from program code, flushes, prints
// "drawn-at-once" and sleeps without processing events; "awake" follows.
#include "tests/e2e/ProbeScene.h"

#include "vcl/Exception.h"
#include "vcl/Icon.h"
#include "vcl/backends/fltk/FltkBackend.h"
#include "win32/Cp1252Text.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using win32::Cp1252;

using namespace vcl;

// How long DrawAtOnce sleeps after flushing; during this time no events are processed, so a script
// can check that the drawing stays without any paint.
constexpr unsigned kHoldMilliseconds = 3000;
constexpr TSize kDefaultSize{400, 200};
constexpr TSize kDialogSize{240, 100};
constexpr int kIconSide = 32;
constexpr std::uint32_t kIconTop = 0xFFFF0000;    // opaque red
constexpr std::uint32_t kIconBottom = 0xFF0000FF; // opaque blue

// Defaults used when the command line leaves an option out; a repeated option keeps its last
// value.
struct TOptions {
    TSize Size = kDefaultSize;
    AnsiString Caption = Cp1252("Oberflächenprobe");
    AnsiString Title = "Setup";
    bool Dialog = false;
};

// Flushes after every line so that a script reading stdout through a pipe sees each event at once
// rather than when the buffer fills.
void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Any button other than left or right is reported as middle.
const char* ButtonName(TMouseButton b) {
    switch (b) {
    case TMouseButton::mbLeft:
        return "left";
    case TMouseButton::mbRight:
        return "right";
    default:
        return "middle";
    }
}

// Keys outside this list print as Other; the char field that Key adds still tells them apart.
const char* KeyName(TKey k) {
    switch (k) {
    case TKey::Enter:
        return "Enter";
    case TKey::Space:
        return "Space";
    case TKey::Tab:
        return "Tab";
    case TKey::Escape:
        return "Escape";
    case TKey::Left:
        return "Left";
    case TKey::Right:
        return "Right";
    case TKey::Up:
        return "Up";
    case TKey::Down:
        return "Down";
    default:
        return "Other";
    }
}

// Letters and digits as they are, anything else by its Windows-1252 code.
std::string CharName(char c) {
    // A zero Char, as carried by keys without a character, prints as none.
    if (c == 0)
        return "none";
    // The cast to unsigned char keeps isalnum defined for bytes above 0x7f. The 0x80 bound keeps
    // locale letters out, so a space prints as 0x20 and every non-ASCII byte prints in hex.
    auto code = static_cast<unsigned char>(c);
    if (std::isalnum(code) && code < 0x80)
        return std::string(1, c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", code);
    return hex;
}

// Pixels are stored row by row, y outer and x inner, so the first 16 rows are kIconTop and the
// last 16 kIconBottom.
TIconImage MakeIcon() {
    TIconImage icon;
    icon.Width = icon.Height = kIconSide;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            icon.Pixels.push_back(y < kIconSide / 2 ? kIconTop : kIconBottom);
    return icon;
}

// One probe window: paints its scene (or plain white for the dialog) and logs its events
// prefixed with its name.
class TProbeWindow : public IWindowEvents {
public:
    // scene picks the full probe scene for the main window and the plain paint for the dialog; the
    // window is made later, by Open.
    TProbeWindow(IBackend& backend, std::string name, bool scene)
        : backend_(backend), name_(std::move(name)), scene_(scene) {}

    void Open(const TWindowParams& params) {
        // The size is stored before the window exists, and every later paint uses this requested
        // client size; it is not updated afterwards.
        size_ = params.ClientSize;
        window_ = backend_.CreateNativeWindow(params, *this);
        window_->Show(true);
        Say(name_ + " shown");
    }
    // Dereferences window_, so it is valid only after Open.
    INativeWindow& Window() { return *window_; }
    bool CloseRequested() const { return closeRequested_; }

    void WindowPaint() override {
        Say(name_ + " paint");
        if (scene_)
            probe::PaintScene(window_->Surface(), size_);
        else
            probe::PaintPlain(window_->Surface(), size_);
    }
    void WindowMouseDown(TPoint p, TMouseButton b) override { Mouse("down", p, b); }
    void WindowMouseUp(TPoint p, TMouseButton b) override { Mouse("up", p, b); }
    void WindowMouseMove(TPoint) override {}
    void WindowKeyDown(const TKeyEvent& key) override {
        Key("key", key);
        // Only the scene window reacts to d; the dialog just logs the key.
        if (scene_ && key.Char == 'd')
            DrawAtOnce();
    }
    void WindowKeyUp(const TKeyEvent& key) override { Key("keyup", key); }
    // Only records the request; Run's loop destroys the dialog or ends the program.
    void WindowCloseRequest() override {
        Say(name_ + " close");
        closeRequested_ = true;
    }
    void WindowActivate(bool active) override { Say(name_ + " activate " + (active ? "1" : "0")); }

private:
    void Mouse(const char* what, TPoint p, TMouseButton b) {
        Say(name_ + " " + what + " " + std::to_string(p.X) + " " + std::to_string(p.Y) + " " +
            ButtonName(b));
    }
    void Key(const char* what, const TKeyEvent& key) {
        std::string ch = CharName(key.Char);
        Say(name_ + " " + what + " " + KeyName(key.Key) + " char=" + ch +
            (key.Shift ? " shift" : "") + (key.Alt ? " alt" : ""));
    }
    // What a control's "repaint now" does: straight into the window, then flushed.
    void DrawAtOnce() {
        // Draws into the window surface outside any paint callback, then Flush pushes it to the
        // screen before the log line, so drawn-at-once is printed only once the drawing can be
        // seen.
        probe::PaintAtOnce(window_->Surface(), size_);
        window_->Surface().Flush();
        Say(name_ + " drawn-at-once");
        // backend_.Sleep blocks this thread without processing events, so awake appears only after
        // the hold.
        backend_.Sleep(kHoldMilliseconds);
        Say(name_ + " awake");
    }

    IBackend& backend_;
    std::string name_;
    bool scene_;
    TSize size_;
    std::unique_ptr<INativeWindow> window_;
    bool closeRequested_ = false;
};

bool ParseSize(const char* text, TSize& size) {
    // Accepts the form 640x480; input that does not yield two integers, such as 640, fails. Text
    // after the second number is ignored.
    return std::sscanf(text, "%dx%d", &size.Width, &size.Height) == 2;
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
    for (int i = 1; i < argc; ++i) {
        // A value flag given as the last argument has no value; it then falls through to the else
        // branch and the whole parse fails.
        bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && hasValue) {
            if (!ParseSize(argv[++i], options.Size))
                return false;
        } else if (!std::strcmp(argv[i], "--caption") && hasValue) {
            options.Caption = argv[++i];
        } else if (!std::strcmp(argv[i], "--title") && hasValue) {
            options.Title = argv[++i];
        } else if (!std::strcmp(argv[i], "--dialog")) {
            options.Dialog = true;
        } else {
            return false;
        }
    }
    return true;
}

// Prints metrics for the regular and bold scene font, together with the pixel width of kSceneText
// in each.
void SayMetrics(IBackend& backend) {
    for (bool bold : {false, true}) {
        TFontSpec font = probe::kSceneFont;
        font.Bold = bold;
        TFontMetrics m = backend.FontMetrics(font);
        Say(std::string("metrics ") + (bold ? "bold" : "regular") +
            " height=" + std::to_string(m.Height) + " ascent=" + std::to_string(m.Ascent) +
            " avechar=" + std::to_string(m.AveCharWidth) +
            " width=" + std::to_string(backend.TextWidth(probe::kSceneText, font)));
    }
}

int Run(const TOptions& options) {
    std::unique_ptr<IBackend> backend = fltk::CreateFltkBackend();
    // The application title is set before any window is created.
    backend->SetApplicationTitle(options.Title);
    TSize screen = backend->ScreenSize();
    Say("screen " + std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
    SayMetrics(*backend);

    TIconImage icon = MakeIcon();
    TProbeWindow main(*backend, "main", true);
    TWindowParams params;
    params.Caption = options.Caption;
    params.ClientSize = options.Size;
    // params holds only a pointer to icon, which lives until Run returns and so outlasts the
    // window.
    params.Icon = &icon;
    main.Open(params);

    std::unique_ptr<TProbeWindow> dialog;
    if (options.Dialog) {
        backend->ProcessPending(); // the owner is on the screen before its dialog
        dialog = std::make_unique<TProbeWindow>(*backend, "dialog", false);
        TWindowParams dialogParams;
        dialogParams.Caption = "Probe-Dialog";
        dialogParams.ClientSize = kDialogSize;
        dialogParams.MinimizeBox = false;
        dialogParams.Dialog = true;
        // The dialog is owned by the main window, which is disabled until the dialog closes, so
        // that input goes to the dialog the way it does for a modal dialog.
        dialogParams.Owner = &main.Window();
        main.Window().SetEnabled(false);
        dialog->Open(dialogParams);
    }

    // Each wakeup checks for a closed dialog: destroying it re-enables the owner. If main closes
    // first, the loop ends and dialog, declared after main, is destroyed before it.
    while (!main.CloseRequested()) {
        backend->WaitEvent();
        if (dialog && dialog->CloseRequested()) {
            dialog.reset();
            main.Window().SetEnabled(true);
        }
    }
    return 0;
}

} // namespace

// Exit status 2 for bad arguments, 1 for a vcl Exception thrown during the run, 0 once the main
// window asks to close.
int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--size WxH] [--caption TEXT] [--title TEXT] [--dialog]\n",
                     argv[0]);
        return 2;
    }
    try {
        return Run(options);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
