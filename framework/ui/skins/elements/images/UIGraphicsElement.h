#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view drawn by a script.
class UIGraphicsElement : public UIKindedElement<UIGraphicsElement, UIViewElement, UIElementKind::Graphics> {
public:
    UIGraphicsElement() = default;

    // The common view attributes, then "script".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // A script.
    bool isValid() const override;
    // The view form, then script.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString script;
};

} // namespace Quillmark
