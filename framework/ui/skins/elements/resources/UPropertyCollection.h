#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

class UIPropertyElement;

// The built form of a property collection: copies of the properties whose conditions held,
// read by name with getPropertyValue. A view element kept by reference count; the last
// release destroys it with its properties.
class UPropertyCollection : public CmObject, public UIViewElement {
    QM_CLASS(UPropertyCollection, CmObject)
public:
    UPropertyCollection() = default;

    // Appends a property element holding copies of source's name and value; false without
    // memory.
    bool addProperty(const UIPropertyElement& source);
};

} // namespace Quillmark
