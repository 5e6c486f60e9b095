#pragma once

#include "ui/skins/elements/controls/buttons/UISwitchElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A switch that shows a template over its window.
class UIPopupOverlayGadgetElement : public UIKindedElement<UIPopupOverlayGadgetElement, UISwitchElement, UIElementKind::PopupOverlayGadget> {
public:
    UIPopupOverlayGadgetElement() = default;

    // The switch attributes, then "template" and "maskcolor".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The kind has no binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    FString templateName;
    FString maskColor;
};

} // namespace Quillmark
