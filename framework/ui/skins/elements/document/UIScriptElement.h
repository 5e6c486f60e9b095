#pragma once

#include "base/core/object/IPtr.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named script; its text is the character data of its tag.
class UIScriptElement : public UIKindedElement<UIScriptElement, UIElement, UIElementKind::Script> {
public:
    UIScriptElement() = default;

    // Drops the compiled script, then reads name and data.
    void readAttributes(const XmlTagAttributes& list) override;
    // The base form, then the text; reading drops the compiled script first.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // Replaces the text and drops the compiled script.
    void setText(const char8* text) override;
    const char8* getText() const override { return text.narrowText(); }

    FString text;
    // Dropped when the text changes.
    IPtr<UIScript> compiled;
};

} // namespace Quillmark
