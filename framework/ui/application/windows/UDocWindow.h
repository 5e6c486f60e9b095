#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

// The document window: a UWindow of type kDocument whose empty frame becomes a default one.
class UDocWindow : public UWindow {
    QM_CLASS(UDocWindow, UWindow)
public:
    // The frame a missing or empty one (width or height 0 or less) becomes.
    static constexpr int32 kDefaultLeft = 50;
    static constexpr int32 kDefaultTop = 50;
    static constexpr int32 kDefaultRight = 500;
    static constexpr int32 kDefaultBottom = 400;

    // frame may be null; title may be null.
    UDocWindow(const URect* frame, uint32 style, const char16* title);
    UDocWindow(const UDocWindow& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UDocWindow(*this); }

    int32 getWindowType() override { return kDocument; }

private:
    UDocWindow(const URect& frame, uint32 style, const char16* title);
};

} // namespace Quillmark
