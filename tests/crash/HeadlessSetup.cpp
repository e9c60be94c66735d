// The program's whole run without a display: the real window and run on the headless
// backend, Start pressed and the question answered Yes at once, every pause on the virtual
// clock, so a run lasts as long as its file work. Run from the archive folder; the exit
// status is 0 for the success summary and 1 for the failure summary.
#include "app/InstallMain.h"
#include "app/InstallState.h"
#include "tests/support/HeadlessSession.h"

int main() {
    THeadlessSession session;
    auto& backend = session.Backend();
    Application->CreateForm(Form1);
    Form1->Show();
    backend.ProcessPending();

    auto* window = backend.FindWindow("Installiere neue Programmdateien");
    if (window == nullptr)
        return 2;
    const TControl* button = Form1->InstallBtn;
    const TPoint origin = button->WindowOrigin();
    backend.MessageBoxAnswers = {IDYES};
    backend.Click(*window, {origin.X + button->Width() / 2, origin.Y + button->Height() / 2});
    backend.ProcessPending();
    if (InstallState.FirstClick)
        return 2; // the run did not happen
    return InstallState.InstallFailed ? 1 : 0;
}
