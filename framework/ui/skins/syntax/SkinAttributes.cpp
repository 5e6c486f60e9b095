#include "ui/skins/syntax/SkinAttributes.h"

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <bit>
#include <new>

namespace Quillmark {

namespace {

// A present, non-empty value, or null.
const char8* nonEmpty(const char8* value)
{
    return value && value[0] ? value : nullptr;
}

// The parser's names are 8-bit: those compare as bytes, without a string made per item.
// The name is read once for any number of names compared with it.
class AttributeName {
public:
    explicit AttributeName(const FXmlAttribute& attribute)
        : m_name(attribute.name)
        , m_wide(m_name.isWideString())
        // 8-bit text is read as it is, without the converting String::narrowText.
        , m_narrow(m_wide ? std::string_view()
                          : std::string_view(m_name.ConstString::narrowText(), size_t(m_name.ConstString::length())))
    {
    }

    bool isWide() const { return m_wide; }
    std::string_view narrow() const { return m_narrow; }

    bool equals(std::string_view name) const
    {
        if (m_wide)
            return m_name == name.data();
        if (m_narrow.size() != name.size())
            return false;
        // Attribute names are a few bytes: compared here, without a call.
        for (size_t index = 0; index < name.size(); ++index) {
            if (m_narrow[index] != name[index])
                return false;
        }
        return true;
    }

private:
    const String& m_name;
    bool m_wide;
    std::string_view m_narrow;
};

} // namespace

FXmlAttribute* SkinAttributes::find(const CmArray& list, const char8* name)
{
    if (!name)
        return nullptr;
    const std::string_view wanted(name);
    for (CmObject* item : list) {
        auto* attribute = static_cast<FXmlAttribute*>(item);
        if (AttributeName(*attribute).equals(wanted))
            return attribute;
    }
    return nullptr;
}

void SkinAttributes::findAttributes(const CmArray& list, const NameSet& names, std::span<const char8*> values)
{
    QM_ASSERT(names.size() == values.size(), "a value for each name");
    QM_ASSERT(names.size() <= NameSet::kMostNames, "at most 64 names");
    const uint64 all = names.size() >= NameSet::kMostNames ? ~uint64(0) : (uint64(1) << names.size()) - 1;
    // A value may be null, so that the names already found are counted apart.
    uint64 found = 0;
    for (CmObject* item : list) {
        auto* attribute = static_cast<FXmlAttribute*>(item);
        const AttributeName name(*attribute);
        // A UTF-16 name may equal any of them.
        uint64 candidates = name.isWide()
            ? all
            : names.candidates(name.narrow().size(), name.narrow().empty() ? '\0' : name.narrow()[0]);
        for (candidates &= ~found; candidates != 0; candidates &= candidates - 1) {
            const auto index = size_t(std::countr_zero(candidates));
            if (!name.equals(names[index]))
                continue;
            found |= uint64(1) << index;
            // An 8-bit value, as the parser gives, is read as it is; a UTF-16 one is converted.
            const String& value = attribute->value;
            values[index] = value.isWideString() ? value.narrowText() : value.ConstString::narrowText();
            break;
        }
        if (found == all)
            break;
    }
}

OPtr<CmArray> SkinAttributes::copyList(const CmArray& list)
{
    OPtr<CmArray> copy = adoptRef(new (std::nothrow) CmArray(0, 10));
    if (!copy)
        return copy;
    copy->setOwnership(CmContainer::kOwned);
    for (CmObject* item : list) {
        auto* attribute = static_cast<FXmlAttribute*>(item);
        if (!copy->add(new (std::nothrow) FXmlAttribute(*attribute)))
            return nullptr;
    }
    return copy;
}

const char8* SkinAttributes::getAttribute(const CmArray& list, const char8* name)
{
    FXmlAttribute* attribute = find(list, name);
    return attribute ? attribute->value.narrowText() : nullptr;
}

int32 SkinAttributes::getIntAttribute(const char8* name, int32 defaultValue) const
{
    return SkinSyntax::parseInteger(getAttribute(name), defaultValue);
}

bool SkinAttributes::hasIntAttribute(const char8* name, int32& value) const
{
    return SkinSyntax::parseDecimal(getAttribute(name), value);
}

bool SkinAttributes::getRectAttribute(const char8* name, Rect& rect) const
{
    return SkinSyntax::parseRect(getAttribute(name), rect);
}

bool SkinAttributes::getSizeAttribute(const char8* name, Point& position, int32& width, int32& height) const
{
    return SkinSyntax::parseSize(getAttribute(name), position, width, height);
}

bool SkinAttributes::getPointAttribute(const char8* name, Point& point) const
{
    return SkinSyntax::parsePoint(getAttribute(name), point);
}

bool SkinAttributes::getStyleAttribute(const char8* name, const SkinWord* table, uint32& flags) const
{
    const char8* value = nonEmpty(getAttribute(name));
    flags = SkinSyntax::parseStyle(value, table);
    return value != nullptr;
}

bool SkinAttributes::getChoiceAttribute(const char8* name, const SkinWord* table, int32& value) const
{
    const char8* text = nonEmpty(getAttribute(name));
    value = SkinSyntax::parseChoice(text, table);
    return text != nullptr;
}

bool SkinAttributes::getColorAttribute(const char8* name, UColor& color) const
{
    return SkinSyntax::parseColor(getAttribute(name), color);
}

void SkinAttributes::readTitle(String& title) const { readTitle(getAttribute("title"), getAttribute("titleNT"), title); }

void SkinAttributes::readTitle(const char8* translated, const char8* verbatim, String& title)
{
    if (nonEmpty(translated))
        title.assign(SkinSyntax::translateSkinText(translated));
    else if (nonEmpty(verbatim))
        title.assign(verbatim);
    else if (!title.isEmpty())
        // An empty title, of either width, is left alone: most elements have none.
        title.assign("");
}

bool SkinAttributes::setAttribute(const char8* name, const char8* value)
{
    return setAttribute(name, String(value ? value : ""));
}

bool SkinAttributes::appendAttribute(const char8* name, const char8* text, char8 separator)
{
    String value(getAttribute(name) ? getAttribute(name) : "");
    bool hasText = text && text[0];
    if (!value.isEmpty() && hasText && separator != 0)
        value.append(separator);
    if (hasText)
        value.append(text);
    return setAttribute(name, value);
}

bool SkinAttributes::setStyleAttribute(const char8* name, uint64 flags, const SkinWord* table)
{
    String words;
    SkinSyntax::formatStyle(flags, table, words);
    return setAttribute(name, words);
}

bool SkinAttributes::appendStyleAttribute(const char8* name, uint64 flags, const SkinWord* table)
{
    String words;
    SkinSyntax::formatStyle(flags, table, words);
    return appendAttribute(name, words.narrowText(), '|');
}

bool SkinAttributes::setChoiceAttribute(const char8* name, int64 value, const SkinWord* table)
{
    String word;
    SkinSyntax::formatChoice(value, table, word);
    return setAttribute(name, word);
}

bool SkinAttributes::setIntAttribute(const char8* name, int32 value, bool hex)
{
    String text;
    if (hex)
        text.printf("#%X", static_cast<uint32>(value));
    else
        text.printf("%d", value);
    return setAttribute(name, text);
}

bool SkinAttributes::setRectAttribute(const char8* name, const Rect& rect)
{
    String text;
    text.printf("%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    return setAttribute(name, text);
}

bool SkinAttributes::setPositionAttribute(const char8* name, const Point& position, int32 width, int32 height)
{
    String text;
    text.printf("%d,%d,%d,%d", position.x, position.y, width, height);
    return setAttribute(name, text);
}

bool SkinAttributes::setPointAttribute(const char8* name, const Point& point)
{
    String text;
    text.printf("%d,%d", point.x, point.y);
    return setAttribute(name, text);
}

bool SkinAttributes::setColorAttribute(const char8* name, const UColor& color)
{
    String text;
    color.toString(text);
    return setAttribute(name, text);
}

bool SkinAttributes::setAttribute(const char8* name, const String& value)
{
    if (FXmlAttribute* attribute = find(name)) {
        attribute->value = value;
        return true;
    }
    // A plain list would keep a pointer to an item that nothing holds.
    QM_ASSERT(m_list.getOwnership() != CmContainer::kNotOwned);
    if (m_list.getOwnership() == CmContainer::kNotOwned)
        return false;
    OPtr<FXmlAttribute> item = adoptRef(new FXmlAttribute(name, ""));
    item->value = value;
    if (m_list.getOwnership() == CmContainer::kShared)
        return m_list.add(item);
    FXmlAttribute* owned = item.take();
    if (m_list.add(owned))
        return true;
    owned->release();
    return false;
}

} // namespace Quillmark
