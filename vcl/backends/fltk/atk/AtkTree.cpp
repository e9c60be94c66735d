/*
 * Mirrors the program's accessibility model into ATK objects for the AT-SPI bridge. TAtkTree keeps
 * one AtkObject per model object, made lazily by ObjectOf the first time ATK asks for it or a
 * change needs it. It also keeps an application root, whose children are the registered windows,
 * and at most one notification object per window, placed after that window's model children. ATK's
 * questions are answered from the live model through the node, while each node stores the states,
 * text and children last reported, so Changed emits only differences. Actions ATK asks for are
 * queued and run later by RunPendingActions; destroyed objects are forgotten and their ATK objects
 * turn defunct.
 */
#include "vcl/backends/fltk/atk/AtkTree.h"

#include "vcl/backends/fltk/atk/AtkTypes.h"
#include "win32/Cp1252.h"

#include <algorithm>
#include <array>

namespace vcl::atkplugin {

namespace {

// Together these let ToUtf8 turn the program's LF CR pair, and a lone CR, into a single LF.
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// Pairs a model state bit with the ATK state it is reported as.
struct TStateMapping {
    TAccessibleState Model;
    AtkStateType Atk;
};
// States and ReportStates both walk this table, so a model bit missing here is never reported.
// asEnabled appears twice: it sets ENABLED and SENSITIVE, and a change of it emits two
// notifications.
constexpr std::array kStateMappings = {
    TStateMapping{asEnabled, ATK_STATE_ENABLED},
    TStateMapping{asEnabled, ATK_STATE_SENSITIVE},
    TStateMapping{asFocusable, ATK_STATE_FOCUSABLE},
    TStateMapping{asFocused, ATK_STATE_FOCUSED},
    TStateMapping{asDefault, ATK_STATE_DEFAULT},
    TStateMapping{asMultiLine, ATK_STATE_MULTI_LINE},
    TStateMapping{asVisible, ATK_STATE_VISIBLE},
    TStateMapping{asShowing, ATK_STATE_SHOWING},
    TStateMapping{asActive, ATK_STATE_ACTIVE},
    TStateMapping{asModal, ATK_STATE_MODAL},
};

bool IsWindowRole(TAccessibleRole role) {
    return role == TAccessibleRole::Frame || role == TAccessibleRole::Dialog ||
           role == TAccessibleRole::Alert;
}

// Computed only when a node is created, from the model as it is at that moment.
unsigned InterfacesOf(const IAccessibleObject& model) {
    unsigned interfaces = 0;
    if (model.AccessibleActionCount() > 0)
        interfaces |= kAction;
    if (model.AccessibleValue())
        interfaces |= kValue;
    if (model.AccessibleRole() == TAccessibleRole::StaticText)
        interfaces |= kText;
    if (IsWindowRole(model.AccessibleRole()))
        interfaces |= kWindow;
    return interfaces;
}

// Every priority other than Assertive maps to "polite".
const char* Politeness(TAnnouncePriority priority) {
    return priority == TAnnouncePriority::Assertive ? "assertive" : "polite";
}

// Appends a g_malloc'd attribute holding copies of both strings; a null set starts a new list.
AtkAttributeSet* AddAttribute(AtkAttributeSet* set, const char* name, const char* value) {
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value);
    return g_slist_append(set, attribute);
}

// Counts characters, not bytes: "é" is two UTF-8 bytes but one character, which is the unit the
// text signals use.
long CharacterCount(const std::string& utf8) {
    return g_utf8_strlen(utf8.c_str(), static_cast<gssize>(utf8.size()));
}

// ATK's "announcement" (2.46) and "notification" (2.50, with politeness) signals, when the
// ATK in use has them.
void EmitAnnouncementSignal(AtkObject* object, const std::string& text,
                            TAnnouncePriority priority) {
    // Looked up by name at run time. When the ATK in use has neither signal, nothing is emitted.
    if (guint id = g_signal_lookup("notification", ATK_TYPE_OBJECT)) {
        constexpr gint kPolite = 1, kAssertive = 2; // AtkLive
        g_signal_emit(object, id, 0, text.c_str(),
                      priority == TAnnouncePriority::Assertive ? kAssertive : kPolite);
    } else if (guint id = g_signal_lookup("announcement", ATK_TYPE_OBJECT)) {
        g_signal_emit(object, id, 0, text.c_str());
    }
}

} // namespace

std::string ToUtf8(const AnsiString& text) {
    std::string utf8 = win32::Cp1252ToUtf8(text);
    // A line break is LF CR in the program's texts.
    std::string out;
    out.reserve(utf8.size());
    // Example: "a\n\rb" becomes "a\nb". At the LF, i skips to the CR, which is then written as LF.
    // "a\rb" also becomes "a\nb", and a lone LF stays as it is.
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == kLineFeed && i + 1 < utf8.size() && utf8[i + 1] == kCarriageReturn)
            ++i;
        out += utf8[i] == kCarriageReturn ? kLineFeed : utf8[i];
    }
    return out;
}

// The application root is the one node without a model, and the destructor releases it last.
TAtkTree::TAtkTree(fltk::IAccessibilityHost& host, std::string applicationName)
    : host_(host), applicationName_(std::move(applicationName)) {
    auto node = std::make_unique<TNode>();
    node->Kind = TNodeKind::Application;
    root_ = NewAtkObject(*this, std::move(node), 0);
}

// Releases the references the tree holds: notifications first, then model nodes, then the root.
TAtkTree::~TAtkTree() {
    for (auto& [root, object] : notifications_)
        g_object_unref(object);
    for (auto& [model, object] : nodes_)
        g_object_unref(object);
    g_object_unref(root_);
}

// --- finding objects ---

TNode* TAtkTree::Find(IAccessibleObject* model) {
    // Finds only nodes that already exist; unlike ObjectOf, it never creates one.
    auto it = nodes_.find(model);
    return it == nodes_.end() ? nullptr : &NodeOf(it->second);
}

// On first request it snapshots states, text and children, so the first reported change is
// measured from what ATK could already see. nodes_ holds the reference from NewAtkObject; callers
// get the pointer without a reference of their own.
AtkObject* TAtkTree::ObjectOf(IAccessibleObject* model) {
    if (!model)
        return nullptr;
    if (TNode* node = Find(model))
        return node->Object;
    auto node = std::make_unique<TNode>();
    node->Model = model;
    node->States = model->AccessibleStates();
    node->Text = ToUtf8(model->AccessibleText());
    for (int i = 0; i < model->AccessibleChildCount(); ++i)
        node->Children.push_back(model->AccessibleChild(i));
    AtkObject* object = NewAtkObject(*this, std::move(node), InterfacesOf(*model));
    nodes_.emplace(model, object);
    return object;
}

// Climbs to the topmost ancestor, which serves as the window root; null stays null.
IAccessibleObject* TAtkTree::WindowOf(IAccessibleObject* model) const {
    while (model && model->AccessibleParent())
        model = model->AccessibleParent();
    return model;
}

// --- ATK's questions ---

std::string TAtkTree::Name(const TNode& node) const {
    // A notification's name is its last announced text, so Announce changes what it reads by
    // renaming it.
    switch (node.Kind) {
    case TNodeKind::Application:
        return applicationName_;
    case TNodeKind::Notification:
        return node.Text;
    case TNodeKind::Model:
        // A forgotten node has a null Model and answers with an empty name.
        return node.Model ? ToUtf8(node.Model->AccessibleName()) : std::string();
    }
    return {};
}

std::string TAtkTree::Description(const TNode& node) const {
    return node.Model ? ToUtf8(node.Model->AccessibleDescription()) : std::string();
}

// Forgotten objects answer INVALID, and roles without a case here answer UNKNOWN.
AtkRole TAtkTree::Role(const TNode& node) const {
    if (node.Kind == TNodeKind::Application)
        return ATK_ROLE_APPLICATION;
    if (node.Kind == TNodeKind::Notification)
        return ATK_ROLE_NOTIFICATION;
    if (!node.Model)
        return ATK_ROLE_INVALID;
    switch (node.Model->AccessibleRole()) {
    case TAccessibleRole::Frame:
        return ATK_ROLE_FRAME;
    case TAccessibleRole::Dialog:
        return ATK_ROLE_DIALOG;
    case TAccessibleRole::Alert:
        return ATK_ROLE_ALERT;
    case TAccessibleRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case TAccessibleRole::StaticText:
        return ATK_ROLE_LABEL;
    case TAccessibleRole::Panel:
        return ATK_ROLE_PANEL;
    case TAccessibleRole::ProgressBar:
        return ATK_ROLE_PROGRESS_BAR;
    case TAccessibleRole::Icon:
        return ATK_ROLE_ICON;
    }
    return ATK_ROLE_UNKNOWN;
}

// Top-level model objects hang under the application root. A notification's parent is its window,
// whose node is made here if ATK has not met it yet.
AtkObject* TAtkTree::Parent(const TNode& node) {
    switch (node.Kind) {
    case TNodeKind::Application:
        return nullptr;
    case TNodeKind::Notification:
        return ObjectOf(node.Window);
    case TNodeKind::Model:
        if (!node.Model)
            return nullptr;
        if (IAccessibleObject* parent = node.Model->AccessibleParent())
            return ObjectOf(parent);
        return root_;
    }
    return nullptr;
}

// A window that has a notification reports one child more than its model has.
int TAtkTree::ChildCount(const TNode& node) const {
    if (node.Kind == TNodeKind::Application)
        return static_cast<int>(windows_.size());
    if (!node.Model)
        return 0;
    int count = node.Model->AccessibleChildCount();
    if (notifications_.count(node.Model))
        ++count;
    return count;
}

// Children are ordered as model children first, then the notification at index count. Example: a
// window with 3 children and a notification gives children at 0 to 2, the notification at 3, and
// null at 4.
AtkObject* TAtkTree::Child(const TNode& node, int index) {
    if (index < 0)
        return nullptr;
    if (node.Kind == TNodeKind::Application)
        return index < static_cast<int>(windows_.size()) ? ObjectOf(windows_[index]) : nullptr;
    if (!node.Model)
        return nullptr;
    int count = node.Model->AccessibleChildCount();
    if (index < count)
        return ObjectOf(node.Model->AccessibleChild(index));
    auto it = notifications_.find(node.Model);
    return index == count && it != notifications_.end() ? it->second : nullptr;
}

// Agrees with Child: a notification's index is its window's current child count. A top-level
// object's index is its position in windows_, or -1 if it is not registered.
int TAtkTree::IndexInParent(const TNode& node) {
    if (node.Kind == TNodeKind::Application)
        return -1;
    if (node.Kind == TNodeKind::Notification)
        return node.Window->AccessibleChildCount();
    if (!node.Model)
        return -1;
    IAccessibleObject* parent = node.Model->AccessibleParent();
    if (!parent) {
        auto it = std::find(windows_.begin(), windows_.end(), node.Model);
        return it == windows_.end() ? -1 : static_cast<int>(it - windows_.begin());
    }
    for (int i = 0; i < parent->AccessibleChildCount(); ++i)
        if (parent->AccessibleChild(i) == node.Model)
            return i;
    return -1;
}

// Forgotten objects report only DEFUNCT, and the application reports no states. The active window
// gets ACTIVE from activeWindow_ whatever the model says. Static text without asMultiLine is
// reported SINGLE_LINE.
AtkStateSet* TAtkTree::States(const TNode& node) const {
    AtkStateSet* set = atk_state_set_new();
    if (node.Kind == TNodeKind::Notification) {
        if (node.Showing) {
            atk_state_set_add_state(set, ATK_STATE_VISIBLE);
            atk_state_set_add_state(set, ATK_STATE_SHOWING);
        }
        return set;
    }
    if (node.Kind == TNodeKind::Application)
        return set;
    if (!node.Model) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    TAccessibleStates states = node.Model->AccessibleStates();
    if (node.Model == activeWindow_)
        states |= asActive;
    for (const TStateMapping& m : kStateMappings)
        if (states & m.Model)
            atk_state_set_add_state(set, m.Atk);
    if (node.Model->AccessibleRole() == TAccessibleRole::StaticText && !(states & asMultiLine))
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    return set;
}

// Every object carries toolkit=FLTK. Notifications add live-region attributes from their priority,
// so Assertive gives live="assertive".
AtkAttributeSet* TAtkTree::Attributes(const TNode& node) const {
    AtkAttributeSet* set = AddAttribute(nullptr, "toolkit", "FLTK");
    if (node.Kind == TNodeKind::Notification) {
        set = AddAttribute(set, "live", Politeness(node.Priority));
        set = AddAttribute(set, "container-live", Politeness(node.Priority));
        set = AddAttribute(set, "atomic", "true");
    }
    return set;
}

// Model bounds are treated as window coordinates. Screen coordinates add the window's client
// origin, and ATK_XY_WINDOW keeps them as they are. Any other type subtracts the parent's bounds.
// Example: left 10 with origin x 100 gives screen left 110. A notification takes its window's
// bounds.
TRect TAtkTree::Extents(const TNode& node, AtkCoordType type) const {
    IAccessibleObject* model = node.Kind == TNodeKind::Notification ? node.Window : node.Model;
    if (!model)
        return {};
    TRect r = model->AccessibleBounds();
    if (type == ATK_XY_SCREEN) {
        TPoint origin = host_.ClientOrigin(*WindowOf(model));
        r = {r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y};
    } else if (type != ATK_XY_WINDOW && model->AccessibleParent()) {
        TRect parent = model->AccessibleParent()->AccessibleBounds();
        r = {r.Left - parent.Left, r.Top - parent.Top, r.Right - parent.Left,
             r.Bottom - parent.Top};
    }
    return r;
}

std::string TAtkTree::Text(const TNode& node) const {
    if (node.Kind == TNodeKind::Notification)
        return node.Text;
    return node.Model ? ToUtf8(node.Model->AccessibleText()) : std::string();
}

std::optional<TAccessibleValue> TAtkTree::Value(const TNode& node) const {
    return node.Model ? node.Model->AccessibleValue() : std::nullopt;
}

int TAtkTree::ActionCount(const TNode& node) const {
    return node.Model ? node.Model->AccessibleActionCount() : 0;
}

// ActionCount is 0 for a forgotten node, so the range check also guards the Model dereference.
std::string TAtkTree::ActionName(const TNode& node, int index) const {
    if (index < 0 || index >= ActionCount(node))
        return {};
    return ToUtf8(node.Model->AccessibleActionName(index));
}

// Only action 0 has a binding, built from the model's accelerator: 'S' gives "<Alt>s".
std::string TAtkTree::KeyBinding(const TNode& node, int index) const {
    if (index != 0 || ActionCount(node) == 0 || !node.Model->AccessibleAccelerator())
        return {};
    // The mnemonic, as GTK spells it: "<Alt>s".
    std::string key = ToUtf8(AnsiString(1, node.Model->AccessibleAccelerator()));
    gchar* lower = g_utf8_strdown(key.c_str(), -1);
    std::string binding = std::string("<Alt>") + lower;
    g_free(lower);
    return binding;
}

// Queues the action rather than running it, and returns true once it is accepted. Disabled or
// forgotten objects refuse.
bool TAtkTree::DoAction(TNode& node, int index) {
    if (index < 0 || index >= ActionCount(node) || !(node.Model->AccessibleStates() & asEnabled))
        return false;
    actions_.emplace_back(node.Model, index);
    return true;
}

// Skips an action whose object was forgotten after it was queued. Actions queued while these run
// are run in the same call, because the loop rechecks until the queue is empty.
void TAtkTree::RunPendingActions() {
    while (!actions_.empty()) {
        auto [model, index] = actions_.front();
        actions_.pop_front();
        if (Find(model))
            model->DoAccessibleAction(index);
    }
}

// --- the program's changes ---

void TAtkTree::ReportStates(TNode& node, TAccessibleStates now) {
    // ACTIVE is added as in States, so the active window is not reported as losing it. XOR keeps
    // only the changed bits. Example: before enabled|visible, now visible|focused: ENABLED and
    // SENSITIVE go false, FOCUSED goes true.
    if (node.Model == activeWindow_)
        now |= asActive;
    TAccessibleStates changed = node.States ^ now;
    node.States = now;
    for (const TStateMapping& m : kStateMappings)
        if (changed & m.Model)
            atk_object_notify_state_change(node.Object, m.Atk, (now & m.Model) != 0);
}

// Removals are sent first, from the highest old index down, so the indices of earlier removals
// still hold when they are sent. Additions then use indices in the new list. A child that stays
// but moves sends nothing.
void TAtkTree::ReportChildren(TNode& node) {
    std::vector<IAccessibleObject*> now;
    for (int i = 0; i < node.Model->AccessibleChildCount(); ++i)
        now.push_back(node.Model->AccessibleChild(i));
    for (int i = static_cast<int>(node.Children.size()) - 1; i >= 0; --i)
        if (std::find(now.begin(), now.end(), node.Children[i]) == now.end()) {
            TNode* gone = Find(node.Children[i]);
            g_signal_emit_by_name(node.Object, "children-changed::remove", i,
                                  gone ? gone->Object : nullptr);
        }
    std::vector<IAccessibleObject*> before = std::move(node.Children);
    node.Children = now;
    for (size_t i = 0; i < now.size(); ++i)
        if (std::find(before.begin(), before.end(), now[i]) == before.end())
            g_signal_emit_by_name(node.Object, "children-changed::add", static_cast<gint>(i),
                                  ObjectOf(now[i]));
}

// A change is reported as removing the whole old text and inserting the whole new text, both at
// character offset 0.
void TAtkTree::ReportText(TNode& node) {
    std::string now = ToUtf8(node.Model->AccessibleText());
    if (now == node.Text)
        return;
    std::string before = std::exchange(node.Text, now);
    if (!before.empty())
        g_signal_emit_by_name(node.Object, "text-remove", 0,
                              static_cast<gint>(CharacterCount(before)), before.c_str());
    if (!now.empty())
        g_signal_emit_by_name(node.Object, "text-insert", 0, static_cast<gint>(CharacterCount(now)),
                              now.c_str());
}

// Clears the focus, the active window and any queued actions for the model even when it has no
// node, so none of them outlives it.
void TAtkTree::Forget(IAccessibleObject* model) {
    if (focused_ == model)
        focused_ = nullptr;
    if (activeWindow_ == model)
        activeWindow_ = nullptr;
    for (auto it = actions_.begin(); it != actions_.end();)
        it = it->first == model ? actions_.erase(it) : it + 1;
    auto it = nodes_.find(model);
    if (it == nodes_.end())
        return;
    AtkObject* object = it->second;
    nodes_.erase(it);
    // The bridge may hold the object a while longer; from now on it answers as defunct.
    NodeOf(object).Model = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

// A repeated call with the same presence does nothing. Adding appends and reports index size-1.
// Removing reports the old position and releases the window's notification, while the window's own
// node remains until Forget.
void TAtkTree::SetWindow(IAccessibleObject& root, bool present) {
    auto it = std::find(windows_.begin(), windows_.end(), &root);
    if (present == (it != windows_.end()))
        return;
    if (present) {
        windows_.push_back(&root);
        g_signal_emit_by_name(root_, "children-changed::add",
                              static_cast<gint>(windows_.size() - 1), ObjectOf(&root));
        return;
    }
    gint index = static_cast<gint>(it - windows_.begin());
    windows_.erase(it);
    if (auto n = notifications_.find(&root); n != notifications_.end()) {
        g_object_unref(n->second);
        notifications_.erase(n);
    }
    TNode* node = Find(&root);
    g_signal_emit_by_name(root_, "children-changed::remove", index, node ? node->Object : nullptr);
}

void TAtkTree::WindowActivated(IAccessibleObject& root, bool active) {
    if (active)
        activeWindow_ = &root;
    else if (activeWindow_ == &root)
        activeWindow_ = nullptr;
    AtkObject* object = ObjectOf(&root);
    // Orca 43 presents a window on "activate"; were it told the active state first, it
    // would take the window as active already and say nothing.
    g_signal_emit_by_name(object, active ? "activate" : "deactivate");
    // activeWindow_ is already updated above, so ReportStates adds or drops ACTIVE as it should.
    ReportStates(NodeOf(object), root.AccessibleStates());
    // A control is focused only while its window is active: the focus may have moved to
    // it before the window was activated.
    if (focused_ && WindowOf(focused_) == &root)
        if (TNode* focus = Find(focused_))
            ReportStates(*focus, focused_->AccessibleStates());
}

// Destroyed drops the window entry, if there is one, and forgets the object. Other changes to
// objects ATK has never met are ignored, except Focus, which creates the node.
void TAtkTree::Changed(IAccessibleObject& object, TAccessibleChange change) {
    if (change == TAccessibleChange::Destroyed) {
        SetWindow(object, false);
        Forget(&object);
        return;
    }
    TNode* node = Find(&object);
    if (change == TAccessibleChange::Focus) {
        // The previously focused object is reported again so its FOCUSED state is cleared.
        IAccessibleObject* before = std::exchange(focused_, &object);
        if (TNode* old = before && before != &object ? Find(before) : nullptr)
            ReportStates(*old, before->AccessibleStates());
        // A focus is always told, also of an object ATK meets only now.
        node = &NodeOf(ObjectOf(&object));
        // Clearing the stored bit makes ReportStates see FOCUSED as changed and notify it, even
        // when the node already held that bit.
        node->States &= ~asFocused;
    }
    if (!node)
        return; // nobody has asked for it yet: there is nothing to correct
    switch (change) {
    case TAccessibleChange::Name:
        g_object_notify(G_OBJECT(node->Object), "accessible-name");
        break;
    case TAccessibleChange::Text:
        ReportText(*node);
        if (object.AccessibleRole() == TAccessibleRole::StaticText)
            g_object_notify(G_OBJECT(node->Object), "accessible-name");
        break;
    case TAccessibleChange::Value:
        g_object_notify(G_OBJECT(node->Object), "accessible-value");
        break;
    case TAccessibleChange::Children:
        ReportChildren(*node);
        break;
    case TAccessibleChange::States:
    case TAccessibleChange::Focus:
    case TAccessibleChange::Shown:
    case TAccessibleChange::Hidden:
    case TAccessibleChange::Destroyed:
        ReportStates(*node, object.AccessibleStates());
        break;
    }
}

// Creates the window's notification on first use. The add signal goes out only if ATK knows the
// window, at the window's child count, matching Child.
TNode* TAtkTree::Notification(IAccessibleObject* root) {
    if (auto it = notifications_.find(root); it != notifications_.end())
        return &NodeOf(it->second);
    auto node = std::make_unique<TNode>();
    node->Kind = TNodeKind::Notification;
    node->Window = root;
    AtkObject* object = NewAtkObject(*this, std::move(node), 0);
    notifications_.emplace(root, object);
    if (TNode* window = Find(root))
        g_signal_emit_by_name(window->Object, "children-changed::add",
                              static_cast<gint>(root->AccessibleChildCount()), object);
    return &NodeOf(object);
}

void TAtkTree::Announce(IAccessibleObject& root, const AnsiString& text,
                        TAnnouncePriority priority) {
    // Makes sure the window's node exists, so Notification sends its children-changed add and the
    // signal below has a target.
    ObjectOf(&root);
    TNode* node = Notification(&root);
    // Orca 43 speaks a notification when it becomes showing: hide, rename, show.
    if (node->Showing) {
        node->Showing = false;
        atk_object_notify_state_change(node->Object, ATK_STATE_SHOWING, FALSE);
    }
    node->Text = ToUtf8(text);
    node->Priority = priority;
    g_object_notify(G_OBJECT(node->Object), "accessible-name");
    node->Showing = true;
    atk_object_notify_state_change(node->Object, ATK_STATE_VISIBLE, TRUE);
    atk_object_notify_state_change(node->Object, ATK_STATE_SHOWING, TRUE);
    // Sent on the window's object, carrying the converted UTF-8 text.
    EmitAnnouncementSignal(ObjectOf(&root), node->Text, priority);
}

// Sends the active window's activate and the focused object's focus again, without touching any
// stored state.
void TAtkTree::Repeat() {
    if (activeWindow_)
        g_signal_emit_by_name(ObjectOf(activeWindow_), "activate");
    if (focused_)
        atk_object_notify_state_change(ObjectOf(focused_), ATK_STATE_FOCUSED, TRUE);
}

} // namespace vcl::atkplugin
