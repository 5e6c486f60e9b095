#pragma once

#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A progress bar.
class UIProgressBarElement : public UIViewElement {
public:
    static constexpr int32 kKind = 80;

    // "style" flags.
    static const SkinWord kStyles[];

    UIProgressBarElement() = default;

    // The common view attributes, then "style". The binary form is the view form alone.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
};

} // namespace Quillmark
