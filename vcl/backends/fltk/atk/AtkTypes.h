// The GObject types that carry TNodes into ATK: one AtkObject subclass per set of ATK
// interfaces an object needs (component always; action, value, text, window as its role
// and model say). Every call ATK makes on them is answered by the TAtkTree.
#pragma once

#include "vcl/backends/fltk/atk/AtkNode.h"

#include <memory>

namespace vcl::atkplugin {

class TAtkTree;

enum TInterfaces : unsigned {
    kAction = 1u << 0,
    kValue = 1u << 1,
    kText = 1u << 2,
    kWindow = 1u << 3,
};

// A new AtkObject owning `node`, answered by `tree`; the caller owns the reference.
AtkObject* NewAtkObject(TAtkTree& tree, std::unique_ptr<TNode> node, unsigned interfaces);
TNode& NodeOf(AtkObject* object);

} // namespace vcl::atkplugin
