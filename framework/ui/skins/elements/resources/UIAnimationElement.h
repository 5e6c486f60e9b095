#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

class String;

// An animation; keeps every attribute of its tag for the animation it describes.
class UIAnimationElement : public UIKindedElement<UIAnimationElement, UIElement, UIElementKind::Animation> {
public:
    UIAnimationElement() = default;

    // Name and data, then a copy of every attribute of the tag, then "mode".
    void readAttributes(const XmlTagAttributes& list) override;
    // Name and data, every kept attribute, then "bitmap" and "mode" (empty when missing).
    void writeAttributes(CmArray& list) const override;
    // The base form, mode, then the kept attributes.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // The kept "bitmap" text (empty when missing); true when it is not empty.
    bool getAnimationBitmap(String& name) const;
    // The kept "class" text (empty when missing), or "filmstrip" without kept attributes.
    bool getAnimationClass(String& name) const;

    uint16 mode = 0;
    // Null until read.
    OPtr<CmArray> attributes;
};

} // namespace Quillmark
