#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Decides whether a "doc" element of a documentation description that carries a
// "condition" attribute is listed.
class IDocumentationCondition : public FUnknown {
public:
    static constexpr FUID iid { 0x5E1F0C3A, 0x7B2D4E91, 0xA6C84F10, 0x3D9B2E57 };

    // attributes: the element's names and values alternating, ended by a null pointer.
    // 0 keeps the element; anything else skips it.
    virtual int32 checkCondition(const char8* condition, const char8* elementName, const char8** attributes) = 0;

protected:
    ~IDocumentationCondition() = default;
};

} // namespace Quillmark
