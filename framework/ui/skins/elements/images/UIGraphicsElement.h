#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view drawn by a script.
class UIGraphicsElement : public UIViewElement {
public:
    static constexpr int32 kKind = 82;

    UIGraphicsElement() = default;

    // The common view attributes, then "script".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // A script.
    bool isValid() const override;
    // The view form, then script.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString script;
};

} // namespace Quillmark
