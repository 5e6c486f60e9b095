/*
 * Registers GContainerTree with the class system, GTree as its base.
 */
#include "base/objects/tree/GContainerTree.h"

namespace Quillmark {

QM_REGISTER_CLASS(GContainerTree, &GTree::metaClassRecord);

} // namespace Quillmark
