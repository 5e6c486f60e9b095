#pragma once

#include "base/core/geometry/Point.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FStream;

// A point as a framework object: made by class name, cloned, written to object streams and
// kept as a sub-tree of attribute trees. Equality, order and hash stay those of identity;
// code that compares coordinates compares x and y.
class UPoint : public CmObject, public Point {
    QM_CMOBJECT_CLASS(UPoint, CmObject)
public:
    UPoint() = default;
    UPoint(int32 x, int32 y)
        : Point(x, y)
    {
    }
    UPoint(const Point& point)
        : Point(point)
    {
    }
    UPoint(const UPoint& other) = default;
    UPoint& operator=(const UPoint& other) = default;
    UPoint& operator=(const Point& point)
    {
        Point::operator=(point);
        return *this;
    }

    [[nodiscard]] CmObject* clone() const override { return new UPoint(*this); }

    // int32 x, then int32 y, in the streamer's byte order. A value that falls short of the
    // stream's end becomes 0 and makes the read answer false.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The same form straight on a stream, without error checks; always true.
    bool read(FStream& stream);
    bool write(FStream& stream);
    // Integer attributes "H" (x) and "V" (y); a missing one leaves its coordinate. True.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
};

} // namespace Quillmark
