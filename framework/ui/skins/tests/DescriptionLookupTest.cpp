/*
 * Checks how a skin description finds, sets and builds things from its elements, without any
 * parsing. Each test fills the sections of an empty description by hand and then asks for entries
 * by name. Templates and resources are inserted in name order because their default lookup depends
 * on it; one test switches that lookup off and appends instead. SkinOptions and the condition test
 * are static state, so the tests that change them put them back at their end.
 */
#include "base/core/object/OPtr.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "ui/skins/attributes/UTagList.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/syntax/SkinOptions.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// Makes an element by its tag and gives it to the section, which owns it from then on; the
// returned pointer is good as long as the section is. Pass sorted for sections searched by name
// order, otherwise the element goes to the end.
UIElement* add(UIElement* section, const char8* tag, const char8* name, bool sorted = false)
{
    UIElement* element = UIElement::createElement(UIElementKinds::kindOfTag(tag));
    EXPECT_NE(element, nullptr) << tag;
    // The name has to be set first, since insertSortedChild picks the position by it.
    element->setName(name);
    EXPECT_TRUE(sorted ? section->insertSortedChild(element) : section->addChild(element));
    return element;
}

// Each name is followed by a semicolon, so an element without a name still shows up as a lone ";".
std::string names(const UIElement* section)
{
    std::string text;
    for (int32 index = 0; index < section->countChildren(); ++index)
        text += std::string(section->getChild(index)->getName().narrowText()) + ";";
    return text;
}

TEST(DescriptionLookups, TemplatesAndResourcesAreFoundByExactNameAndKind)
{
    OPtr<UIDescription> description = adoptRef(new UIDescription);
    UIElement* templates = description->getRoot()->getTemplates();
    EXPECT_EQ(description->getRoot()->getTemplates(), templates);
    EXPECT_EQ(description->getRoot()->countChildren(), 1) << "one section, made on first use";
    // Added as Knob, knob, Row, Alpha and kept as Alpha, Knob, Row, knob: the order is by
    // character code, with capitals before small letters, so names that differ only in case are
    // separate entries.
    UIElement* knob = add(templates, "template", "Knob", true);
    add(templates, "template", "knob", true);
    add(templates, "row", "Row", true);
    add(templates, "template", "Alpha", true);
    EXPECT_EQ(names(templates), "Alpha;Knob;Row;knob;");
    EXPECT_EQ(description->findTemplate("Knob"), knob);
    EXPECT_EQ(description->findTemplate("Row"), nullptr) << "only templates count";
    EXPECT_EQ(description->findTemplate("KNOB"), nullptr);
    EXPECT_EQ(description->findTemplate(""), nullptr);

    UIElement* resources = description->getRoot()->getResources();
    // Three children share the name Hand and differ in kind. A search by name may land on any of
    // them, so the kind has to be checked as well.
    add(resources, "cursor", "Hand", true);
    UIElement* bitmap = add(resources, "bitmap", "Hand", true);
    add(resources, "taglist", "Hand", true);
    add(resources, "bitmap", "Zeta", true);
    EXPECT_EQ(description->findBitmapElement("Hand"), bitmap) << "the equal names around the hit are tried";
    EXPECT_EQ(description->findBitmapElement("Nope"), nullptr);
}

TEST(DescriptionLookups, UnsortedLookupsFindTheFirstInReadingOrder)
{
    // The options are process-wide. One bit is cleared, the others keep their values, and the
    // saved word is put back at the end.
    uint32 saved = SkinOptions::get();
    SkinOptions::set(saved & ~SkinOptions::kSortedLookups);
    OPtr<UIDescription> description = adoptRef(new UIDescription);
    UIElement* resources = description->getRoot()->getResources();
    // The order b, a, a, c is not by name, so a search that relies on sorting could miss "a".
    // Going through from the front gives index 1, the earlier of the two.
    add(resources, "bitmap", "b");
    UIElement* first = add(resources, "bitmap", "a");
    add(resources, "bitmap", "a");
    add(resources, "bitmap", "c");
    EXPECT_EQ(description->findBitmapElement("a"), first);
    // The check above is an EXPECT, so even when it fails the options are restored for later
    // tests.
    SkinOptions::set(saved);
}

TEST(DescriptionLookups, SchemeDefinitionsHeaderAndTagLists)
{
    OPtr<UIDescription> description = adoptRef(new UIDescription);
    String text;
    EXPECT_FALSE(description->getInfo("Skin-Name", text));
    EXPECT_EQ(description->findInfo("Skin-Name"), nullptr);
    EXPECT_FALSE(description->hasSchemeEntries());
    EXPECT_EQ(description->getRoot()->countChildren(), 0) << "asking the header or scheme creates none";

    // The last argument says whether a missing entry may be created. With false nothing is found
    // and nothing is set; with true the entry is made; after that false is enough to change Dark
    // to Light.
    EXPECT_FALSE(description->setInfo("Skin-Name", "Dark", false));
    EXPECT_TRUE(description->setInfo("Skin-Name", "Dark", true));
    EXPECT_TRUE(description->setInfo("Skin-Name", "Light", false));
    ASSERT_TRUE(description->getInfo("Skin-Name", text));
    EXPECT_STREQ(text.narrowText(), "Light");
    // getInfo looks at header children of more than one kind: an info element answers its value, a
    // bitmap its path.
    auto* preview = static_cast<UIBitmapElement*>(add(description->getRoot()->getHeader(), "bitmap", "Preview-Bitmap"));
    preview->setPath(String("\\img\\preview.png"));
    ASSERT_TRUE(description->getInfo("Preview-Bitmap", text)) << "a header bitmap answers its path";
    EXPECT_STREQ(text.narrowText(), "\\img\\preview.png");

    // A recognisable start value shows that a failed lookup leaves the caller's variable alone,
    // which lets callers pass in a default.
    UColor color(1, 1, 1, 1);
    EXPECT_FALSE(description->findColor("accent", color));
    EXPECT_EQ(color, UColor(1, 1, 1, 1)) << "unchanged when missing";
    // Unlike setInfo, setColor takes no create flag and adds the missing entry by itself.
    description->setColor("accent", UColor(10, 20, 30, 255));
    add(description->getRoot()->getSchemeSection(), "color", "accent");
    // With two entries named accent, the first goes from 10, 20, 30 to 40, 50, 60. A count of 2
    // shows that the call changed an entry and added none.
    description->setColor("accent", UColor(40, 50, 60, 255));
    EXPECT_TRUE(description->hasSchemeEntries());
    ASSERT_TRUE(description->findColor("accent", color));
    EXPECT_EQ(color, UColor(40, 50, 60, 255)) << "the first of equal names is set and found";
    EXPECT_EQ(description->getRoot()->getSchemeSection()->countChildren(), 2);

    int32 value = 7;
    EXPECT_FALSE(description->findDefine("n", value));
    EXPECT_EQ(value, 7);
    // A define without a value still counts as found and yields 0, so the return value, not the
    // number, tells whether it exists.
    add(description->getRoot()->getDefinitions(), "define", "n");
    EXPECT_TRUE(description->findDefine("n", value));
    EXPECT_EQ(value, 0);
    add(description->getRoot()->getScripts(), "script", "onLoad");
    EXPECT_NE(description->findScript("onLoad"), nullptr);
    EXPECT_EQ(description->findScript("onload"), nullptr);

    UIElement* tags = add(description->getRoot()->getResources(), "taglist", "Modes", true);
    EXPECT_EQ(description->createTagList("Modes"), nullptr) << "a taglist without items makes no list";
    // add returns the new item, so its data can be set in the same statement. The items are
    // appended, and the list below keeps that order.
    add(tags, "item", "one")->setData("1");
    add(tags, "item", "two");
    // createTagList hands a new list to the caller, who has to adopt it.
    OPtr<UTagList> list = adoptRef(description->createTagList("Modes"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entries().count(), 2);
    EXPECT_STREQ(list->entryAt(0).name.narrowText(), "one");
    EXPECT_STREQ(list->entryAt(0).data.narrowText(), "1");
    EXPECT_EQ(description->createTagList("Other"), nullptr);
}

} // namespace

// Properties of a collection whose condition holds, by the installed condition test.
TEST(DescriptionLookups, PropertyCollectionsKeepThePropertiesWhoseConditionHolds)
{
    // The comparison is exact, so "NOT WINDOWS" fails by being a different text. The red property
    // below has an empty condition and is kept although this test would refuse it.
    UIElement::setConditionTest([](const char8* condition) { return std::string(condition) == "WINDOWS"; });
    OPtr<UIDescription> description = adoptRef(new UIDescription);
    UIElement* resources = description->getRoot()->getResources();
    // The value travels as the element's data, and getPropertyValue returns it later.
    auto addProperty = [](UIElement* collection, const char8* name, const char8* value, const char8* condition) {
        auto* property = static_cast<UIPropertyElement*>(add(collection, "property", name));
        property->setData(value);
        property->condition = condition;
    };
    UIElement* colours = add(resources, "propertycollection", "Colours", true);
    addProperty(colours, "fill", "red", "");
    addProperty(colours, "fill", "blue", "NOT WINDOWS");
    addProperty(colours, "edge", "grey", "WINDOWS");
    UIElement* elsewhere = add(resources, "propertycollection", "Elsewhere", true);
    addProperty(elsewhere, "fill", "green", "NOT WINDOWS");

    // The element keeps the collection after the first request, so the condition test must be in
    // place before that. The pointer is borrowed and must not be adopted.
    UPropertyCollection* collection = description->getPropertyCollection("Colours");
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->getKind(), UIViewElement::kKind);
    // Of the three properties, red and grey hold and blue does not, which leaves 2.
    EXPECT_EQ(collection->countChildren(), 2);
    // The second argument counts among properties of the same name: index 0 is the first "fill",
    // index 1 would be the next one that was kept.
    EXPECT_STREQ(collection->getPropertyValue("fill", 0), "red");
    EXPECT_EQ(collection->getPropertyValue("fill", 1), nullptr) << "the property whose condition fails is left out";
    EXPECT_STREQ(collection->getPropertyValue("edge", 0), "grey");
    EXPECT_EQ(description->getPropertyCollection("Colours"), collection) << "built once, kept by its element";
    // When no condition holds the answer is null, the same as for an unknown name, and not an
    // empty collection.
    EXPECT_EQ(description->getPropertyCollection("Elsewhere"), nullptr) << "no property holds";
    EXPECT_EQ(description->getPropertyCollection("Missing"), nullptr);
    UIElement::setConditionTest(nullptr);
}
