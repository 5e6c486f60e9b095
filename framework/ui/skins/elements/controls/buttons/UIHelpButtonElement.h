#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A help button.
class UIHelpButtonElement : public UIViewElement {
public:
    static constexpr int32 kKind = 51;

    UIHelpButtonElement() = default;

    // The common view attributes, then "locator".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then the locator.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString locator;
};

} // namespace Quillmark
