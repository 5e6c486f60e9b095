#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// The column set of a list view.
class UIColumnsElement : public UIElement {
public:
    static constexpr int32 kKind = 90;

    UIColumnsElement() = default;

    // "style" flags, also the actions a column disables.
    static const SkinWord kStyles[];

    // Name and data, "style" and "autosave".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    uint32 style = 0;
    FString autosave;
};

} // namespace Quillmark
