#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named metric of the scheme.
class UISizeElement : public UIElement {
public:
    static constexpr int32 kKind = 23;

    UISizeElement() = default;

    // Name and data, then "value"; without a value, a metric name takes the default
    // scheme's metric and any other name keeps the value.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then the value.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    int32 value = 0;
};

} // namespace Quillmark
