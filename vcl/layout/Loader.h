// Builds a form's components from its parsed layout: classes by name from the registry,
// values by name, fields and event handlers through the form class's published table.
#pragma once

#include "vcl/layout/LayoutObject.h"

class TForm;

namespace vcl {

// Loads `root` into `form`: the form's own values, then every child in stored order, each
// told it is loaded once all are.
void LoadLayout(TForm& form, const TLayoutObject& root);

} // namespace vcl
