#pragma once

#include "base/core/string/FString.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UIElement;

// One entry of a custom view's settings: an item or a variant, named by the skin template
// that makes its view (or, when none of that name exists, its alternative), with its
// title, condition, controller name, family, the remembered size of a sizable item and
// its style flags. A copy copies every field.
class UCustomSettingsItem : public CmObject {
    QM_CLASS(UCustomSettingsItem, CmObject)
public:
    // The "customitem" style keywords.
    enum Flags : uint16 {
        kFixed = 0x1,
        kHidden = 0x2,
        kVariant = 0x8,
        kSizable = 0x10,
        kFloating = 0x20,
    };
    // dynamicSize when no view of the item was found to measure.
    static constexpr int16 kNotMeasured = -1;

    UCustomSettingsItem() = default;
    UCustomSettingsItem(const UCustomSettingsItem& other) = default;
    UCustomSettingsItem& operator=(const UCustomSettingsItem&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UCustomSettingsItem(*this); }

    // The template of the name in the current skin description, else that of the
    // alternative; null when neither exists.
    UIElement* findTemplate() const;

    bool hasFlag(uint16 flag) const { return (flags & flag) != 0; }
    void setFlag(uint16 flag, bool on) { flags = on ? uint16(flags | flag) : uint16(flags & ~flag); }
    bool isHidden() const { return hasFlag(kHidden); }

    FString name;
    FString alternative;
    String title;
    FString condition;
    FString controller;
    FString family;
    int16 dynamicSize = 0;
    uint16 flags = 0;
};

} // namespace Quillmark
