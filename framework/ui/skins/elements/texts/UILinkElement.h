#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A link (the "a" tag).
class UILinkElement : public UIKindedElement<UILinkElement, UIViewElement, UIElementKind::Link> {
public:
    UILinkElement() = default;

    // The common view attributes, then "href", shown text like the tip.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // A link target or a name.
    bool isValid() const override;
    // The view form, then href.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // UTF-16, translated.
    FString href;
};

} // namespace Quillmark
