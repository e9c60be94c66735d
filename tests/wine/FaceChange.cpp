// Setup's own program with one more thread: when the named event is set, it changes the
// button face colour from inside the program's process. Wine keeps the system colours per
// process, so a change another program makes reaches only programs started after it; on
// Windows a change from anywhere reaches every window alike.
#include "win32/windows/WinApi.h"

#include <thread>

namespace {

constexpr char kChangeEvent[] = "SetupTestChangeFace";
constexpr COLORREF kNewFace = 0x00A56E3A; // 3a6ea5 as GDI orders it: blue, green, red

struct TFaceChanger {
    TFaceChanger() {
        HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, kChangeEvent);
        std::thread([event] {
            ::WaitForSingleObject(event, INFINITE);
            const INT which[] = {COLOR_BTNFACE};
            const COLORREF value[] = {kNewFace};
            ::SetSysColors(1, which, value);
        }).detach();
    }
};

const TFaceChanger changer;

} // namespace
