#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named integer of the definitions.
class UIDefineElement : public UIKindedElement<UIDefineElement, UIElement, UIElementKind::Define> {
public:
    UIDefineElement() = default;

    // Name and data, then "value" (an integer, 0 when missing).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then value.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    int32 value = 0;
};

} // namespace Quillmark
