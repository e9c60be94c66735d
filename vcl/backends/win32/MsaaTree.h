// A window's accessibility tree for MSAA: one IAccessible per object of the model for as
// long as the object lives, the client object answered through WM_GETOBJECT, the window
// events screen readers follow (NotifyWinEvent), and actions run from the window's queue.
#pragma once

#include "vcl/Accessible.h"
#include "vcl/backends/win32/ComRef.h"
#include "vcl/backends/win32/MsaaApi.h"
#include "vcl/backends/win32/MsaaObject.h"
#include "vcl/backends/win32/MsaaStatusElement.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace vcl::winapi {

// Posted to the window by a screen reader's default action: object id, action index.
inline constexpr UINT kAccessibleAction = WM_APP + 2;

class TMsaaTree {
public:
    explicit TMsaaTree(HWND window) : window_(window) {}
    ~TMsaaTree() { DropAll(); }
    TMsaaTree(const TMsaaTree&) = delete;
    TMsaaTree& operator=(const TMsaaTree&) = delete;

    // The window's model (its form), or null: then the system describes the window.
    void SetRoot(IAccessibleObject* root);
    // WM_GETOBJECT: the client object, or nothing when the system should answer.
    std::optional<LRESULT> Answer(WPARAM w, LPARAM l);
    void Changed(IAccessibleObject& object, TAccessibleChange change);
    // Without UI Automation: the status element takes the text as its name.
    void AnnounceByName(const AnsiString& text);
    // A posted kAccessibleAction, run in the window's dispatch.
    void PerformAction(WPARAM w, LPARAM l);

    // What the objects ask of their tree.
    HWND Window() const { return window_; }
    TMsaaObject* ObjectFor(IAccessibleObject& model);
    TMsaaObject* ObjectById(long id) const;
    IAccessibleObject* Parent(IAccessibleObject& model) const;
    int ChildCount(IAccessibleObject& model) const;
    IAccessibleObject* Child(IAccessibleObject& model, int index) const;
    IAccessibleObject* FocusedWithin(IAccessibleObject& model) const;
    bool PostAction(const TMsaaObject& object, int index);

private:
    void Notify(DWORD event, IAccessibleObject& object);
    void Drop(IAccessibleObject& object);
    void DropAll();

    HWND window_;
    IAccessibleObject* root_ = nullptr;
    std::unique_ptr<TMsaaStatusElement> status_;
    std::unordered_map<IAccessibleObject*, TComRef<TMsaaObject>> objects_;
    std::unordered_map<long, TMsaaObject*> byId_;
    long nextId_ = 1;
};

} // namespace vcl::winapi
