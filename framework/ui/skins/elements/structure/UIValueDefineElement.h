#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// Declares a value object for the views built after it.
class UIValueDefineElement : public UIKindedElement<UIValueDefineElement, UIElement, UIElementKind::ValueDefine> {
public:
    static constexpr int32 kTypeNone = 100;
    static constexpr int32 kTypeBool = 101;
    static constexpr int32 kTypeInt = 102;
    static constexpr int32 kTypeScroll = 103;
    static constexpr int32 kScopeNone = 200;
    static constexpr int32 kScopeLocal = 201;
    static constexpr int32 kScopeGlobal = 202;

    UIValueDefineElement() = default;

    // "type" and "scope" words.
    static const SkinWord kTypes[];
    static const SkinWord kScopes[];

    // Name and data, "type" and "scope" (0 for no known word), "min", "max", "setting",
    // "default" and "lookup".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    int32 type = kTypeNone;
    int32 scope = kScopeNone;
    int32 min = 0;
    int32 max = 0;
    int32 setting = 0;
    int32 defaultValue = 0;
    FString lookup;
};

} // namespace Quillmark
