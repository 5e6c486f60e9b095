#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/objects/containers/CmArray.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/skins/syntax/SkinWord.h"

#include <array>
#include <span>
#include <string_view>

namespace Quillmark {

class FXmlAttribute;
class Point;
class Rect;
class String;
class UColor;

// Finds and writes the values of a skin element's attributes: those of a start tag as the
// parser gives them (XmlTagAttributes, read only), or a CmArray of FXmlAttribute items in
// document order, which an element keeps or writes. Lookups find the first attribute whose
// name equals the given one exactly; SkinAttributeReader reads the values with the
// syntaxes of SkinSyntax. Writers replace the first item of a name or append one; the list
// must hold its items (CmContainer::kOwned or kShared), and a writer refuses a plain one.
class SkinAttributes {
public:
    explicit SkinAttributes(CmArray& list)
        : m_list(list)
    {
    }
    SkinAttributes(const SkinAttributes&) = delete;
    SkinAttributes& operator=(const SkinAttributes&) = delete;

    // The first item of name in list, or null.
    static FXmlAttribute* find(const CmArray& list, const char8* name);
    // Its value text, or null when the attribute is missing.
    static const char8* getAttribute(const CmArray& list, const char8* name);
    static const char8* getAttribute(const XmlTagAttributes& list, const char8* name);
    // A fixed list of at most 64 attribute names (terminated texts, literals), indexed by
    // length and first byte, so that an item's name is compared with the names it may equal
    // only. The names must outlive the set; a user makes it once, as a constant.
    class NameSet {
    public:
        constexpr explicit NameSet(std::span<const std::string_view> names)
            : m_names(names)
        {
            for (size_t index = 0; index < names.size() && index < kMostNames; ++index) {
                m_candidates[slotOf(names[index].size(), names[index].empty() ? '\0' : names[index][0])]
                    |= uint64(1) << index;
                for (size_t at = 0; at < names[index].size() && at < XmlTagAttributes::kHeadBytes; ++at)
                    m_heads[index] |= uint64(uint8(names[index][at])) << (8 * at);
            }
        }

        size_t size() const { return m_names.size(); }
        const std::string_view& operator[](size_t index) const { return m_names[index]; }
        // The indices (bits) of the names of that length and first byte, and of some others.
        uint64 candidates(size_t length, char8 first) const { return m_candidates[slotOf(length, first)]; }
        // The name's head as XmlTagAttributes::nameHead gives it.
        uint64 head(size_t index) const { return m_heads[index]; }

        static constexpr size_t kMostNames = 64;

    private:
        static constexpr size_t kSlots = 64;
        static constexpr size_t slotOf(size_t length, char8 first) { return (length * 8 + uint8(first)) & (kSlots - 1); }

        std::span<const std::string_view> m_names;
        uint64 m_candidates[kSlots] = {};
        uint64 m_heads[kMostNames] = {};
    };

    // getAttribute of each of names in one pass over list: values[i] for names[i], the two
    // of the same size.
    template<size_t N>
    static void getAttributes(const XmlTagAttributes& list, const NameSet& names, std::array<const char8*, N>& values)
    {
        findAttributes(list, names, values, {});
    }
    // The same with the values' lengths (0 for a missing one), which the parser measured.
    template<size_t N>
    static void getAttributes(
        const XmlTagAttributes& list, const NameSet& names, std::array<const char8*, N>& values, std::array<size_t, N>& lengths)
    {
        findAttributes(list, names, values, lengths);
    }
    // title becomes the translated title when that is not empty, else verbatim when that
    // is not empty, else empty (the values of "title" and "titleNT"); a title that is
    // empty already keeps its width.
    static void readTitle(const char8* translated, const char8* verbatim, String& title);
    // text becomes value when that is present and not empty, else empty; a text that is empty
    // already keeps its width, so that the common missing value costs nothing.
    static void readText(const char8* value, String& text);
    // A present, non-empty value, or null.
    static const char8* nonEmpty(const char8* value) { return value && value[0] ? value : nullptr; }

    // A list that owns a copy of every item of list, in order; null without memory.
    static OPtr<CmArray> copyList(const CmArray& list);
    // A list that owns an item for every attribute of the tag, in order; null without
    // memory.
    static OPtr<CmArray> copyList(const XmlTagAttributes& list);

    FXmlAttribute* find(const char8* name) const { return find(m_list, name); }

    const char8* getAttribute(const char8* name) const { return getAttribute(m_list, name); }

    // Writers; each answers true (false only for a list that cannot hold a new item). A
    // null value is stored as an empty text.
    bool setAttribute(const char8* name, const char8* value);
    // The value as it is, 8-bit or UTF-16.
    bool setAttribute(const char8* name, const String& value);
    // The old value, then separator when the old value and text are both non-empty and
    // separator is not 0, then text.
    bool appendAttribute(const char8* name, const char8* text, char8 separator);
    // "#%X" when hex is set, else "%d".
    bool setIntAttribute(const char8* name, int32 value, bool hex);
    // The words of table whose flags are set (SkinSyntax::formatStyle), as the value, or
    // appended to the old value after a "|".
    bool setStyleAttribute(const char8* name, uint64 flags, const SkinWord* table);
    bool appendStyleAttribute(const char8* name, uint64 flags, const SkinWord* table);
    // The word of table for value (SkinSyntax::formatChoice), empty when it has none.
    bool setChoiceAttribute(const char8* name, int64 value, const SkinWord* table);
    bool setRectAttribute(const char8* name, const Rect& rect);
    bool setPositionAttribute(const char8* name, const Point& position, int32 width, int32 height);
    bool setPointAttribute(const char8* name, const Point& point);
    // The colour's text form (UColor::toString).
    bool setColorAttribute(const char8* name, const UColor& color);

private:
    // getAttributes over values of any size: they are cleared here, where their number is not
    // a constant, so that the compiler calls the library's clearing (the repeated store it
    // inlines for a constant number is slow to start).
    static void findAttributes(
        const XmlTagAttributes& list, const NameSet& names, std::span<const char8*> values, std::span<size_t> lengths);

    CmArray& m_list;
};

} // namespace Quillmark
