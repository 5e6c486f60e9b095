#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IEmbeddableViewOld;

// The host's frame around a view of the older embedding interface.
class IEmbeddingFrameOld : public FUnknown {
public:
    static constexpr FUID iid { 0x5D47C04F, 0xFEBF47D8, 0xB98DA156, 0x9CA40721 };

    virtual tresult resizeEmbeddedView(IEmbeddableViewOld* view, Rect* newSize) = 0;

protected:
    ~IEmbeddingFrameOld() = default;
};

} // namespace Quillmark
