// What a class publishes to its stored layout: the properties the layout sets by name, and
// for a form class the fields the layout fills and the methods its events bind to.
#pragma once

#include "vcl/Component.h"

#include <cstddef>
#include <functional>
#include <vector>

class TForm;

struct TPublishedField {
    AnsiString Name;
    // Stores the component in the field; false when its class does not fit the field.
    std::function<bool(TForm&, TComponent*)> Assign;
};

struct TPublishedMethod {
    AnsiString Name;
    // Binds the method as an event handler; empty for methods that are not handlers.
    std::function<TNotifyEvent(TForm&)> AsEvent;
};

struct TPublishedTable {
    std::vector<TPublishedField> Fields;
    std::vector<TPublishedMethod> Methods;
};

template <typename TOwnerForm, typename TFieldClass>
TPublishedField PublishField(const char* name, TFieldClass* TOwnerForm::*field) {
    return {name, [field](TForm& form, TComponent* c) {
                auto* typed = dynamic_cast<TFieldClass*>(c);
                if (!typed)
                    return false;
                static_cast<TOwnerForm&>(form).*field = typed;
                return true;
            }};
}

template <typename TOwnerForm>
TPublishedMethod PublishEvent(const char* name, void (TOwnerForm::*method)(TObject*)) {
    return {name, [method](TForm& form) -> TNotifyEvent {
                auto* self = &static_cast<TOwnerForm&>(form);
                return [self, method](TObject* sender) { (self->*method)(sender); };
            }};
}

template <typename TOwnerForm, typename... TArgs>
TPublishedMethod PublishMethod(const char* name, void (TOwnerForm::*)(TArgs...)) {
    return {name, nullptr};
}

// A property a class publishes: its name and how a stored value sets it. Each class lists
// its own in one table and leaves other names to its base class.
template <typename TOwner> struct TPublishedProperty {
    const char* Name;
    void (*Set)(TOwner& owner, const vcl::TLayoutValue& value);
};

// Sets `name` through the class's table; false when the table does not list it.
template <typename TOwner, std::size_t N>
bool SetPublishedProperty(TOwner& owner, const TPublishedProperty<TOwner> (&table)[N],
                          const AnsiString& name, const vcl::TLayoutValue& value) {
    for (const TPublishedProperty<TOwner>& property : table)
        if (name == property.Name) {
            property.Set(owner, value);
            return true;
        }
    return false;
}
