#pragma once

#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// Content exchanged among the templates of a list. Its binary form is the view form alone.
class UIExchangeableElement : public UIViewElement {
public:
    static constexpr int32 kKind = 104;

    // "style" flags.
    static const SkinWord kStyles[];

    UIExchangeableElement() = default;

    // The common view attributes, then "templatelist" and "style".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString templateList;
    uint32 style = 0;
};

} // namespace Quillmark
