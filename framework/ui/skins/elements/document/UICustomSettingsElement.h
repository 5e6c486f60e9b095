#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A group of custom settings.
class UICustomSettingsElement : public UIKindedElement<UICustomSettingsElement, UIElement, UIElementKind::CustomSettings> {
public:
    UICustomSettingsElement() = default;

    // "style" flags.
    static const SkinWord kStyles[];

    // Name and data, the title, "style" and "category".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then style, title and category.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString title;
    FString category;
};

} // namespace Quillmark
