#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A text display; the base of the text family.
class UITextElement : public UIKindedElement<UITextElement, UIViewElement, UIElementKind::Text> {
public:
    UITextElement() = default;

    // The common view attributes, then "style" (text flags), "just", "bgcolor",
    // "titlecolor", "displaywidth" (kept when absent or empty), "units", "offset",
    // "template" and "controller-id". The kinds built on it add their style flags.
    void readAttributes(const XmlTagAttributes& list) override;
    // "just" empty for the default justification; "template" and "controller-id" only
    // when set.
    void writeAttributes(CmArray& list) const override;
    // The view form, style, justification, display width and units; colours, template,
    // controller id and offset are not carried.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // The justification of a tag without "just".
    virtual int32 getDefaultJustification() const { return 0; }

    uint32 style = 0;
    int32 just = 0;
    FString bgColor;
    FString titleColor;
    int32 displayWidth = -1;
    FString units;
    FString templateName;
    FString controllerId;
    UPoint offset;
};

} // namespace Quillmark
