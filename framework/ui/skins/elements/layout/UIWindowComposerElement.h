#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A window composer.
class UIWindowComposerElement : public UIKindedElement<UIWindowComposerElement, UIElement, UIElementKind::WindowComposer> {
public:
    UIWindowComposerElement() = default;

    // Name and data, "storage-id" and "controller-id".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    FString storageId;
    FString controllerId;
};

} // namespace Quillmark
