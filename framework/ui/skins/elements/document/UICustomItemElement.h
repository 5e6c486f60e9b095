#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

// One custom setting.
class UICustomItemElement : public UIKindedElement<UICustomItemElement, UIElement, UIElementKind::CustomItem> {
public:
    UICustomItemElement() = default;

    // "style" flags.
    static const SkinWord kStyles[];

    // Name and data, the title, "style", "group", "condition", "command", "alternative",
    // "controller", "family" and "shortcut" (a key combination).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then style, title, group and condition.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString title;
    FString alternative;
    FString group;
    uint32 style = 0;
    FString condition;
    FString command;
    FString controller;
    UKeyCode shortcut;
    FString family;
};

} // namespace Quillmark
