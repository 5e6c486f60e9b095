#pragma once

#include "base/objects/containers/CmHashTable.h"

namespace Quillmark {

class CmObject;
class FAttributes;
class FStringIDAttribute;
class FXmlObject;

// Makes attribute trees independent of the live objects that filled them: every live
// object becomes its stored form, borrowed texts and bytes become owned copies. An object
// met more than once in one detacher becomes one FXmlInstance and references to it.
class AttributeDetacher {
public:
    AttributeDetacher();

    // False when an object refuses to store itself; the tree may then be partly detached.
    bool detach(FAttributes& tree);
    // A reference to the instance made earlier for object, or a new instance holding its
    // detached stored state; the caller owns it. Null when object refuses to store itself.
    [[nodiscard]] FXmlObject* storedFormOf(CmObject& object);

private:
    bool detachEntry(FStringIDAttribute& entry);
    bool detachObjectList(FStringIDAttribute& entry);

    // The instances made so far, found by the address of their object.
    CmHashTable m_instances { 50 };
};

} // namespace Quillmark
