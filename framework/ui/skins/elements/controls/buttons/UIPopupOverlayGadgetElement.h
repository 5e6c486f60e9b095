#pragma once

#include "ui/skins/elements/controls/buttons/UISwitchElement.h"

namespace Quillmark {

// A switch that shows a template over its window.
class UIPopupOverlayGadgetElement : public UISwitchElement {
public:
    static constexpr int32 kKind = 96;

    UIPopupOverlayGadgetElement() = default;

    // The switch attributes, then "template" and "maskcolor".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The kind has no binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UISwitchElement::isKindOf(kind); }

    FString templateName;
    FString maskColor;
};

} // namespace Quillmark
