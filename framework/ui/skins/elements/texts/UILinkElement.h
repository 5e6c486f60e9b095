#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A link (the "a" tag).
class UILinkElement : public UIViewElement {
public:
    static constexpr int32 kKind = 83;

    UILinkElement() = default;

    // The common view attributes, then "href", shown text like the tip.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // A link target or a name.
    bool isValid() const override;
    // The view form, then href.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // UTF-16, translated.
    FString href;
};

} // namespace Quillmark
