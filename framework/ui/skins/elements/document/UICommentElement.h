#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A comment of the description. Its text is held as the name and written back as an XML
// comment; a comment delivered in pieces is joined with appendText.
class UICommentElement : public UIKindedElement<UICommentElement, UIElement, UIElementKind::Comment> {
public:
    UICommentElement() = default;

    // "comment" into the name; the base attributes are not read.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    void appendText(const char8* text);
};

} // namespace Quillmark
