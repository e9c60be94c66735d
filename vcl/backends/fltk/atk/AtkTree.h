// The model's objects as ATK sees them: an AtkObject per object, made when ATK first asks
// for it, under one application object whose children are the windows. Answers ATK's
// questions from the model and turns the model's changes into ATK's signals.
#pragma once

#include "vcl/backends/fltk/AccessibilityPlugin.h"
#include "vcl/backends/fltk/atk/AtkNode.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace vcl::atkplugin {

class TAtkTree {
public:
    TAtkTree(fltk::IAccessibilityHost& host, std::string applicationName);
    ~TAtkTree();
    TAtkTree(const TAtkTree&) = delete;
    TAtkTree& operator=(const TAtkTree&) = delete;

    AtkObject* Root() const { return root_; }

    // --- from the program ---
    void SetWindow(IAccessibleObject& root, bool present);
    void WindowActivated(IAccessibleObject& root, bool active);
    void Changed(IAccessibleObject& object, TAccessibleChange change);
    void Announce(IAccessibleObject& root, const AnsiString& text, TAnnouncePriority priority);
    // Once a screen reader listens: what it missed of the active window and the focus.
    void Repeat();

    // --- ATK's questions ---
    std::string Name(const TNode& node) const;
    std::string Description(const TNode& node) const;
    AtkRole Role(const TNode& node) const;
    AtkObject* Parent(const TNode& node);
    int ChildCount(const TNode& node) const;
    AtkObject* Child(const TNode& node, int index); // not referenced
    int IndexInParent(const TNode& node);
    AtkStateSet* States(const TNode& node) const;
    AtkAttributeSet* Attributes(const TNode& node) const;
    // In screen or window coordinates; empty when the object is gone.
    TRect Extents(const TNode& node, AtkCoordType type) const;
    std::string Text(const TNode& node) const;
    std::optional<TAccessibleValue> Value(const TNode& node) const;
    int ActionCount(const TNode& node) const;
    std::string ActionName(const TNode& node, int index) const;
    std::string KeyBinding(const TNode& node, int index) const;
    bool DoAction(TNode& node, int index);

    bool HasPendingActions() const { return !actions_.empty(); }
    void RunPendingActions();

private:
    AtkObject* ObjectOf(IAccessibleObject* model);
    TNode* Find(IAccessibleObject* model);
    IAccessibleObject* WindowOf(IAccessibleObject* model) const;
    TNode* Notification(IAccessibleObject* root);
    void ReportStates(TNode& node, TAccessibleStates now);
    void ReportChildren(TNode& node);
    void ReportText(TNode& node);
    void Forget(IAccessibleObject* model);

    fltk::IAccessibilityHost& host_;
    std::string applicationName_;
    // Each AtkObject owns its node; these are our references.
    AtkObject* root_;
    std::vector<IAccessibleObject*> windows_;
    std::map<IAccessibleObject*, AtkObject*> nodes_;
    std::map<IAccessibleObject*, AtkObject*> notifications_; // by window root
    IAccessibleObject* activeWindow_ = nullptr;
    IAccessibleObject* focused_ = nullptr;
    std::deque<std::pair<IAccessibleObject*, int>> actions_;
};

// Text of the model (Windows-1252, lines ended by LF CR) as ATK wants it.
std::string ToUtf8(const AnsiString& text);

} // namespace vcl::atkplugin
