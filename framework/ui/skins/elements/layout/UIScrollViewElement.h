#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A scroll view showing a template.
class UIScrollViewElement : public UIKindedElement<UIScrollViewElement, UIViewElement, UIElementKind::ScrollView> {
public:
    // The scroll flags of "style", shared with the list box.
    static const SkinWord kScrollStyles[];

    UIScrollViewElement() = default;

    // The common view attributes, then "style" (its flags added to the style),
    // "horizontal-value", "vertical-value", "child" and "bgcolor".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style, horizontalValue, verticalValue and child.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString horizontalValue;
    FString verticalValue;
    // The template shown inside.
    FString child;
    FString bgColor;
};

} // namespace Quillmark
