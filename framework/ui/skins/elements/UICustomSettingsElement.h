#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A group of custom settings.
class UICustomSettingsElement : public UIElement {
public:
    static constexpr int32 kKind = 31;

    UICustomSettingsElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    uint32 style = 0;
    FString title;
    FString category;
};

} // namespace Quillmark
