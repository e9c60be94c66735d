/*
 * Keeps the COM objects for one window's accessibility model and tells screen readers about
 * changes through window events. ObjectFor creates each wrapper the first time it is asked for and
 * keeps it in objects_, which holds the reference, and in byId_, which maps its event id for
 * lookup. The root's children are the model's own, plus a status element added as the last one
 * after the first announcement. Dropping an object disconnects it before the map releases it;
 * replacing the root or destroying it drops every wrapper. Actions are posted to the window and
 * carried out later by PerformAction.
 */
#include "vcl/backends/win32/MsaaTree.h"

namespace vcl::winapi {

namespace {

DWORD EventFor(TAccessibleChange change) {
    switch (change) {
    case TAccessibleChange::Name:
    case TAccessibleChange::Text: // a static text's text is its name
        return EVENT_OBJECT_NAMECHANGE;
    case TAccessibleChange::Value:
        return EVENT_OBJECT_VALUECHANGE;
    case TAccessibleChange::States:
        return EVENT_OBJECT_STATECHANGE;
    case TAccessibleChange::Focus:
        return EVENT_OBJECT_FOCUS;
    case TAccessibleChange::Shown:
        return EVENT_OBJECT_SHOW;
    case TAccessibleChange::Hidden:
        return EVENT_OBJECT_HIDE;
    case TAccessibleChange::Children:
        return EVENT_OBJECT_REORDER;
    case TAccessibleChange::Destroyed:
        return EVENT_OBJECT_DESTROY;
    }
    // Reached only for a value outside the enumeration.
    return EVENT_OBJECT_STATECHANGE;
}

} // namespace

void TMsaaTree::SetRoot(IAccessibleObject* root) {
    // Setting the same root again keeps the existing wrappers and sends no event.
    if (root == root_)
        return;
    DropAll();
    root_ = root;
    if (root_)
        Notify(EVENT_OBJECT_REORDER, *root_);
}

std::optional<LRESULT> TMsaaTree::Answer(WPARAM w, LPARAM l) {
    // The object id arrives in the low 32 bits, sign and all.
    if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT) || !root_)
        return std::nullopt;
    const LRESULT answer =
        ::LresultFromObject(kIidAccessible, w, static_cast<IAccessible*>(ObjectFor(*root_)));
    if (answer < 0)
        return std::nullopt; // a failure's HRESULT: the system's description is better
    return answer;
}

void TMsaaTree::Changed(IAccessibleObject& object, TAccessibleChange change) {
    if (change == TAccessibleChange::Destroyed) {
        // Only an object a screen reader has already seen gets a destroy event; Notify would
        // otherwise create a wrapper just to announce it.
        if (objects_.count(&object))
            Notify(EVENT_OBJECT_DESTROY, object);
        if (&object == root_) {
            DropAll();
            root_ = nullptr;
        } else {
            Drop(object);
        }
        return;
    }
    if (root_)
        Notify(EventFor(change), object);
}

void TMsaaTree::AnnounceByName(const AnsiString& text) {
    if (!root_)
        return;
    // The first announcement adds the status element; the reorder event makes screen readers read
    // the root's children again and find it.
    const bool added = !status_;
    if (added)
        status_ = std::make_unique<TMsaaStatusElement>(*root_);
    status_->SetText(text);
    if (added)
        Notify(EVENT_OBJECT_REORDER, *root_);
    Notify(EVENT_OBJECT_NAMECHANGE, *status_);
    Notify(EVENT_OBJECT_LIVEREGIONCHANGED, *status_);
}

void TMsaaTree::PerformAction(WPARAM w, LPARAM l) {
    // By now the object may have been dropped, so a stale id finds nothing and the action is
    // skipped.
    TMsaaObject* object = ObjectById(static_cast<long>(w));
    if (object && object->Model())
        object->Model()->DoAccessibleAction(static_cast<int>(l));
}

TMsaaObject* TMsaaTree::ObjectFor(IAccessibleObject& model) {
    auto found = objects_.find(&model);
    if (found != objects_.end())
        return found->second.Get();
    // Each new wrapper takes the next id, so ids are not reused while the tree lives.
    const long id = nextId_++;
    TComRef<TMsaaObject> object = TMsaaObject::Create(*this, model, id);
    TMsaaObject* raw = object.Get();
    objects_.emplace(&model, std::move(object));
    byId_.emplace(id, raw);
    return raw;
}

TMsaaObject* TMsaaTree::ObjectById(long id) const {
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

IAccessibleObject* TMsaaTree::Parent(IAccessibleObject& model) const {
    return &model == root_ ? nullptr : model.AccessibleParent();
}

int TMsaaTree::ChildCount(IAccessibleObject& model) const {
    const int own = model.AccessibleChildCount();
    // The status element counts as one extra last child, for the root only: 3 own children plus
    // the element makes 4.
    return &model == root_ && status_ ? own + 1 : own;
}

IAccessibleObject* TMsaaTree::Child(IAccessibleObject& model, int index) const {
    if (&model == root_ && status_ && index == model.AccessibleChildCount())
        return status_.get();
    return model.AccessibleChild(index);
}

// Searches in pre-order over the model's own children, without the status element.
IAccessibleObject* TMsaaTree::FocusedWithin(IAccessibleObject& model) const {
    if (model.AccessibleStates() & asFocused)
        return &model;
    for (int i = 0, n = model.AccessibleChildCount(); i < n; ++i)
        if (IAccessibleObject* child = model.AccessibleChild(i))
            if (IAccessibleObject* focused = FocusedWithin(*child))
                return focused;
    return nullptr;
}

bool TMsaaTree::PostAction(const TMsaaObject& object, int index) {
    // Posting lets the screen reader's call return before the action runs.
    return ::PostMessageA(window_, kAccessibleAction, static_cast<WPARAM>(object.Id()),
                          static_cast<LPARAM>(index)) != FALSE;
}

void TMsaaTree::Notify(DWORD event, IAccessibleObject& object) {
    // Other objects are named by their negative id, which the client object resolves.
    const LONG child = &object == root_ ? CHILDID_SELF : -ObjectFor(object)->Id();
    ::NotifyWinEvent(event, window_, OBJID_CLIENT, child);
}

void TMsaaTree::Drop(IAccessibleObject& object) {
    auto found = objects_.find(&object);
    if (found == objects_.end())
        return;
    // The id is read, and the object disconnected, before the map entry goes, since erasing may
    // drop the last reference.
    byId_.erase(found->second->Id());
    found->second->Disconnect();
    objects_.erase(found);
}

void TMsaaTree::DropAll() {
    for (auto& [model, object] : objects_)
        object->Disconnect();
    objects_.clear();
    byId_.clear();
    // Reset last, after every wrapper, the status element's included, has been disconnected and
    // released.
    status_.reset();
}

} // namespace vcl::winapi
