/*
 * Builds a form's component tree from a parsed layout, using one TLayoutLoader per load. ReadRoot
 * names the form and applies its values; ReadChild then creates each child recursively, owned by
 * the form and parented to its enclosing control. Only after the whole tree exists does each
 * created component get Loaded, in creation order, with the form last.
 */
#include "vcl/layout/Loader.h"

#include "vcl/ClassRegistry.h"
#include "vcl/Exception.h"
#include "vcl/Form.h"

#include <algorithm>

namespace vcl {

namespace {

class TLayoutLoader {
public:
    explicit TLayoutLoader(TForm& form) : form_(form) {}

    void ReadRoot(const TLayoutObject& root) {
        form_.SetName(root.Name);
        ApplyValues(form_, root);
        for (const auto& child : root.Children)
            ReadChild(child, &form_);
        for (TComponent* c : created_)
            c->Loaded();
        form_.Loaded();
    }

private:
    void ReadChild(const TLayoutObject& object, TWinControl* parent) {
        TComponent* c = CreateComponentByName(object.ClassName, &form_);
        // Recorded before its values are set, so Loaded later reaches components in depth-first
        // creation order.
        created_.push_back(c);
        c->SetName(object.Name);
        auto* control = dynamic_cast<TControl*>(c);
        // The parent is set before any value is applied; components that are not controls get no
        // parent.
        if (control)
            control->SetParent(parent);
        ApplyValues(*c, object);
        FillField(object.Name, c);
        auto* container = dynamic_cast<TWinControl*>(c);
        for (const auto& child : object.Children) {
            // Checked only when children exist, so a non-container without children is accepted.
            if (!container)
                throw Exception(object.Name + " kann keine Komponenten enthalten");
            ReadChild(child, container);
        }
    }

    void ApplyValues(TComponent& c, const TLayoutObject& object) {
        for (const auto& [name, value] : object.Properties) {
            // Names starting with 'On' (case-sensitive) are bound as events. A false result from
            // either path means the property is unknown and aborts the load.
            bool known =
                name.rfind("On", 0) == 0 ? BindEvent(c, name, value) : c.SetProperty(name, value);
            if (!known)
                throw Exception("Fehler beim Lesen von " + object.Name + "." + name +
                                ": Eigenschaft " + name + " existiert nicht");
        }
    }

    bool BindEvent(TComponent& c, const AnsiString& name, const TLayoutValue& value) {
        // Throws if the value is not an identifier; the method is matched by exact name in the
        // form's published table.
        const AnsiString& methodName = value.AsIdentifier();
        const auto& methods = form_.Published().Methods;
        auto it = std::find_if(methods.begin(), methods.end(),
                               [&](const TPublishedMethod& m) { return m.Name == methodName; });
        if (it == methods.end())
            throw Exception("Methode " + methodName + " nicht gefunden");
        if (!it->AsEvent)
            throw Exception("Methode " + methodName + " ist keine Ereignisbehandlung");
        return c.SetEvent(name, it->AsEvent(form_));
    }

    void FillField(const AnsiString& name, TComponent* c) {
        // Every published field with the object's name is assigned; having no matching field is
        // not an error.
        for (const auto& field : form_.Published().Fields)
            if (field.Name == name && !field.Assign(form_, c))
                throw Exception("Feld " + name + " passt nicht zur Klasse " + c->ClassName());
    }

    TForm& form_;
    std::vector<TComponent*> created_;
};

} // namespace

void LoadLayout(TForm& form, const TLayoutObject& root) {
    TLayoutLoader(form).ReadRoot(root);
}

} // namespace vcl
