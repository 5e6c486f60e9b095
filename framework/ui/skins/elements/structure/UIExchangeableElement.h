#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// Content exchanged among the templates of a list. Its binary form is the view form alone.
class UIExchangeableElement : public UIKindedElement<UIExchangeableElement, UIViewElement, UIElementKind::Exchangeable> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIExchangeableElement() = default;

    // The common view attributes, then "templatelist" and "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    FString templateList;
    uint32 style = 0;
};

} // namespace Quillmark
