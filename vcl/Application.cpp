/*
 * Implements the application object: the first form added becomes the main form, the message loop
 * alternates backend waits with a queue of deferred calls, and message boxes go to the backend.
 * Each deferred call is keyed by a target object, so an object that is going away can drop its own
 * calls. An Exception thrown by a deferred call is shown in a failure box, and the loop goes on.
 * Run returns only after Terminate sets the flag.
 */
#include "vcl/Application.h"

#include "vcl/Form.h"
#include "vcl/Resources.h"

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    // The program's icon is the MAINICON resource, when the program has one.
    if (auto data = vcl::FindResource("MAINICON")) {
        auto bytes = reinterpret_cast<const std::uint8_t*>(data->data());
        icon_ = vcl::DecodeIcon(std::span<const std::uint8_t>(bytes, data->size()));
    }
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    if (InitProc)
        InitProc();
}

void TApplication::SetTitle(const AnsiString& title) {
    title_ = title;
    vcl::Backend().SetApplicationTitle(title);
}

void TApplication::AddForm(TForm* form) {
    // Only the first form added becomes the main form; later calls leave it as it is.
    if (!mainForm_)
        mainForm_ = form;
}

std::vector<TForm*> TApplication::Forms() const {
    std::vector<TForm*> forms;
    // Owned components are scanned in creation order, and only those that are forms are kept.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TForm*>(Components(i)))
            forms.push_back(f);
    return forms;
}

void TApplication::Run() {
    // Without a main form nothing is shown and the loop never starts.
    if (!mainForm_)
        return;
    mainForm_->Show();
    while (!terminated_)
        HandleMessage();
}

void TApplication::ProcessMessages() {
    vcl::Backend().ProcessPending();
    RunAsyncCalls();
}

void TApplication::HandleMessage() {
    // The wait is skipped while calls are queued, so a deferred call does not sit behind an
    // unrelated event.
    if (asyncCalls_.empty())
        vcl::Backend().WaitEvent();
    RunAsyncCalls();
}

void TApplication::QueueAsyncCall(const TObject* target, std::function<void()> call) {
    asyncCalls_.push_back({target, std::move(call)});
}

void TApplication::RemoveAsyncCalls(const TObject* target) {
    std::erase_if(asyncCalls_, [target](const TAsyncCall& c) { return c.Target == target; });
}

void TApplication::RunAsyncCalls() {
    // Only those queued before: a call that queues another leaves it for the next turn.
    for (std::size_t n = asyncCalls_.size(); n > 0 && !asyncCalls_.empty(); --n) {
        // The count is taken before the loop, and the emptiness check covers a call that drops
        // others through RemoveAsyncCalls. For example, with three queued calls where the first
        // queues a fourth, three run now and the fourth waits. Each call is taken off the queue
        // before it runs, so it never sees itself queued.
        TAsyncCall next = std::move(asyncCalls_.front());
        asyncCalls_.pop_front();
        try {
            next.Call();
        } catch (const Exception& e) {
            // Only Exception is caught here; other exception types leave RunAsyncCalls.
            HandleException(e);
        }
    }
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    return vcl::Backend().ShowMessageBox(text, caption, flags);
}

void TApplication::ShowException(const Exception& e) {
    MessageBox(e.Message() + ".", title_, MB_OK | MB_ICONSTOP);
}
