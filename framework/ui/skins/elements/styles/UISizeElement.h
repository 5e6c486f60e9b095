#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named metric of the scheme.
class UISizeElement : public UIKindedElement<UISizeElement, UIElement, UIElementKind::Size> {
public:
    UISizeElement() = default;

    // Name and data, then "value"; without a value, a metric name takes the default
    // scheme's metric and any other name keeps the value.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then the value.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    int32 value = 0;
};

} // namespace Quillmark
