/*
 * Presents each object of the accessibility model to screen readers through MSAA's IAccessible.
 * Every property call goes through On, which resolves the child id (itself, a 1-based child index
 * or a negative event id) to a TMsaaObject and then reads that object's model. The tree supplies
 * parents, children, the extra status element and the window, and it hands out the other objects'
 * references. After Disconnect clears model_, calls answer CO_E_OBJNOTCONNECTED. Counts are kept
 * by hand, starting at one; that first reference is the one Create's caller adopts.
 */
#include "vcl/backends/win32/MsaaObject.h"

#include "vcl/backends/win32/MsaaText.h"
#include "vcl/backends/win32/MsaaTree.h"

#include <string>

namespace vcl::winapi {

namespace {

// What a property the object does not have answers, as the system's own objects do.
constexpr HRESULT kNoSuchProperty = DISP_E_MEMBERNOTFOUND;
// The scale of ValueText's result: the whole range maps to 100.
constexpr int kFullPercent = 100;

LONG RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::Frame:
        return ROLE_SYSTEM_CLIENT; // the window's client area: the window is its parent
    case TAccessibleRole::Dialog:
        return ROLE_SYSTEM_DIALOG;
    case TAccessibleRole::Alert:
        return ROLE_SYSTEM_ALERT;
    case TAccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case TAccessibleRole::Panel:
        return ROLE_SYSTEM_GROUPING;
    case TAccessibleRole::ProgressBar:
        return ROLE_SYSTEM_PROGRESSBAR;
    case TAccessibleRole::Icon:
        return ROLE_SYSTEM_GRAPHIC;
    }
    // Reached only for a value outside the listed roles; it answers as a plain client area.
    return ROLE_SYSTEM_CLIENT;
}

// Builds MSAA's state bits from the model's flags; a missing enabled or visible flag sets a bit,
// rather than a present one.
LONG StateOf(const IAccessibleObject& object) {
    const TAccessibleStates states = object.AccessibleStates();
    LONG state = 0;
    if (!(states & asEnabled))
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (states & asFocusable)
        state |= STATE_SYSTEM_FOCUSABLE;
    if (states & asFocused)
        state |= STATE_SYSTEM_FOCUSED;
    if (states & asDefault)
        state |= STATE_SYSTEM_DEFAULT;
    // Invisible and offscreen exclude each other: a hidden object is only invisible, and a visible
    // one that isn't showing is offscreen.
    if (!(states & asVisible))
        state |= STATE_SYSTEM_INVISIBLE;
    else if (!(states & asShowing))
        state |= STATE_SYSTEM_OFFSCREEN;
    const TAccessibleRole role = object.AccessibleRole();
    if (role == TAccessibleRole::StaticText || role == TAccessibleRole::ProgressBar)
        state |= STATE_SYSTEM_READONLY;
    return state;
}

// A static text says its text; everything else its name.
AnsiString NameOf(const IAccessibleObject& object) {
    // A static text with empty text falls back to its name.
    if (object.AccessibleRole() == TAccessibleRole::StaticText) {
        AnsiString text = object.AccessibleText();
        if (!text.empty())
            return text;
    }
    return object.AccessibleName();
}

// The progress bar's value as Windows' own progress bar reads: a percentage.
AnsiString ValueText(const TAccessibleValue& value) {
    // The long long product keeps a large value times 100 from overflowing int. Minimum 0, Maximum
    // 200, Current 50 gives 50*100/200 = 25, so "25%"; an empty or inverted range reads "0%".
    const int range = value.Maximum - value.Minimum;
    const int percent =
        range > 0 ? static_cast<int>(static_cast<long long>(value.Current - value.Minimum) *
                                     kFullPercent / range)
                  : 0;
    return std::to_string(percent) + "%";
}

// Empty text answers S_FALSE and leaves *out as the caller set it, null; otherwise *out is a fresh
// BSTR the caller frees.
HRESULT Text(const AnsiString& text, BSTR* out) {
    if (text.empty())
        return S_FALSE;
    *out = BstrFromAnsi(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetLong(VARIANT* v, LONG value) {
    v->vt = VT_I4;
    v->lVal = value;
}

// A child id meaning the object itself, for the methods that take no child but still go through
// On.
VARIANT Self() {
    VARIANT v;
    ::VariantInit(&v);
    SetLong(&v, CHILDID_SELF);
    return v;
}

// Hands out a reference to another object of the tree.
HRESULT SetDispatch(VARIANT* v, TMsaaObject* object) {
    // The added reference belongs to the VARIANT, and so to the caller who clears it.
    object->AddRef();
    v->vt = VT_DISPATCH;
    v->pdispVal = object;
    return S_OK;
}

} // namespace

TComRef<TMsaaObject> TMsaaObject::Create(TMsaaTree& tree, IAccessibleObject& model, long id) {
    // COM's ownership: the last Release frees the object.
    return TComRef<TMsaaObject>::Adopt(new TMsaaObject(tree, model, id));
}

TMsaaObject::TMsaaObject(TMsaaTree& tree, IAccessibleObject& model, long id)
    : tree_(&tree), model_(&model), id_(id) {}

// A second call does nothing, because model_ is already null. CoDisconnectObject cuts off clients
// in other processes, while local references keep the object alive until they are released.
void TMsaaObject::Disconnect() {
    if (!model_)
        return;
    tree_ = nullptr;
    model_ = nullptr;
    ::CoDisconnectObject(this, 0);
}

HRESULT TMsaaObject::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    // IAccessible derives from IDispatch and IUnknown, so one pointer answers all three ids.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, kIidAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TMsaaObject::AddRef() {
    return ++references_;
}

ULONG TMsaaObject::Release() {
    // The object must not be touched after the count reaches zero; left is returned from the local
    // copy.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

// Screen readers call IAccessible directly; nothing is offered by name.
HRESULT TMsaaObject::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TMsaaObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TMsaaObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT TMsaaObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// For 3 the index is 2, checked against the tree's count, which includes the status element; for
// -5 the object is whichever one has event id 5. Any other VARIANT type is rejected as a null
// result.
TMsaaObject* TMsaaObject::Resolve(const VARIANT& child) {
    if (child.vt != VT_I4)
        return nullptr;
    if (child.lVal == CHILDID_SELF)
        return this;
    if (child.lVal > 0) {
        const int index = static_cast<int>(child.lVal) - 1;
        if (index >= tree_->ChildCount(*model_))
            return nullptr;
        IAccessibleObject* found = tree_->Child(*model_, index);
        return found ? tree_->ObjectFor(*found) : nullptr;
    }
    return tree_->ObjectById(-child.lVal);
}

template <class Query> HRESULT TMsaaObject::On(const VARIANT& child, Query&& query) {
    // This object's own connection is checked before its tree_ is used, because Disconnect clears
    // tree_ as well.
    if (!model_)
        return CO_E_OBJNOTCONNECTED;
    try {
        TMsaaObject* target = Resolve(child);
        // A resolved object whose model is gone counts as a bad id, the same as none.
        if (!target || !target->model_)
            return E_INVALIDARG;
        return query(*target);
    } catch (...) {
        return E_FAIL; // nothing may pass through COM
    }
}

HRESULT TMsaaObject::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    const VARIANT self = Self();
    return On(self, [&](TMsaaObject& o) -> HRESULT {
        // Only the root has no parent in the tree, even when its model reports one.
        if (IAccessibleObject* up = tree_->Parent(*o.model_)) {
            TMsaaObject* object = tree_->ObjectFor(*up);
            object->AddRef();
            *parent = object;
            return S_OK;
        }
        // The root's parent is the window, as the system describes it.
        return ::AccessibleObjectFromWindow(tree_->Window(), static_cast<DWORD>(OBJID_WINDOW),
                                            IID_IDispatch, reinterpret_cast<void**>(parent));
    });
}

HRESULT TMsaaObject::get_accChildCount(LONG* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    const VARIANT self = Self();
    return On(self, [&](TMsaaObject& o) {
        *count = tree_->ChildCount(*o.model_);
        return S_OK;
    });
}

HRESULT TMsaaObject::get_accChild(VARIANT child, IDispatch** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return On(child, [&](TMsaaObject& o) {
        // CHILDID_SELF resolves to this object, which isn't a child of itself.
        if (&o == this)
            return E_INVALIDARG;
        o.AddRef();
        *object = &o;
        return S_OK;
    });
}

HRESULT TMsaaObject::get_accName(VARIANT child, BSTR* name) {
    if (!name)
        return E_POINTER;
    *name = nullptr;
    return On(child, [&](TMsaaObject& o) { return Text(NameOf(*o.model_), name); });
}

HRESULT TMsaaObject::get_accValue(VARIANT child, BSTR* value) {
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return On(child, [&](TMsaaObject& o) {
        const std::optional<TAccessibleValue> v = o.model_->AccessibleValue();
        // Only an object with a value has this property; others answer as the system's objects do.
        return v ? Text(ValueText(*v), value) : kNoSuchProperty;
    });
}

HRESULT TMsaaObject::get_accDescription(VARIANT child, BSTR* description) {
    if (!description)
        return E_POINTER;
    *description = nullptr;
    return On(child,
              [&](TMsaaObject& o) { return Text(o.model_->AccessibleDescription(), description); });
}

HRESULT TMsaaObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role)
        return E_POINTER;
    ::VariantInit(role);
    return On(child, [&](TMsaaObject& o) {
        SetLong(role, RoleOf(o.model_->AccessibleRole()));
        return S_OK;
    });
}

HRESULT TMsaaObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state)
        return E_POINTER;
    ::VariantInit(state);
    return On(child, [&](TMsaaObject& o) {
        SetLong(state, StateOf(*o.model_));
        return S_OK;
    });
}

HRESULT TMsaaObject::get_accHelp(VARIANT, BSTR* help) {
    if (help)
        *help = nullptr;
    // Help is never offered; only the connection decides which error comes back.
    return model_ ? kNoSuchProperty : CO_E_OBJNOTCONNECTED;
}

HRESULT TMsaaObject::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file)
        *file = nullptr;
    if (topic)
        *topic = 0;
    return model_ ? kNoSuchProperty : CO_E_OBJNOTCONNECTED;
}

HRESULT TMsaaObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut)
        return E_POINTER;
    *shortcut = nullptr;
    return On(child, [&](TMsaaObject& o) {
        // A model with no accelerator returns 0, which answers S_FALSE with no text.
        char letter = o.model_->AccessibleAccelerator();
        if (!letter)
            return S_FALSE;
        // Spelled as the system's own controls spell it: "Alt+S".
        ::CharUpperBuffA(&letter, 1);
        return Text(AnsiString("Alt+") + letter, shortcut);
    });
}

HRESULT TMsaaObject::get_accFocus(VARIANT* focus) {
    if (!focus)
        return E_POINTER;
    ::VariantInit(focus);
    const VARIANT self = Self();
    return On(self, [&](TMsaaObject& o) -> HRESULT {
        // Searched depth first from this object; S_FALSE with an empty VARIANT when nothing below
        // is focused.
        IAccessibleObject* focused = tree_->FocusedWithin(*o.model_);
        if (!focused)
            return S_FALSE;
        if (focused == o.model_) {
            SetLong(focus, CHILDID_SELF);
            return S_OK;
        }
        return SetDispatch(focus, tree_->ObjectFor(*focused));
    });
}

// Nothing here is selectable, so selection is never reported.
HRESULT TMsaaObject::get_accSelection(VARIANT* selection) {
    if (selection)
        ::VariantInit(selection);
    return model_ ? kNoSuchProperty : CO_E_OBJNOTCONNECTED;
}

HRESULT TMsaaObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action)
        return E_POINTER;
    *action = nullptr;
    return On(child, [&](TMsaaObject& o) {
        // Only the first action is offered as the default one.
        return o.model_->AccessibleActionCount() > 0
                   ? Text(o.model_->AccessibleActionName(0), action)
                   : kNoSuchProperty;
    });
}

HRESULT TMsaaObject::accSelect(LONG, VARIANT) {
    return model_ ? kNoSuchProperty : CO_E_OBJNOTCONNECTED;
}

// All four outputs are zeroed before the query, so a failed call never leaves stale numbers.
HRESULT TMsaaObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    return On(child, [&](TMsaaObject& o) {
        // Bounds are client coordinates. With (10,20)-(110,50) and the client origin at screen
        // (300,200), the answer is left 310, top 220, width 100 and height 30.
        const TRect r = o.model_->AccessibleBounds();
        POINT origin{r.Left, r.Top};
        ::ClientToScreen(tree_->Window(), &origin);
        *left = origin.x;
        *top = origin.y;
        *width = r.Right - r.Left;
        *height = r.Bottom - r.Top;
        return S_OK;
    });
}

HRESULT TMsaaObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end)
        return E_POINTER;
    ::VariantInit(end);
    return On(start, [&](TMsaaObject& o) -> HRESULT {
        IAccessibleObject& from = *o.model_;
        IAccessibleObject* to = nullptr;
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD: {
            const int count = tree_->ChildCount(from);
            if (count > 0)
                to = tree_->Child(from, direction == NAVDIR_FIRSTCHILD ? 0 : count - 1);
            break;
        }
        case NAVDIR_NEXT:
        // The object's place among its parent's children is found by a linear scan of the parent's
        // children. The root has no parent here, so it has no siblings.
        case NAVDIR_PREVIOUS: {
            IAccessibleObject* parent = tree_->Parent(from);
            if (!parent)
                break;
            const int count = tree_->ChildCount(*parent);
            for (int i = 0; i < count; ++i) {
                if (tree_->Child(*parent, i) != &from)
                    continue;
                const int next = direction == NAVDIR_NEXT ? i + 1 : i - 1;
                // Past either end there is no sibling, and the answer is S_FALSE.
                if (next >= 0 && next < count)
                    to = tree_->Child(*parent, next);
                break;
            }
            break;
        }
        default:
            return kNoSuchProperty; // spatial navigation is the screen reader's
        }
        return to ? SetDispatch(end, tree_->ObjectFor(*to)) : S_FALSE;
    });
}

HRESULT TMsaaObject::accHitTest(LONG x, LONG y, VARIANT* found) {
    if (!found)
        return E_POINTER;
    ::VariantInit(found);
    const VARIANT self = Self();
    return On(self, [&](TMsaaObject& o) -> HRESULT {
        POINT p{x, y};
        ::ScreenToClient(tree_->Window(), &p);
        const TPoint at{p.x, p.y};
        if (!o.model_->AccessibleBounds().Contains(at))
            return S_FALSE;
        // The deepest object under the point; later children lie above earlier ones.
        IAccessibleObject* hit = o.model_;
        // Each pass goes one level down, to the last visible child containing the point, and stops
        // when no child does.
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (int i = tree_->ChildCount(*hit) - 1; i >= 0; --i) {
                IAccessibleObject* c = tree_->Child(*hit, i);
                if (c && (c->AccessibleStates() & asVisible) &&
                    c->AccessibleBounds().Contains(at)) {
                    hit = c;
                    deeper = true;
                    break;
                }
            }
        }
        if (hit == o.model_) {
            SetLong(found, CHILDID_SELF);
            return S_OK;
        }
        return SetDispatch(found, tree_->ObjectFor(*hit));
    });
}

HRESULT TMsaaObject::accDoDefaultAction(VARIANT child) {
    return On(child, [&](TMsaaObject& o) -> HRESULT {
        if (o.model_->AccessibleActionCount() < 1)
            return kNoSuchProperty;
        // A disabled control refuses the press, although it still reports the action.
        if (!(o.model_->AccessibleStates() & asEnabled))
            return E_FAIL;
        // Pressing may run a whole installation: it runs from the window's queue, and the
        // screen reader's call returns at once.
        return tree_->PostAction(o, 0) ? S_OK : E_FAIL;
    });
}

// Screen readers may only read names and values here, never set them.
HRESULT TMsaaObject::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT TMsaaObject::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

} // namespace vcl::winapi
