#pragma once

#include "base/objects/tree/GTree.h"

namespace Quillmark {

// A tree that can be created by this class name; it behaves as GTree.
class GContainerTree : public GTree {
    QM_CMOBJECT_CLASS(GContainerTree, GTree)
public:
    GContainerTree() = default;
    GContainerTree(const GContainerTree& other) = default;
    GContainerTree& operator=(const GContainerTree&) = delete;
};

} // namespace Quillmark
