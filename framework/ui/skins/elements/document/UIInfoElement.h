#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named piece of information about the skin.
class UIInfoElement : public UIKindedElement<UIInfoElement, UIElement, UIElementKind::Info> {
public:
    UIInfoElement() = default;

    // Name and data, then "value".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then value.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString value;
};

} // namespace Quillmark
