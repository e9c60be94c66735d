// What the plugin keeps of one object it shows to ATK: the model object (or its stand-in
// role: the application, a window's announcements) and what was last told of it, so that
// a change is reported as the difference.
#pragma once

#include "vcl/Accessible.h"

#include <atk/atk.h>

#include <string>
#include <vector>

namespace vcl::atkplugin {

enum class TNodeKind { Model, Application, Notification };

struct TNode {
    TNodeKind Kind = TNodeKind::Model;
    IAccessibleObject* Model = nullptr;       // Model: null once the object is gone
    IAccessibleObject* Window = nullptr;      // Notification: the root of its window
    AtkObject* Object = nullptr;              // our reference
    TAccessibleStates States = 0;             // as last reported
    std::string Text;                         // UTF-8: a text's last text; a notification's
    std::vector<IAccessibleObject*> Children; // as last reported
    bool Showing = false;                     // Notification
    TAnnouncePriority Priority = TAnnouncePriority::Polite;
    // ATK returns strings it does not own: the latest answers live here.
    std::string Answer, ActionAnswer;
};

} // namespace vcl::atkplugin
