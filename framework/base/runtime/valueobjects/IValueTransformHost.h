#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValueTransform;

// A float value whose normalised position goes through a transform.
class IValueTransformHost : public FUnknown {
public:
    static constexpr FUID iid { 0xACA107D0, 0xC45E49F8, 0xA7D3B51B, 0xAB303194 };

    // No reference added.
    virtual IValueTransform* getTransform() = 0;
    // References transform, releases the previous one and takes the range from it.
    virtual void setTransform(IValueTransform* transform) = 0;

protected:
    ~IValueTransformHost() = default;
};

} // namespace Quillmark
