#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A generic control; keeps every attribute of its tag for the control it creates, which
// its "class" names.
class UIControlElement : public UIKindedElement<UIControlElement, UIViewElement, UIElementKind::Control>, public UIKeptAttributes {
public:
    UIControlElement() = default;

    // True when the kept attributes hold a "class" (its value may be empty).
    bool isValid() const override;
    // The common view attributes, then a copy of every attribute of the tag.
    void readAttributes(const XmlTagAttributes& list) override;
    // The kept attributes, then the common view attributes over them, then an empty
    // "class" when there is none.
    void writeAttributes(CmArray& list) const override;
    // The view form, then the kept attributes in the attribute list form (a count of 0
    // without a list).
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
};

} // namespace Quillmark
