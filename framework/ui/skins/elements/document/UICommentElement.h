#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A comment of the description. Its text is held as the name and written back as an XML
// comment; a comment delivered in pieces is joined with appendText.
class UICommentElement : public UIElement {
public:
    static constexpr int32 kKind = 1;

    UICommentElement() = default;

    // "comment" into the name; the base attributes are not read.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    void appendText(const char8* text);
};

} // namespace Quillmark
