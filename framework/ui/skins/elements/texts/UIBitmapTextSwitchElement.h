#pragma once

#include "ui/skins/elements/controls/buttons/UISwitchElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A switch drawn with bitmap text.
class UIBitmapTextSwitchElement : public UIKindedElement<UIBitmapTextSwitchElement, UISwitchElement, UIElementKind::BitmapTextSwitch> {
public:
    UIBitmapTextSwitchElement() = default;

    // The switch attributes, then "fontNames" and "margin" (kept when absent or empty).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // Complete with font names only.
    bool isValid() const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    FString fontNames;
    int32 margin = 0;
};

} // namespace Quillmark
