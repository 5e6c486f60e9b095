/*
 * Looks attributes up by linear search, either one name at a time or a whole NameSet in a single
 * pass, and writes them back as text. The typed writers format their value into a String and end
 * in the setAttribute that takes a String, which alone changes the list. That one replaces a found
 * item's value in place, or else creates an item and hands it over as the list's ownership mode
 * demands. The copyList functions build independent lists that own their items.
 */
#include "ui/skins/syntax/SkinAttributes.h"

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <algorithm>
#include <bit>
#include <new>

namespace Quillmark {

namespace {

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
        // The String comparison reads up to the terminator, so name must view a terminated text,
        // as the one from find does.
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
    // The order of these members matters: m_wide is initialised from m_name, and m_narrow from
    // both. The reference also ties this object to the life of the attribute.
    const String& m_name;
    bool m_wide;
    std::string_view m_narrow;
};

} // namespace

// The item found still belongs to list; a null name finds nothing.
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

namespace {

// Attribute names are a few bytes: compared here, without a call.
bool sameName(std::string_view name, std::string_view wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (size_t index = 0; index < wanted.size(); ++index) {
        if (name[index] != wanted[index])
            return false;
    }
    return true;
}

} // namespace

// Each name owns one bit, by its index. For every attribute the set proposes candidate bits, which
// are then confirmed by head, size and remaining bytes.
void SkinAttributes::findAttributes(
    const XmlTagAttributes& list, const NameSet& names, std::span<const char8*> values, std::span<size_t> lengths)
{
    QM_ASSERT(names.size() == values.size(), "a value for each name");
    QM_ASSERT(lengths.empty() || lengths.size() == values.size(), "a length for each value, or none");
    QM_ASSERT(names.size() <= NameSet::kMostNames, "at most 64 names");
    std::fill(values.begin(), values.end(), nullptr);
    std::fill(lengths.begin(), lengths.end(), 0);
    // Three names give 7. A full set of 64 is handled apart, because shifting a 64-bit value by 64
    // is undefined.
    const uint64 all = names.size() >= NameSet::kMostNames ? ~uint64(0) : (uint64(1) << names.size()) - 1;
    // A value may be null, so that the names already found are counted apart.
    uint64 found = 0;
    const int32 count = list.count();
    for (int32 item = 0; item < count; ++item) {
        const std::string_view name = list.name(item);
        const uint64 head = list.nameHead(item);
        // Different names can share a slot: length 4 with 's' and length 5 with 'k' both sum to
        // 147, slot 19. Candidates are therefore only a first filter.
        uint64 candidates = names.candidates(name.size(), name.empty() ? '\0' : name[0]);
        // Masking out the found names lets the first of duplicate attributes win. Each step clears
        // the lowest set bit, so 1010 becomes 1000 in binary.
        for (candidates &= ~found; candidates != 0; candidates &= candidates - 1) {
            const auto index = size_t(std::countr_zero(candidates));
            // The heads hold the whole of names up to their size.
            if (names.head(index) != head || names[index].size() != name.size())
                continue;
            constexpr size_t kHeadBytes = XmlTagAttributes::kHeadBytes;
            if (name.size() > kHeadBytes && !sameName(name.substr(kHeadBytes), names[index].substr(kHeadBytes)))
                continue;
            found |= uint64(1) << index;
            values[index] = list.value(item);
            if (!lengths.empty())
                lengths[index] = size_t(list.valueLength(item));
            break;
        }
        // Once every name has its value, the remaining attributes cannot change the result.
        if (found == all)
            break;
    }
}

OPtr<CmArray> SkinAttributes::copyList(const CmArray& list)
{
    OPtr<CmArray> copy = adoptRef(new (std::nothrow) CmArray(0, 10));
    if (!copy)
        return copy;
    // Set before the first add, so that the items already copied belong to the list if a failure
    // drops it.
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

OPtr<CmArray> SkinAttributes::copyList(const XmlTagAttributes& list)
{
    OPtr<CmArray> copy = adoptRef(new (std::nothrow) CmArray(0, 10));
    if (!copy)
        return copy;
    copy->setOwnership(CmContainer::kOwned);
    for (int32 item = 0; item < list.count(); ++item) {
        auto* attribute = new (std::nothrow) FXmlAttribute;
        // The item joins the list while still blank and is filled through the pointer afterwards.
        // If add fails, the item is still ours to delete; deleting null does nothing.
        if (!attribute || !copy->add(attribute)) {
            delete attribute;
            return nullptr;
        }
        const std::string_view name = list.name(item);
        // The view's length is passed along, so the copy does not depend on a terminator.
        attribute->name.assign(name.data(), int32(name.size()), false);
        attribute->value.assign(list.value(item), list.valueLength(item), false);
    }
    return copy;
}

const char8* SkinAttributes::getAttribute(const XmlTagAttributes& list, const char8* name)
{
    if (!name)
        return nullptr;
    const std::string_view wanted(name);
    const int32 count = list.count();
    for (int32 item = 0; item < count; ++item) {
        // The first match ends the search even if its value is null, so null does not prove that
        // the attribute is missing.
        if (sameName(list.name(item), wanted))
            return list.value(item);
    }
    return nullptr;
}

void SkinAttributes::readTitle(const char8* translated, const char8* verbatim, String& title)
{
    // The choice rests on the untranslated text: verbatim is not tried when a translation comes
    // out empty. The result is copied at once, because translateSkinText may return its static
    // buffer, which the next call overwrites.
    if (nonEmpty(translated))
        title.assign(SkinSyntax::translateSkinText(translated));
    else
        readText(verbatim, title);
}

void SkinAttributes::readText(const char8* value, String& text)
{
    if (nonEmpty(value))
        text.assign(value);
    else if (!text.isEmpty())
        // An empty text, of either width, is left alone: most elements have none.
        text.assign("");
}

bool SkinAttributes::setAttribute(const char8* name, const char8* value)
{
    return setAttribute(name, String(value ? value : ""));
}

bool SkinAttributes::appendAttribute(const char8* name, const char8* text, char8 separator)
{
    // The old text is copied before setAttribute replaces it. With '|', "left" and "top" give
    // "left|top", while an empty old value gives just "top".
    String value(getAttribute(name) ? getAttribute(name) : "");
    bool hasText = text && text[0];
    if (!value.isEmpty() && hasText && separator != 0)
        value.append(separator);
    if (hasText)
        value.append(text);
    // Runs even without text to add, so a missing attribute is then created with an empty value.
    return setAttribute(name, value);
}

bool SkinAttributes::setStyleAttribute(const char8* name, uint64 flags, const SkinWord* table)
{
    String words;
    // A word is written when it shares any bit with flags, so a word of value 3 appears for flags
    // 1.
    SkinSyntax::formatStyle(flags, table, words);
    return setAttribute(name, words);
}

bool SkinAttributes::appendStyleAttribute(const char8* name, uint64 flags, const SkinWord* table)
{
    String words;
    SkinSyntax::formatStyle(flags, table, words);
    // When no word matches, words is empty and the old value stays as it was, without an extra
    // bar.
    return appendAttribute(name, words.narrowText(), '|');
}

bool SkinAttributes::setChoiceAttribute(const char8* name, int64 value, const SkinWord* table)
{
    String word;
    // Needs an exact match, unlike the style words; the first table entry with that value wins.
    SkinSyntax::formatChoice(value, table, word);
    return setAttribute(name, word);
}

bool SkinAttributes::setIntAttribute(const char8* name, int32 value, bool hex)
{
    String text;
    // The cast prints the bit pattern: 255 becomes "#FF" and -1 becomes "#FFFFFFFF".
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
    // The last two numbers are a size, not a corner as in setRectAttribute: 30 by 40 at 10,20
    // gives "10,20,30,40".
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
    // Replacing in place keeps the item's position in document order; later items of the same name
    // are not touched.
    if (FXmlAttribute* attribute = find(name)) {
        attribute->value = value;
        return true;
    }
    // A plain list would keep a pointer to an item that nothing holds.
    QM_ASSERT(m_list.getOwnership() != CmContainer::kNotOwned);
    // Reached only for a new name, so replacing an existing value works whatever the list's
    // ownership.
    if (m_list.getOwnership() == CmContainer::kNotOwned)
        return false;
    OPtr<FXmlAttribute> item = adoptRef(new FXmlAttribute(name, ""));
    item->value = value;
    // Here item keeps its own reference and drops it on return.
    if (m_list.getOwnership() == CmContainer::kShared)
        return m_list.add(item);
    // An owning list takes over the single reference, so the smart pointer must give it up first;
    // a failed add leaves it to be released by hand.
    FXmlAttribute* owned = item.take();
    if (m_list.add(owned))
        return true;
    owned->release();
    return false;
}

} // namespace Quillmark
