#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// Declares a value object for the views built after it.
class UIValueDefineElement : public UIElement {
public:
    static constexpr int32 kKind = 107;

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
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    int32 type = kTypeNone;
    int32 scope = kScopeNone;
    int32 min = 0;
    int32 max = 0;
    int32 setting = 0;
    int32 defaultValue = 0;
    FString lookup;
};

} // namespace Quillmark
