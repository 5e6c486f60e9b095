#pragma once

#include "base/core/geometry/Rect.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A rectangle as a framework object: views keep their frames in it, and it is made by
// class name, cloned, written to object streams and stored in attribute trees. Equality,
// order and hash stay those of identity; values compare through the Rect operations.
class URect : public CmObject, public Rect {
    QM_CMOBJECT_CLASS(URect, CmObject)
public:
    URect() = default;
    URect(int32 left, int32 top, int32 right, int32 bottom)
        : Rect(left, top, right, bottom)
    {
    }
    URect(const Rect& rect)
        : Rect(rect)
    {
    }
    URect(const URect& other) = default;
    URect& operator=(const URect& other) = default;
    URect& operator=(const Rect& rect)
    {
        Rect::operator=(rect);
        return *this;
    }

    [[nodiscard]] CmObject* clone() const override { return new URect(*this); }

    // int32 top, left, bottom, right. A value that falls short of the stream's end becomes
    // 0 and makes the read answer false.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // Integer attributes "L", "T", "R", "B"; a missing one leaves its side. True.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
};

} // namespace Quillmark
