#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A progress bar.
class UIProgressBarElement : public UIKindedElement<UIProgressBarElement, UIViewElement, UIElementKind::ProgressBar> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIProgressBarElement() = default;

    // The common view attributes, then "style". The binary form is the view form alone.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    uint32 style = 0;
};

} // namespace Quillmark
