#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A group of custom settings.
class UICustomSettingsElement : public UIElement {
public:
    static constexpr int32 kKind = 31;

    UICustomSettingsElement() = default;

    // "style" flags.
    static const SkinWord kStyles[];

    // Name and data, the title, "style" and "category".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then style, title and category.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    uint32 style = 0;
    FString title;
    FString category;
};

} // namespace Quillmark
