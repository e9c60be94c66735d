/*
 * Runs a one-shot installer from the main window. The first click on the install button loads the
 * folder and file lists, then creates each listed folder, then moves each listed file from the
 * current folder to the path its line names. Every step is reported through Message or Error and
 * advances the progress bar. InstallState carries whether the first click has happened and whether
 * anything failed, and it outlives the click.
 */
#include "app/InstallMain.h"

#include "app/InstallState.h"
#include "app/SourceName.h"
#include "file/FILE.h"
#include "vcl/Application.h"
#include "vcl/HeardWhole.h"
#include "win32/Files.h"
#include "win32/System.h"

#include <memory>

TForm1* Form1 = nullptr;
TInstallState InstallState;

namespace {

constexpr DWORD kMessagePause = 250;
constexpr DWORD kErrorPause = 5000;
// MessageBeep's value for the plain speaker beep rather than a system sound.
constexpr UINT kSimpleBeep = 0xFFFFFFFF;

const AnsiString InstDirName = "InstDir.inf";
const AnsiString InstFileName = "InstFile.inf";

} // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

TForm1::~TForm1() = default;

const TPublishedTable& TForm1::Published() const {
    static const TPublishedTable table = {
        {PublishField("ContentPanel", &TForm1::ContentPanel),
         PublishField("InstallBtn", &TForm1::InstallBtn),
         PublishField("Progress", &TForm1::Progress), PublishField("Panel1", &TForm1::Panel1),
         PublishField("Status", &TForm1::Status)},
        {PublishEvent("InstallBtnClick", &TForm1::InstallBtnClick),
         PublishMethod("Error", &TForm1::Error), PublishMethod("Message", &TForm1::Message)}};
    return table;
}

void TForm1::InstallBtnClick(TObject*) {
    bool& FirstClick = InstallState.FirstClick;
    bool& InstallFailed = InstallState.InstallFailed;
    // After a finished run the button reads "Ende", so any later click only closes the window.
    if (!FirstClick) {
        Message("Programm wird beendet...");
        Close();
        return;
    }

    InstallFailed = false;
    InstallBtn->SetEnabled(false);
    Progress->SetMax(2);
    Progress->SetPosition(0);
    Message("Schritte der Installation:\n\r1. Initialisierung\n\r2. Erstellen der Ordner\n\r3. "
            "Kopieren der Dateien in den Datenordner");
    // Any answer but Yes, including dismissing the box, counts as the folder being absent; that
    // answer decides whether folder failures count.
    bool FolderAbsent =
        Application->MessageBox("Existiert auf ihrem PC ein Ordner [C:\\Keldrano]?",
                                "Wichtige Frage!", MB_YESNO | MB_ICONQUESTION) != IDYES;
    Message("Initialisiere...\n\rReserviere Speicher...");
    auto DirList = std::make_unique<TStringList>();
    auto FileList = std::make_unique<TStringList>();
    AnsiString SourceName;
    Progress->SetPosition(Progress->Position() + 1);
    Message("Initialisiere...\n\rLade Informationsdateien...");
    // If either list fails to load, InstallFailed skips folder and file work and goes straight to
    // the failure summary.
    if (!LoadInstallLists(*DirList, *FileList))
        InstallFailed = true;
    Progress->SetPosition(Progress->Position() + 1);

    if (!InstallFailed) {
        // The bar restarts with one step per folder and per file; for example, 2 folders and 5
        // files give a maximum of 7.
        Progress->SetMax(DirList->Count() + FileList->Count());
        Progress->SetPosition(0);
        for (int i = 0; i < DirList->Count(); ++i) {
            const AnsiString& folder = DirList->Strings(i);
            Message("Erstelle Ordner \"" + folder + "\"...");
            Progress->SetPosition(Progress->Position() + 1);
            // With the answer Yes a folder that cannot be made is not reported.
            if (CreateFullPath(folder.c_str()) == 0 && FolderAbsent) {
                Error("Konnte Ordner nicht erstellen.");
                InstallFailed = true;
            }
            Application->ProcessMessages();
        }

        // With a Yes answer, folder failures never set InstallFailed, so files are still copied.
        // Only after No can a folder failure cancel the whole copy loop.
        if (FolderAbsent && InstallFailed) {
            Error("Einige Ordner konnten nicht erstellt werden.\n\rDas Kopieren der Dateien wird "
                  "abgebrochen.\n\rA_c_h_t_u_n_g: Das zu installierende Programm ist nicht "
                  "lauff\xE4hig!!!");
        } else {
            for (int i = 0; i < FileList->Count(); ++i) {
                const AnsiString& destination = FileList->Strings(i);
                Message("Extrahiere Dateiname...");
                // The source is the bare name looked up in the current folder. An empty name makes
                // CopyFileA fail, which counts as a failed move.
                SourceName = ExtractSourceName(destination);
                Message("Verschiebe Datei \"" + SourceName + "\" nach \"" + destination + "\"...");
                Progress->SetPosition(Progress->Position() + 1);
                // The source goes only once a complete copy exists at the destination.
                if (CopyFileA(SourceName.c_str(), destination.c_str(), FALSE)) {
                    DeleteFileA(SourceName.c_str());
                } else {
                    Error("Konnte Datei nicht verschieben.");
                    InstallFailed = true;
                }
                Application->ProcessMessages();
            }
        }
    }

    vcl::THeardWhole Summary(*this);
    if (InstallFailed)
        Message("Es sind Fehler bei der Installation aufgetreten.\n\rBeenden Sie das Programm und "
                "entpacken Sie das Archiv erneut.\n\rWenn es dann immer noch nicht klappt, "
                "kontaktieren Sie den Autor (E-Mail in der readme.txt).");
    else
        Message(
            "Installation erfolgreich beendet!\n\rSie k\xF6nnen das installierte Programm jetzt "
            "ausf\xFChren!");
    InstallBtn->SetCaption("Ende");
    InstallBtn->SetEnabled(true);
    // Cleared only here, at the end of the run, whatever its outcome.
    FirstClick = false;
    DirList.reset();
    FileList.reset();
}

bool TForm1::LoadInstallLists(TStringList& dirList, TStringList& fileList) {
    try {
        // Both files must load, InstDir.inf first; any exception from either one yields false
        // after Error's five-second pause.
        dirList.LoadFromFile(InstDirName);
        fileList.LoadFromFile(InstFileName);
    } catch (...) {
        Error("Kann Informationsdateien nicht laden.\n\rStellen Sie sicher, dass sich die "
              "Dateien [InstDir.inf] und [InstFile.inf] im Installationsverzeichnis befinden.");
        return false;
    }
    return true;
}

// Shows the text in red, announces it assertively, beeps, and then blocks the thread for five
// seconds.
void TForm1::Error(AnsiString Text) {
    Status->Font()->SetColor(clRed);
    Status->SetCaption("Ein Fehler ist aufgetreten:\n\r" + Text);
    Status->Repaint();
    Announce(Status->Caption(), vcl::TAnnouncePriority::Assertive);
    MessageBeep(kSimpleBeep);
    Sleep(kErrorPause);
}

// Shows the text in the window's text colour, announces it politely, and blocks for a quarter
// second so each step stays readable.
void TForm1::Message(AnsiString Text) {
    Status->Font()->SetColor(clWindowText);
    Status->SetCaption("Meldung:\n\r" + Text);
    Status->Repaint();
    Announce(Status->Caption(), vcl::TAnnouncePriority::Polite);
    Sleep(kMessagePause);
}
