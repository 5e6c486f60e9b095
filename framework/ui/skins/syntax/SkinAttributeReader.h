#pragma once

#include "base/core/object/Types.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

class CmArray;
class Point;
class Rect;
class String;
class UColor;
class XmlTagAttributes;

// Reads the values of a skin element's attributes with the syntaxes of SkinSyntax: those of
// a start tag as the parser gives them (XmlTagAttributes), or a list of FXmlAttribute items
// that an element keeps or writes. Each reader looks up the first attribute whose name
// equals the given one exactly (SkinAttributes::getAttribute) and never reports an error.
// The list must outlive the reader.
class SkinAttributeReader {
public:
    explicit SkinAttributeReader(const XmlTagAttributes& tag)
        : m_tag(&tag)
    {
    }
    explicit SkinAttributeReader(const CmArray& items)
        : m_items(&items)
    {
    }
    SkinAttributeReader(const SkinAttributeReader&) = delete;
    SkinAttributeReader& operator=(const SkinAttributeReader&) = delete;

    // The value text, or null when the attribute is missing.
    const char8* getAttribute(const char8* name) const;
    // SkinSyntax::parseInteger of the value; defaultValue when missing.
    int32 getIntAttribute(const char8* name, int32 defaultValue) const;
    // A non-empty value read as a decimal integer into value; else false.
    bool hasIntAttribute(const char8* name, int32& value) const;
    // Left, top, right, bottom; false and rect unchanged on failure.
    bool getRectAttribute(const char8* name, Rect& rect) const;
    // x, y, width, height; false and nothing changed on failure (a size expression too).
    bool getSizeAttribute(const char8* name, Point& position, int32& width, int32& height) const;
    bool getPointAttribute(const char8* name, Point& point) const;
    // The flags of table found in the value; false and 0 when missing or empty.
    bool getStyleAttribute(const char8* name, const SkinWord* table, uint32& flags) const;
    // The first table word found; false and 0 when missing or empty.
    bool getChoiceAttribute(const char8* name, const SkinWord* table, int32& value) const;
    // False when missing, empty or not a colour.
    bool getColorAttribute(const char8* name, UColor& color) const;
    // title becomes the translated "title", else the verbatim "titleNT", else empty.
    void readTitle(String& title) const;

private:
    // One of the two is set.
    const XmlTagAttributes* m_tag = nullptr;
    const CmArray* m_items = nullptr;
};

} // namespace Quillmark
