/*
 * Checks how skin attributes are looked up by name, parsed into numbers, rectangles, flags and
 * colours, and written back as text. The helper list puts the same pairs into an item container
 * and into a start tag, so one set of expectations can run over both forms. Lookups take the first
 * attribute of a name, and the writers replace that same first one or append. The later cases
 * check list ownership and cloning of a single attribute.
 */
#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

using namespace Quillmark;

namespace {

// An element's own attribute list, owning its items, and the same as a start tag's.
class AttributeList {
public:
    // Adds each pair to both forms in the given order and keeps duplicates, which the
    // first-of-a-name cases need. The container is made owning before the first add, and take()
    // hands it the reference from new.
    AttributeList(std::initializer_list<std::pair<const char8*, const char8*>> items)
    {
        list.setOwnership(CmContainer::kOwned);
        for (const auto& [name, value] : items) {
            list.add(adoptRef(new FXmlAttribute(name, value)).take());
            tag.add(name, value);
        }
    }

    // Reads by position, so a second attribute of the same name can be seen, which a lookup by
    // name would hide. The index must be in range, since the item is used without a null check.
    std::string value(int32 index) const
    {
        return static_cast<FXmlAttribute*>(list.at(index))->value.narrowText();
    }

    CmArray list;
    XmlTagAttributes tag;
};

} // namespace

TEST(SkinAttributes, ReadersTakeTheFirstAttributeOfAName)
{
    AttributeList attributes { { "alpha", "#FF" }, { "alpha", "7" }, { "Name", "upper" }, { "empty", "" },
        { "size", "0,0,*,20" }, { "rect", "1,2,3" }, { "offset", "4,5" }, { "style", "border|led" },
        { "type", "onoff" }, { "color", "#00FF00" } };
    SkinAttributeReader ofItems(attributes.list);
    SkinAttributeReader ofTag(attributes.tag);
    for (const SkinAttributeReader* form : { &ofItems, &ofTag }) {
        const SkinAttributeReader& reader = *form;

        EXPECT_EQ(std::string(reader.getAttribute("alpha")), "#FF");
        EXPECT_EQ(reader.getAttribute("name"), nullptr) << "names compare with case";
        // "#FF" is read as hexadecimal, 255; the later "7" is passed over. An empty value gives
        // the default just as a missing one does.
        EXPECT_EQ(reader.getIntAttribute("alpha", -1), 255);
        EXPECT_EQ(reader.getIntAttribute("missing", -1), -1);
        EXPECT_EQ(reader.getIntAttribute("empty", -1), -1);

        int32 value = 3;
        EXPECT_FALSE(reader.hasIntAttribute("empty", value));
        EXPECT_FALSE(reader.hasIntAttribute("missing", value));
        EXPECT_EQ(value, 3);
        // Reading stops at the comma, so "4,5" gives 4. The failed reads above left the caller's 3
        // in place.
        EXPECT_TRUE(reader.hasIntAttribute("offset", value));
        EXPECT_EQ(value, 4);

        Point position;
        int32 width = 0;
        int32 height = 0;
        EXPECT_TRUE(reader.getSizeAttribute("size", position, width, height));
        // The "*" in the third place of "0,0,*,20" stands for the largest int32 value.
        EXPECT_EQ(width, 2147483647);
        Rect rect(9, 9, 9, 9);
        // "1,2,3" has three of the four numbers; the read fails and the rectangle keeps its old
        // value instead of being partly filled.
        EXPECT_FALSE(reader.getRectAttribute("rect", rect));
        EXPECT_EQ(rect, Rect(9, 9, 9, 9));
        EXPECT_TRUE(reader.getPointAttribute("offset", position));
        EXPECT_EQ(position, Point(4, 5));

        uint32 flags = 9;
        // The two words of "border|led" combine to 0x21, and the old 9 is overwritten. Unlike the
        // number readers, a failed style or choice read sets the result to 0, so a caller cannot
        // preset a default.
        EXPECT_TRUE(reader.getStyleAttribute("style", SkinWordTables::kTextStyle, flags));
        EXPECT_EQ(flags, 0x21u);
        EXPECT_FALSE(reader.getStyleAttribute("empty", SkinWordTables::kTextStyle, flags));
        EXPECT_EQ(flags, 0u);
        int32 choice = 9;
        EXPECT_TRUE(reader.getChoiceAttribute("type", SkinWordTables::kButtonType, choice));
        // A choice yields the index of the word in its table, here 1 for "onoff".
        EXPECT_EQ(choice, 1);
        EXPECT_FALSE(reader.getChoiceAttribute("missing", SkinWordTables::kButtonType, choice));
        EXPECT_EQ(choice, 0);

        UColor color;
        EXPECT_TRUE(reader.getColorAttribute("color", color));
        // Six digits carry no alpha, so the colour comes out opaque.
        EXPECT_EQ(color.getArgb(), 0xFF00FF00u);
        EXPECT_FALSE(reader.getColorAttribute("empty", color));
    }
}

TEST(SkinAttributes, OnePassFindsWhatEachLookupFinds)
{
    AttributeList attributes { { "alpha", "#FF" }, { "alpha", "7" }, { "Name", "upper" }, { "empty", "" },
        { "wide", "w" }, { "empty", "later" }, { "al", "short" }, { "namesAreLost", "other" }, { "namesAreKept", "long" }, { "name", "n" } };
    // "name" and "namesAreKept" share their first byte and their index slot, "namesAreKept"
    // and "namesAreLost" their length and first eight bytes.
    static constexpr std::array<std::string_view, 9> kNames
        = { "alpha", "name", "empty", "wide", "missing", "al", "alp", "namesAreKept", "" };
    static constexpr SkinAttributes::NameSet kNameSet { kNames };
    std::array<const char8*, kNames.size()> values;
    // A name without an attribute must have its slot set to null; the filler would show a slot
    // that was skipped, such as that of "missing".
    values.fill("untouched");

    SkinAttributes::getAttributes(attributes.tag, kNameSet, values);

    // Comparing the pointers requires both ways to return the very same stored text, not just
    // equal text. data() can serve as a C string here because the views cover whole literals.
    // "alp" must find nothing although "alpha" begins with it.
    for (size_t index = 0; index < kNames.size(); ++index)
        EXPECT_EQ(values[index], SkinAttributes::getAttribute(attributes.tag, kNames[index].data())) << kNames[index];
    EXPECT_EQ(std::string(values[0]), "#FF");
    EXPECT_EQ(std::string(values[1]), "n");
    EXPECT_EQ(std::string(values[3]), "w");
    EXPECT_EQ(values[4], nullptr);
    EXPECT_EQ(std::string(values[7]), "long");

    // A kept item's name in UTF-16 still compares by its text.
    ASSERT_TRUE(static_cast<FXmlAttribute*>(attributes.list.at(4))->name.toWideString());
    EXPECT_STREQ(SkinAttributes::getAttribute(attributes.list, "wide"), "w");
}

TEST(SkinAttributes, TitlesAreTranslatedUnlessGivenVerbatim)
{
    String title("old");
    // "title" wins although "titleNT" comes first in the list.
    AttributeList both { { "titleNT", "Verbatim" }, { "title", "Shown" } };
    SkinAttributeReader(both.tag).readTitle(title);
    EXPECT_EQ(std::u16string(title.wideText()), u"Shown");

    // An empty "title" counts as absent, so the verbatim text is used.
    AttributeList verbatim { { "title", "" }, { "titleNT", "Verbatim" } };
    SkinAttributeReader(verbatim.tag).readTitle(title);
    EXPECT_EQ(std::string(title.narrowText()), "Verbatim");

    // With neither attribute the title is emptied; the text from the previous read does not stay.
    AttributeList none { { "tip", "x" } };
    SkinAttributeReader(none.tag).readTitle(title);
    EXPECT_TRUE(title.isEmpty());
}

TEST(SkinAttributes, WritersReplaceTheFirstOrAppend)
{
    AttributeList attributes { { "name", "a" }, { "name", "b" } };
    SkinAttributes writer(attributes.list);
    // Two items have the name; the first changes from "a" to "c", and the count stays 2.
    EXPECT_TRUE(writer.setAttribute("name", "c"));
    EXPECT_EQ(attributes.list.count(), 2);
    EXPECT_EQ(attributes.value(0), "c");
    EXPECT_EQ(attributes.value(1), "b");
    EXPECT_TRUE(writer.setAttribute("data", nullptr));
    ASSERT_EQ(attributes.list.count(), 3);
    EXPECT_EQ(attributes.value(2), "") << "a null value is stored empty";

    struct Append {
        const char8* text;
        char8 separator;
        const char8* expected;
    };
    // The rows build on each other: "x", then "x|y", unchanged by an empty text, then "x|yz"
    // because a separator of 0 adds no character. Their order therefore matters.
    const Append appends[] = {
        { "x", '|', "x" }, // no separator after an empty value
        { "y", '|', "x|y" },
        { "", '|', "x|y" },
        { "z", 0, "x|yz" },
    };
    for (const Append& a : appends) {
        writer.appendAttribute("style", a.text, a.separator);
        EXPECT_EQ(std::string(writer.getAttribute("style")), a.expected);
    }

    // The last argument chooses hexadecimal with a leading "#"; without it -1 is written as signed
    // decimal.
    writer.setIntAttribute("alpha", 255, true);
    EXPECT_EQ(std::string(writer.getAttribute("alpha")), "#FF");
    writer.setIntAttribute("alpha", -1, false);
    EXPECT_EQ(std::string(writer.getAttribute("alpha")), "-1");
    writer.setRectAttribute("rect", Rect(1, 2, 3, 4));
    EXPECT_EQ(std::string(writer.getAttribute("rect")), "1,2,3,4");
    writer.setPositionAttribute("size", Point(5, 6), 70, 80);
    EXPECT_EQ(std::string(writer.getAttribute("size")), "5,6,70,80");
    writer.setPointAttribute("offset", Point(-1, 2));
    EXPECT_EQ(std::string(writer.getAttribute("offset")), "-1,2");
    // The constructor takes alpha in the top byte, while the text puts it last: 0xFF102030 becomes
    // "#102030FF".
    writer.setColorAttribute("color", UColor(0xFF102030));
    EXPECT_EQ(std::string(writer.getAttribute("color")), "#102030FF") << "a colour made from bytes keeps its alpha";
    // A colour made from the named constant is written as its word instead of digits.
    writer.setColorAttribute("red", UColor(kRed));
    EXPECT_EQ(std::string(writer.getAttribute("red")), "red");

    // What the writers wrote reads back.
    SkinAttributeReader reader(attributes.list);
    Rect rect;
    EXPECT_TRUE(reader.getRectAttribute("rect", rect));
    EXPECT_EQ(rect, Rect(1, 2, 3, 4));
    UColor color;
    EXPECT_TRUE(reader.getColorAttribute("color", color));
    // The trailing FF returns to the top byte, so the value makes the round trip unchanged.
    EXPECT_EQ(color.getArgb(), 0xFF102030u);
}

TEST(SkinAttributes, SharedListsHoldTheirOwnReference)
{
    CmArray shared;
    // A shared container takes a reference of its own, so the writer has to give up the one it got
    // by creating the item. Otherwise removeAll would leave the attribute alive.
    shared.setOwnership(CmContainer::kShared);
    SkinAttributes writer(shared);
    EXPECT_TRUE(writer.setAttribute("name", "a"));
    ASSERT_EQ(shared.count(), 1);
    shared.removeAll();
}

TEST(FXmlAttribute, IsACmObjectWhoseCloneCopiesBothTexts)
{
    OPtr<FXmlAttribute> attribute = adoptRef(new FXmlAttribute("name", "value"));
    // With false the question is about the exact class; with true base classes count too, so
    // "CmObject" answers differently below.
    EXPECT_TRUE(attribute->isTypeOf("FXmlAttribute", false));
    EXPECT_TRUE(attribute->isTypeOf("CmObject", true));
    EXPECT_TRUE(attribute->isTypeOf("FObject", true));
    EXPECT_FALSE(attribute->isTypeOf("CmObject", false));
    OPtr<CmObject> copy = adoptRef(attribute->clone());
    auto* clone = static_cast<FXmlAttribute*>(copy.get());
    // Changing the original after the clone shows that the two do not share their text.
    attribute->value.assign("changed");
    EXPECT_EQ(std::string(clone->name.narrowText()), "name");
    EXPECT_EQ(std::string(clone->value.narrowText()), "value");
}
