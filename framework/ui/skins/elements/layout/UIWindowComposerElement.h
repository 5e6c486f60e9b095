#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A window composer.
class UIWindowComposerElement : public UIElement {
public:
    static constexpr int32 kKind = 102;

    UIWindowComposerElement() = default;

    // Name and data, "storage-id" and "controller-id".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString storageId;
    FString controllerId;
};

} // namespace Quillmark
