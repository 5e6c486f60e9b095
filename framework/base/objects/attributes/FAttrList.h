#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// The base of the list values of an attribute tree: ordered items with a read position
// that lets a reader take them one after another. The position is shared by every reader
// of the list; the tree's next-item operations advance it and set it back to 0 at the end.
class FAttrList : public CmObject {
    QM_CLASS(FAttrList, CmObject)
public:
    virtual int32 count() const = 0;

    // Whether the position stands on an item; at the end it returns to 0.
    bool hasNext()
    {
        if (position < count())
            return true;
        position = 0;
        return false;
    }

    int32 position = 0;
};

} // namespace Quillmark
