#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IEmbeddableView;

// The host's frame around a view it embeds: the view asks it for a new size.
class IEmbeddingFrame : public FUnknown {
public:
    static constexpr FUID iid { 0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3 };

    virtual tresult resizeEmbeddedView(IEmbeddableView* view, Rect* newSize) = 0;

protected:
    ~IEmbeddingFrame() = default;
};

} // namespace Quillmark
