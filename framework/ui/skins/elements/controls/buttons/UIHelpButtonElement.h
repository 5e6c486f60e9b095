#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A help button.
class UIHelpButtonElement : public UIKindedElement<UIHelpButtonElement, UIViewElement, UIElementKind::HelpButton> {
public:
    UIHelpButtonElement() = default;

    // The common view attributes, then "locator".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then the locator.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString locator;
};

} // namespace Quillmark
