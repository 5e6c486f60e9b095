#pragma once

#include "ui/skins/elements/UIBitmapElement.h"

namespace Quillmark {

// A bitmap of equal frames.
class UIFilmStripElement : public UIBitmapElement {
public:
    static constexpr int32 kKind = 9;

    UIFilmStripElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIBitmapElement::isKindOf(kind); }

    int32 frameCount = 0;
    int32 defaultFrame = 0;
    // 0 vertical, 1 horizontal.
    int32 frameAlign = 0;
    int32 interval = 0;
};

} // namespace Quillmark
