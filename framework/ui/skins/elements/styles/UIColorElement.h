#pragma once

#include "ui/graphics/types/UColor.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named colour of the scheme.
class UIColorElement : public UIKindedElement<UIColorElement, UIElement, UIElementKind::Color> {
public:
    UIColorElement() = default;

    // Name and data, then "value" (unchanged when missing or unreadable) and "group".
    void readAttributes(const XmlTagAttributes& list) override;
    // "value" in the colour's text form, "group" as its words.
    void writeAttributes(CmArray& list) const override;
    // The base form, then red, green and blue; the alpha reads back opaque.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // Takes a colour transform's result as the value, keeping the value it replaces when
    // no transform has changed it yet.
    void setTransformedValue(const UColor& color);
    // Puts back the value a transform replaced, unless the value was set anew since; either
    // way the value is then as if no transform had run.
    void restoreLoadedValue();

    // Opaque black until read.
    UColor value;
    uint32 group = 0;

private:
    UColor m_loadedValue;
    UColor m_transformedValue;
    bool m_transformed = false;
};

} // namespace Quillmark
