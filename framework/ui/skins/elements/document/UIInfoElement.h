#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named piece of information about the skin.
class UIInfoElement : public UIElement {
public:
    static constexpr int32 kKind = 4;

    UIInfoElement() = default;

    // Name and data, then "value".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then value.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString value;
};

} // namespace Quillmark
