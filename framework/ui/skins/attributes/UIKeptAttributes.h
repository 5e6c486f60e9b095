#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"

namespace Quillmark {

class String;
class XmlTagAttributes;
struct SkinWord;

// The copy of its whole attribute list that a control, key command memo, view list or
// tag-list item keeps, and the accessors through which view builders read the
// attributes the element does not store itself. Each accessor looks an attribute up by
// exact name (the first of that name) and treats a missing list as an empty one.
class UIKeptAttributes {
public:
    // Replaces the kept list by a copy of every attribute of list, in order.
    void keepAttributes(const XmlTagAttributes& list);

    // The value into text (empty when missing); true when it is not empty.
    bool getKeptString(const char8* name, String& text) const;
    // The value, or "" when missing.
    const char8* getKeptText(const char8* name) const;
    // A present, non-empty value as a decimal integer (0 when it is none); false with value
    // unchanged otherwise.
    bool getKeptInt(const char8* name, int32& value) const;
    // "just" as an alignment (default 0); false with alignment unchanged when missing or
    // empty.
    bool getKeptAlignment(int32& alignment) const;
    bool getKeptClass(String& text) const { return getKeptString("class", text); }
    // The flags of "style" for table; false and 0 when missing or empty.
    bool getKeptStyle(const SkinWord* table, uint32& flags) const;
    // The value of the first table word in "style"; false and 0 when missing or empty.
    bool getKeptStyleChoice(const SkinWord* table, int32& value) const;
    // "style" by the text style table joined with the extra text style table.
    bool getTextStyle(uint32& flags) const;
    // "style" by the text style table alone.
    bool getDisplayStyle(uint32& flags) const;
    // The first button type word of "style" (0 when none) or-ed with the control style
    // flags.
    bool getButtonStyle(int32& style) const;
    // True when "style" holds the whole word "default".
    bool isDefaultButton() const;
    // Sets every kept attribute into list, in order (none without a kept list), then
    // every attribute of over, which replaces a kept one of the same name.
    void writeKeptAttributes(CmArray& list, const CmArray& over) const;

    // Null until read.
    OPtr<CmArray> attributes;

private:
    // The non-empty "style" value, or null.
    const char8* keptStyle() const;
};

} // namespace Quillmark
