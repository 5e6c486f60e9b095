#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IPathSink;

class IGraphicsPath : public FUnknown {
public:
    static constexpr FUID iid { 0x395C40B4, 0x97DA44AC, 0x907BE022, 0x1F636EC2 };

    // A builder that appends figures to this path, with one reference for the caller.
    virtual IPathSink* openSink() = 0;
    // The bounding box of the path.
    virtual tresult getBounds(Rect& bounds) = 0;

protected:
    ~IGraphicsPath() = default;
};

} // namespace Quillmark::Graphics
