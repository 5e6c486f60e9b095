#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Answered by a view that can be told to fit itself to its content even while it holds
// several subviews (a base view). A view whose child changed its size asks its parent so
// before it hands the parent the new size.
class IContentFittingView : public FUnknown {
public:
    static constexpr FUID iid { 0x998C25DB, 0x99D14F22, 0x874E7B64, 0x7B870776 };

    // From now on the view follows the size of its subviews.
    virtual void fitToContent() = 0;

protected:
    ~IContentFittingView() = default;
};

} // namespace Quillmark
