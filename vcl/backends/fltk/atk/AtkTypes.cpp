/*
 * Registers GObject subclasses of AtkObject whose instances carry a TNode and a TAtkTree pointer,
 * and turns every ATK virtual call on them into a call on that tree with that node. A base type
 * implements AtkObject's methods and AtkComponent. TypeFor derives from it, once per interface
 * bitmask, a subtype that adds the action, value, text or window interfaces, and caches it under a
 * mutex. NewAtkObject makes an instance of the matching type, links node and object both ways and
 * gives the object ownership of the node, which Finalize deletes. Strings handed back to ATK live
 * in the node's Answer or ActionAnswer slot.
 */
#include "vcl/backends/fltk/atk/AtkTypes.h"

#include "vcl/backends/fltk/atk/AtkTree.h"

#include <map>
#include <mutex>
#include <string>

namespace vcl::atkplugin {

namespace {

// Instance layout: the AtkObject must come first, so that a pointer to the object is also a
// pointer to this struct. Node is owned and deleted in Finalize; Tree is not owned.
struct TSetupAccessible {
    AtkObject Parent;
    TNode* Node;
    TAtkTree* Tree;
};
struct TSetupAccessibleClass {
    AtkObjectClass Parent;
};

// A GObject interface pointer (AtkComponent*, AtkAction*, ...) is the instance pointer itself, so
// the same cast serves every interface callback.
TSetupAccessible* Self(gpointer object) {
    return reinterpret_cast<TSetupAccessible*>(object);
}
TAtkTree& TreeOf(gpointer object) {
    return *Self(object)->Tree;
}
TNode& Node(gpointer object) {
    return *Self(object)->Node;
}
// ATK does not free the const strings it gets back, so the answer is stored in a slot of the node.
// The pointer stays valid until the next answer is stored in the same slot. Name and description
// share Answer.
const gchar* Keep(std::string& slot, std::string value) {
    slot = std::move(value);
    return slot.c_str();
}

// --- AtkObject ---

const gchar* GetName(AtkObject* o) {
    return Keep(Node(o).Answer, TreeOf(o).Name(Node(o)));
}
const gchar* GetDescription(AtkObject* o) {
    return Keep(Node(o).Answer, TreeOf(o).Description(Node(o)));
}
AtkObject* GetParent(AtkObject* o) {
    return TreeOf(o).Parent(Node(o));
}
gint GetChildCount(AtkObject* o) {
    return TreeOf(o).ChildCount(Node(o));
}
// ref_child must return a new reference, so one is added here and the tree keeps its own.
AtkObject* RefChild(AtkObject* o, gint index) {
    AtkObject* child = TreeOf(o).Child(Node(o), index);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}
gint GetIndexInParent(AtkObject* o) {
    return TreeOf(o).IndexInParent(Node(o));
}
AtkRole GetRole(AtkObject* o) {
    return TreeOf(o).Role(Node(o));
}
AtkStateSet* RefStateSet(AtkObject* o) {
    return TreeOf(o).States(Node(o));
}
AtkAttributeSet* GetAttributes(AtkObject* o) {
    return TreeOf(o).Attributes(Node(o));
}
// The node is deleted when `owned` leaves scope, after AtkObject's own finalize has run. Subtypes
// inherit this slot from the base class.
void Finalize(GObject* o) {
    std::unique_ptr<TNode> owned(Self(o)->Node);
    G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(o);
}

// Runs only for the base type; the subtypes get no class_init and copy these slots from it.
void ClassInit(gpointer klass, gpointer) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    auto* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_description = GetDescription;
    atk->get_parent = GetParent;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->get_role = GetRole;
    atk->ref_state_set = RefStateSet;
    atk->get_attributes = GetAttributes;
}

// --- AtkComponent ---

void GetExtents(AtkComponent* c, gint* x, gint* y, gint* w, gint* h, AtkCoordType type) {
    // Converts the rectangle to ATK's position and size: Left 10, Right 50 gives x 10, width 40.
    // An empty rectangle gives zero size.
    TRect r = TreeOf(c).Extents(Node(c), type);
    *x = r.Left;
    *y = r.Top;
    *w = r.Right - r.Left;
    *h = r.Bottom - r.Top;
}
// An object with no accessible parent is a window root and goes on the window layer. An object
// whose Model is null counts as a widget.
AtkLayer GetLayer(AtkComponent* c) {
    return Node(c).Model && !Node(c).Model->AccessibleParent() ? ATK_LAYER_WINDOW
                                                               : ATK_LAYER_WIDGET;
}
void ComponentInit(gpointer iface, gpointer) {
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = GetExtents;
    component->get_layer = GetLayer;
}

// --- AtkAction ---

gboolean DoAction(AtkAction* a, gint index) {
    return TreeOf(a).DoAction(Node(a), index);
}
gint GetActionCount(AtkAction* a) {
    return TreeOf(a).ActionCount(Node(a));
}
const gchar* GetActionName(AtkAction* a, gint index) {
    return Keep(Node(a).ActionAnswer, TreeOf(a).ActionName(Node(a), index));
}
const gchar* GetKeyBinding(AtkAction* a, gint index) {
    return Keep(Node(a).ActionAnswer, TreeOf(a).KeyBinding(Node(a), index));
}
void ActionInit(gpointer iface, gpointer) {
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = DoAction;
    action->get_n_actions = GetActionCount;
    action->get_name = GetActionName;
    // The localized name is the same string as the plain name.
    action->get_localized_name = GetActionName;
    action->get_keybinding = GetKeyBinding;
}

// --- AtkValue ---

TAccessibleValue ValueOf(gpointer v) {
    // When the tree has no value for the node, a default-constructed value answers every getter.
    return TreeOf(v).Value(Node(v)).value_or(TAccessibleValue{});
}
// g_value_init requires the caller's GValue to be unset (zeroed).
void SetDouble(GValue* value, double d) {
    g_value_init(value, G_TYPE_DOUBLE);
    g_value_set_double(value, d);
}
void GetCurrentValue(AtkValue* v, GValue* value) {
    SetDouble(value, ValueOf(v).Current);
}
void GetMinimumValue(AtkValue* v, GValue* value) {
    SetDouble(value, ValueOf(v).Minimum);
}
void GetMaximumValue(AtkValue* v, GValue* value) {
    SetDouble(value, ValueOf(v).Maximum);
}
void GetValueAndText(AtkValue* v, gdouble* current, gchar** text) {
    *current = ValueOf(v).Current;
    // The value is reported only as a number, with no text for it.
    if (text)
        *text = nullptr;
}
AtkRange* GetRange(AtkValue* v) {
    TAccessibleValue value = ValueOf(v);
    return atk_range_new(value.Minimum, value.Maximum, nullptr);
}
// The step is fixed at 1 whatever the range.
gdouble GetIncrement(AtkValue*) {
    return 1;
}
void ValueInit(gpointer iface, gpointer) {
    auto* value = static_cast<AtkValueIface*>(iface);
    value->get_current_value = GetCurrentValue;
    value->get_minimum_value = GetMinimumValue;
    value->get_maximum_value = GetMaximumValue;
    value->get_value_and_text = GetValueAndText;
    value->get_range = GetRange;
    value->get_increment = GetIncrement;
}

// --- AtkText: a static text's text, read as a whole ---

std::string TextOf(gpointer t) {
    return TreeOf(t).Text(Node(t));
}
// Counts characters, not bytes: "é" is 2 bytes in UTF-8 but counts as 1.
gint Count(const std::string& text) {
    return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}
// An end below 0 or past the text means "to the end". start is then clamped into [0, end]: with 5
// characters, start 7 and end -1 give end 5 and start 5, an empty string. The result is a new
// allocation that the caller frees with g_free.
gchar* Slice(const std::string& text, gint start, gint end) {
    gint count = Count(text);
    if (end < 0 || end > count)
        end = count;
    start = CLAMP(start, 0, end);
    const gchar* from = g_utf8_offset_to_pointer(text.c_str(), start);
    const gchar* to = g_utf8_offset_to_pointer(text.c_str(), end);
    return g_strndup(from, static_cast<gsize>(to - from));
}
gchar* GetText(AtkText* t, gint start, gint end) {
    return Slice(TextOf(t), start, end);
}
gint GetCharacterCount(AtkText* t) {
    return Count(TextOf(t));
}
gunichar GetCharacterAt(AtkText* t, gint offset) {
    std::string text = TextOf(t);
    // An offset outside the text yields character 0.
    if (offset < 0 || offset >= Count(text))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}
// A static text has no caret, so the offset is always 0.
gint GetCaretOffset(AtkText*) {
    return 0;
}
// One character, or the whole text for every larger unit: a status text is read whole.
gchar* Unit(AtkText* t, gint offset, bool character, gint* start, gint* end) {
    std::string text = TextOf(t);
    gint count = Count(text);
    *start = character ? CLAMP(offset, 0, count) : 0;
    *end = character ? MIN(*start + 1, count) : count;
    // For a character at offset 3 of 5: start 3, end 4. At offset 9 it is start 5, end 5, which
    // gives empty text. Any other unit gives 0 to 5, the whole text.
    return Slice(text, *start, *end);
}
gchar* GetStringAt(AtkText* t, gint offset, AtkTextGranularity granularity, gint* start,
                   gint* end) {
    // Only character granularity picks one character; word, sentence, line and paragraph all
    // return the whole text.
    return Unit(t, offset, granularity == ATK_TEXT_GRANULARITY_CHAR, start, end);
}
gchar* GetTextAt(AtkText* t, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return Unit(t, offset, boundary == ATK_TEXT_BOUNDARY_CHAR, start, end);
}
void TextInit(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = GetText;
    text->get_character_count = GetCharacterCount;
    text->get_character_at_offset = GetCharacterAt;
    text->get_caret_offset = GetCaretOffset;
    text->get_string_at_offset = GetStringAt;
    text->get_text_at_offset = GetTextAt;
}

// --- the types ---

GTypeInfo InfoOf(GClassInitFunc classInit) {
    // Every type shares one instance and class size, so Self works on instances of any of them.
    // class_init is given only to the base type.
    GTypeInfo info{};
    info.class_size = sizeof(TSetupAccessibleClass);
    info.class_init = classInit;
    info.instance_size = sizeof(TSetupAccessible);
    return info;
}

void AddInterface(GType type, GType iface, GInterfaceInitFunc init) {
    GInterfaceInfo info{init, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &info);
}

// Registered on first use; initialising a function-local static runs once, even across threads.
// Component is added here, so every subtype has it.
GType BaseType() {
    static GType type = [] {
        GTypeInfo info = InfoOf(ClassInit);
        GType t = g_type_register_static(ATK_TYPE_OBJECT, "SetupAccessible", &info,
                                         static_cast<GTypeFlags>(0));
        AddInterface(t, ATK_TYPE_COMPONENT, ComponentInit);
        return t;
    }();
    return type;
}

struct TInterfaceInfo {
    unsigned Bit;
    const char* Suffix;
    GType (*Type)();
    GInterfaceInitFunc Init;
};
// The order of this table fixes the order of the suffixes in type names. Window has a null init,
// so its interface is added without setting any slots.
const TInterfaceInfo kInterfaceInfos[] = {
    {kAction, "Action", atk_action_get_type, ActionInit},
    {kValue, "Value", atk_value_get_type, ValueInit},
    {kText, "Text", atk_text_get_type, TextInit},
    {kWindow, "Window", atk_window_get_type, nullptr},
};

// Mask 0 is the base type. kAction|kText (5) becomes "SetupAccessibleActionText", registered on
// first request; later requests come from the cache, because GLib refuses a second type with the
// same name.
GType TypeFor(unsigned interfaces) {
    if (interfaces == 0)
        return BaseType();
    static std::mutex lock;
    static std::map<unsigned, GType> types;
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = types.find(interfaces); it != types.end())
        return it->second;
    std::string name = "SetupAccessible";
    for (const TInterfaceInfo& i : kInterfaceInfos)
        if (interfaces & i.Bit)
            name += i.Suffix;
    // Derives from the base type, so the subtype inherits the AtkObject slots and AtkComponent
    // without its own class_init.
    GTypeInfo info = InfoOf(nullptr);
    GType type =
        g_type_register_static(BaseType(), name.c_str(), &info, static_cast<GTypeFlags>(0));
    for (const TInterfaceInfo& i : kInterfaceInfos)
        if (interfaces & i.Bit)
            AddInterface(type, i.Type(), i.Init);
    types.emplace(interfaces, type);
    return type;
}

} // namespace

// Node and Tree are set before atk_object_initialize, so every callback finds them. The reference
// from g_object_new goes to the caller.
AtkObject* NewAtkObject(TAtkTree& tree, std::unique_ptr<TNode> node, unsigned interfaces) {
    auto* object = static_cast<TSetupAccessible*>(g_object_new(TypeFor(interfaces), nullptr));
    node->Object = ATK_OBJECT(object);
    object->Node = node.release(); // freed in Finalize
    object->Tree = &tree;
    atk_object_initialize(ATK_OBJECT(object), nullptr);
    return ATK_OBJECT(object);
}

// Valid only on objects made by NewAtkObject.
TNode& NodeOf(AtkObject* object) {
    return *Self(object)->Node;
}

} // namespace vcl::atkplugin
