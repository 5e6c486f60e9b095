#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A list box.
class UIListBoxElement : public UIKindedElement<UIListBoxElement, UIViewElement, UIElementKind::ListBox> {
public:
    // The list flags of "style"; "extLastCol" lies above 32 bits.
    static const SkinWord kListStyles[];

    UIListBoxElement() = default;

    // The common view attributes, then the scroll and list flags of "style", added to the
    // style.
    void readAttributes(const XmlTagAttributes& list) override;
    // "style": the scroll words, then the list words appended.
    void writeAttributes(CmArray& list) const override;
    // The view form, then the low 32 bits of the style; reading clears the bits above.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // The scroll view flags with the list flags.
    uint64 style = 0;
};

} // namespace Quillmark
