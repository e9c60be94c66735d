// The application object: title, forms, the message loop, message boxes and the display
// of exceptions that escape an event handler.
#pragma once

#include "vcl/Component.h"
#include "vcl/Exception.h"
#include "vcl/Icon.h"
#include "vcl/MessageBoxConstants.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class TForm;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;
    AnsiString ClassName() const override { return "TApplication"; }

    // Runs the initialisation hook, if one is installed.
    void Initialize();
    std::function<void()> InitProc;

    AnsiString Title() const { return title_; }
    void SetTitle(const AnsiString& title);
    const vcl::TIconImage* Icon() const { return icon_ ? &*icon_ : nullptr; }

    // Creates a form of class T, owned by the application, built from its layout. The
    // first form created becomes the main form. On failure `reference` is left empty.
    template <typename T> void CreateForm(T*& reference);
    TForm* MainForm() const { return mainForm_; }
    std::vector<TForm*> Forms() const;

    // Shows the main form and dispatches until the application is terminated.
    void Run();
    // Dispatches what is waiting, then returns.
    void ProcessMessages();
    // Waits for one turn of events unless calls are queued, then runs the queued calls.
    void HandleMessage();
    // Runs `call` from the message loop, after the current handler has returned: so that a
    // caller from outside (a screen reader's request) is never held by what it starts.
    void QueueAsyncCall(const TObject* target, std::function<void()> call);
    // Drops the calls queued for `target` (it is going away).
    void RemoveAsyncCalls(const TObject* target);
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // A modal box over every window of the application; returns the pressed button's id.
    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);
    // The failure box: the message and a full stop, the title as caption, a stop icon.
    void ShowException(const Exception& e);
    // What happens to an Exception that escapes an event handler.
    void HandleException(const Exception& e) { ShowException(e); }

private:
    void AddForm(TForm* form);
    void RunAsyncCalls();
    struct TAsyncCall {
        const TObject* Target;
        std::function<void()> Call;
    };
    std::deque<TAsyncCall> asyncCalls_;
    AnsiString title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::optional<vcl::TIconImage> icon_;
};

extern TApplication* Application;

template <typename T> void TApplication::CreateForm(T*& reference) {
    reference = nullptr;
    auto* form = new T(this);
    try {
        form->ReadLayout();
    } catch (...) {
        delete form;
        throw;
    }
    reference = form;
    AddForm(form);
}
