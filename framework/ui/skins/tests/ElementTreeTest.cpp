/*
 * Builds small element trees by hand and checks how they order, find, remove, read and write their
 * children. Elements come from the kind number or from a snippet of markup, and a parent takes
 * over what is added to it, so only elements taken out again are deleted here. Sorted insertion
 * serves as the yardstick for the faster merge: the same names go into two trees by both ways and
 * must end in the same order. Kinds are given as plain numbers, with 0 standing for any kind in
 * searches. The test of conditions is shared by the whole class of elements, so it is set only
 * within a scope.
 */
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/xml/writer/FXmlWriter.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/elements/lists/UIItemFilter.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

// The caller owns the result until a parent takes it. With a name given, the kind must be one that
// createElement can make, since the name is set without a null check; a null name leaves the
// element unnamed.
UIElement* make(int32 kind, const char* name = nullptr)
{
    UIElement* element = UIElement::createElement(kind);
    if (name)
        element->setName(String(name));
    return element;
}

// Appends at the end whatever the name, so a parent filled this way is sorted only if the calls
// came in order. The returned pointer is borrowed and stays valid while the parent keeps the
// child.
UIElement* add(UIElement& parent, int32 kind, const char* name = nullptr)
{
    UIElement* child = make(kind, name);
    parent.addChild(child);
    return child;
}

// Copies the names in child order, so that a comparison goes by text and a failure prints the two
// lists.
std::vector<std::string> names(const UIElement& parent)
{
    std::vector<std::string> result;
    for (int32 index = 0; index < parent.countChildren(); ++index)
        result.emplace_back(parent.getChild(index)->getName().narrowText());
    return result;
}

// Does not look for a property of that name first: a second call with the same name adds another
// one, which the test of property values needs.
void addProperty(UIElement& parent, const char* name, const char* value)
{
    UIElement* property = add(parent, UIPropertyElement::kKind, name);
    property->setData(String(value));
}

// Installs a condition test for one case and removes it again.
struct ConditionScope {
    // The test is static, so while the scope lives it applies to any tree searched, not only to
    // the one at hand.
    explicit ConditionScope(UIElement::ConditionTest test) { UIElement::setConditionTest(std::move(test)); }
    // Sets null and not the test that was there before, so these scopes must not be nested.
    ~ConditionScope() { UIElement::setConditionTest(nullptr); }
};

} // namespace

// The order among equal names matters, as a search that takes the first match depends on it.
TEST(ElementTree, SortedInsertionGoesBehindEqualNames)
{
    UIElement parent;
    // The second "b" arrives last and still ends before "c", so the place comes from the name and
    // not from the order of arrival.
    for (const char* name : { "c", "a", "b", "b" })
        parent.insertSortedChild(make(0, name));
    EXPECT_EQ(names(parent), (std::vector<std::string> { "a", "b", "b", "c" }));

    // The probe is only compared and never added, so it can live on the stack. Among a, b, b, c
    // its place is 3, behind both equals.
    UIElement probe("b");
    EXPECT_EQ(parent.insertIndex(probe), 3);
    UIElement* later = make(8, "b");
    parent.insertSortedChild(later);
    // Compares the pointer, as the name alone couldn't tell the new "b" from the two older ones.
    EXPECT_EQ(parent.getChild(3), later);
    UIElement first("0");
    UIElement last("z");
    EXPECT_EQ(parent.insertIndex(first), 0);
    // Five children by now, so the place behind the last is 5, equal to the count.
    EXPECT_EQ(parent.insertIndex(last), 5);
    EXPECT_EQ(UIElement().insertIndex(last), 0);
}

// Children appended in any order and merged once must end exactly as if each had been inserted in
// its sorted place, equal names included.
TEST(ElementTree, MergedChildrenTakeTheOrderOfSortedInsertion)
{
    using Named = std::pair<const char*, int32>;
    struct Case {
        const char* what;
        // These needn't be listed in order, because both trees take them through
        // insertSortedChild. Their number is what the merge is told as the length of the sorted
        // front part.
        std::vector<Named> sorted;
        // Given in order of arrival, which decides among equal names: the merge must keep it, and
        // must put these behind equal names of the sorted part.
        std::vector<Named> appended;
        // The name of this kind is set as UTF-16 text.
        int32 wideKind;
    };
    // Equal names of different kinds show which of them went first; bytes above ASCII sort
    // above it, the empty name first, a UTF-16 name among 8-bit ones sorts as its text, and
    // long names that begin alike sort by their whole text.
    const Case cases[] = {
        { "8-bit", { { "b", 8 }, { "d", 8 }, { "d", 14 } },
            { { "d", 7 }, { "a", 8 }, { "b", 14 }, { "z", 8 }, { "b", 7 }, { "a", 14 } }, -1 },
        { "above ASCII and empty", { { "", 8 }, { "b", 8 } },
            { { "\xE9t\xE9", 8 }, { "Z", 8 }, { "", 14 }, { "a", 8 }, { "\xE9", 14 } }, -1 },
        { "UTF-16 among 8-bit", { { "b", 8 }, { "d", 8 } }, { { "c", 7 }, { "a", 8 }, { "d", 7 }, { "b", 14 } }, 7 },
        // Names that share their first 15, 16 (or 31, 32) or more bytes and differ, or end, behind them.
        { "long shared beginnings", { { "abcdefghijklmnopB", 8 }, { "abcdefghijklmnop", 8 } },
            { { "abcdefghijklmnopA", 8 }, { "abcdefghijklmno", 8 }, { "abcdefghijklmnopB", 14 },
                { "abcdefghijklmnop", 14 }, { "abcdefghijklmnoq", 8 }, { "abcdefghijklmnopAz", 8 },
                { "abcdefghijklmno", 14 } },
            -1 },
        { "shared beginnings at the key's end",
            { { "hs_set_btn_file_open_for_skin_xmlB", 8 }, { "hs_set_btn_file_open_for_skin_xml", 8 } },
            { { "hs_set_btn_file_open_for_skin_xmlA", 8 }, { "hs_set_btn_file_open_for_skin_xm", 8 },
                { "hs_set_btn_file_open_for_skin_xmlB", 14 }, { "hs_set_btn_file_open_for_skin_xml", 14 },
                { "hs_set_btn_file_open_for_skin_xmm", 8 }, { "hs_set_btn_file_open_for_skin_xmlAz", 8 },
                { "hs_set_btn_file_open_for_skin_xm", 14 }, { "hs_set_btn_file_save", 8 } },
            -1 },
    };
    for (const Case& c : cases) {
        // Makes a new element at each call, since the two trees each own their children and can't
        // share one.
        auto named = [&c](const Named& entry) {
            UIElement* element = make(entry.second);
            // Turns the 8-bit text into UTF-16 and builds the name from that, so one list holds
            // names of both widths. A wideKind of -1 matches no entry.
            if (entry.second == c.wideKind)
                element->setName(String(String(entry.first).wideText()));
            else
                element->setName(String(entry.first));
            return element;
        };
        UIElement inserted;
        UIElement merged;
        for (const Named& entry : c.sorted) {
            inserted.insertSortedChild(named(entry));
            merged.insertSortedChild(named(entry));
        }
        // In the first case b8, d8, d14 are in place and d7, a8, b14, z8, b7, a14 follow. Both
        // trees must end as a8, a14, b8, b14, b7, d8, d14, d7, z8.
        for (const Named& entry : c.appended) {
            inserted.insertSortedChild(named(entry));
            merged.addChild(named(entry));
        }
        // The argument counts the children at the front that are already in order; those behind it
        // are sorted in among them.
        merged.mergeSortedChildren(int32(c.sorted.size()));
        // Equal lists of names also mean equal counts, so the loop below can index both trees by
        // the same number.
        ASSERT_EQ(names(merged), names(inserted)) << c.what;
        for (int32 index = 0; index < merged.countChildren(); ++index)
            EXPECT_EQ(merged.getChild(index)->getKind(), inserted.getChild(index)->getKind()) << c.what << " " << index;
    }
}

// Thousands of children, as a large skin files them, merge as sorted insertion places them:
// names that share their first bytes up to the key's 32 and beyond, names that end where
// others go on, bytes above ASCII, and a thousand and more equal names of different kinds.
TEST(ElementTree, ThousandsOfMergedChildrenTakeTheOrderOfSortedInsertion)
{
    // The first 400 children form the sorted part and the other 8600 are appended. Of the repeated
    // name, 80 lie in the first part and 1720 in the second.
    constexpr int32 kSorted = 400;
    constexpr int32 kCount = 9000;
    // The prefix such as "c0_" adds three characters, so stems of 28 to 31 reach lengths of 31 to
    // 34, on both sides of 32. The eight entries of length 40 weight the picks: two names in five
    // get a stem that goes beyond the key.
    std::vector<std::string> stems;
    for (size_t length : { 0, 1, 7, 8, 9, 15, 16, 17, 28, 29, 30, 31, 40, 40, 40, 40, 40, 40, 40, 40 })
        stems.push_back(std::string(length, 'p'));
    // The end "p" makes a stem of 7 equal to the bare stem of 8, so different picks also give
    // equal names.
    const std::vector<std::string> ends = { "", "a", "b", "ab", "ba", "\xE9", "p" };
    // A fixed seed repeats the same names in each run, so a failure can be reproduced.
    std::mt19937 random(11);
    auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    UIElement inserted;
    UIElement merged;
    for (int32 index = 0; index < kCount; ++index) {
        // "c<copy>_" as the copies of a large skin's parts, then a stem and an end; every fifth
        // name is the same.
        const std::string name
            = index % 5 ? "c" + std::to_string(random() % 3) + "_" + pick(stems) + pick(ends) : "c9_same";
        // Drawn once and used for both trees; a second draw would give them different kinds under
        // the same name.
        const int32 kind = random() % 2 ? 8 : 14;
        inserted.insertSortedChild(make(kind, name.c_str()));
        if (index < kSorted)
            merged.insertSortedChild(make(kind, name.c_str()));
        else
            merged.addChild(make(kind, name.c_str()));
    }
    // The kinds compared afterwards show whether equal names kept their order, which the list of
    // names can't tell.
    merged.mergeSortedChildren(kSorted);
    ASSERT_EQ(names(merged), names(inserted));
    for (int32 index = 0; index < merged.countChildren(); ++index)
        ASSERT_EQ(merged.getChild(index)->getKind(), inserted.getChild(index)->getKind()) << index;
}

// A name read from markup must behave like one given by setName in lookup, sorting, renaming and
// rereading.
TEST(ElementTree, NamesReadFromTagsAnswerAsSetOnes)
{
    UIElement parent;
    // The snippet's element comes in a smart pointer, and release hands it to the parent, which
    // owns it from then on.
    for (const char* name : { "m", "a", "z" })
        parent.insertSortedChild(SkinTests::elementFromSnippet(std::string("<view name=\"") + name + "\"/>").release());
    // Looked up before any string of them is asked for, then asked for.
    EXPECT_EQ(parent.findSortedChild("m", 0), parent.getChild(1));
    EXPECT_EQ(parent.findChild("z", 0), parent.getChild(2));
    EXPECT_EQ(parent.findSortedChild("b", 0), nullptr);
    EXPECT_EQ(names(parent), (std::vector<std::string> { "a", "m", "z" }));

    // The new name keeps the list in order: a, n, z. The lookups below must see the new text at
    // once and no longer find the old one.
    UIElement* renamed = parent.getChild(1);
    renamed->setName(String("n"));
    EXPECT_STREQ(renamed->getName().narrowText(), "n");
    EXPECT_EQ(parent.findChild("m", 0), nullptr);
    EXPECT_EQ(parent.findChild("n", 0), renamed);

    std::unique_ptr<UIElement> reread = SkinTests::elementFromSnippet("<view name=\"x\"/>");
    ASSERT_TRUE(reread->hasName());
    // Reading an empty set of attributes is no neutral act: it clears the name that the element
    // had.
    XmlTagAttributes none;
    reread->readAttributes(none);
    EXPECT_FALSE(reread->hasName());
    EXPECT_TRUE(reread->getName().isEmpty());

    // Short names are kept in the element, longer ones in a block of their own: both answer
    // alike, in lookups, in sorting and when renamed.
    const std::string fifteen(15, 'f');
    const std::string sixteen(16, 'g');
    const std::string longer(300, 'h');
    UIElement lengths;
    // Inserted from the longest to the shortest, so the sorting has to turn them round; the first
    // letters f, g and h decide the order.
    for (const std::string& name : { longer, sixteen, fifteen })
        lengths.insertSortedChild(SkinTests::elementFromSnippet("<view name=\"" + name + "\"/>").release());
    EXPECT_EQ(names(lengths), (std::vector<std::string> { fifteen, sixteen, longer }));
    for (const std::string& name : { fifteen, sixteen, longer })
        EXPECT_NE(lengths.findSortedChild(name.c_str(), 0), nullptr) << name.size();
    // Renaming doesn't move a child. The list then reads h, g, s and is no longer sorted, so a
    // sorted search on it would no longer be reliable.
    lengths.getChild(0)->setName(String(longer.c_str()));
    lengths.getChild(2)->setName(String("s"));
    EXPECT_EQ(names(lengths), (std::vector<std::string> { longer, sixteen, "s" }));

    // Threads that ask at once get the one string.
    std::unique_ptr<UIElement> shared = SkinTests::elementFromSnippet("<view name=\"shared\"/>");
    // The threads only count, and the expectation is checked after the joins. No name was asked
    // for before they start, so the first request may come from several of them at once.
    std::atomic<int> answered { 0 };
    std::vector<std::thread> askers;
    for (int index = 0; index < 4; ++index) {
        askers.emplace_back([&shared, &answered] {
            if (std::string(shared->getName().narrowText()) == "shared")
                ++answered;
        });
    }
    for (std::thread& asker : askers)
        asker.join();
    EXPECT_EQ(answered.load(), 4);
}

// The sorted search has to look through the whole run of equal names, because the kind plays no
// part in their order.
TEST(ElementTree, SortedSearchTestsEveryEqualNameForTheKind)
{
    UIElement parent;
    for (const char* name : { "a", "m", "x", "x", "x", "z" })
        parent.insertSortedChild(make(8, name));
    // Three children are named "x", all of kind 8, so the search for kind 14 must try them, stop
    // at "z" and give null.
    EXPECT_EQ(parent.findSortedChild("x", 14), nullptr);
    UIElement* bitmap = parent.findSortedChild("x", 8);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_STREQ(bitmap->getName().narrowText(), "x");
    EXPECT_EQ(parent.findSortedChild("q", 0), nullptr);

    // Goes behind the three equal names, to index 5, so a search that tried only the first match
    // would miss it.
    UIElement* cursor = make(14, "x");
    parent.insertSortedChild(cursor);
    EXPECT_EQ(parent.findSortedChild("x", 14), cursor);
    // Both a bitmap (8) and a cursor (14) are also kind 7. Which of the four is given is left
    // open, so only the name is checked.
    UIElement* resource = parent.findSortedChild("x", 7);
    ASSERT_NE(resource, nullptr);
    EXPECT_STREQ(resource->getName().narrowText(), "x");
    // The first and the last child are the places where a halving search most easily goes one off.
    EXPECT_EQ(parent.findSortedChild("a", 0), parent.getChild(0));
    EXPECT_EQ(parent.findSortedChild("z", 8), parent.getChild(parent.countChildren() - 1));

    // With a single child there is no neighbour to step to, whether the kind fits or not.
    UIElement small;
    UIElement* only = add(small, 14, "x");
    EXPECT_EQ(small.findSortedChild("x", 14), only);
    EXPECT_EQ(small.findSortedChild("x", 8), nullptr);
}

TEST(ElementTree, RemovingByKindComparesTheKindItselfAndHandsTheChildrenOver)
{
    UIElement parent;
    add(parent, 34, "frame1");
    add(parent, 35, "row");
    add(parent, 34, "frame2");
    TArray<UIElement*> taken;
    // A row (35) also answers to kind 34, yet it stays, because the kind number itself is compared
    // and not isKindOf.
    EXPECT_EQ(parent.removeChildrenOfKind(34, taken), 2);
    EXPECT_EQ(names(parent), (std::vector<std::string> { "row" }));
    ASSERT_EQ(taken.count(), 2);
    EXPECT_STREQ(taken.at(0)->getName().narrowText(), "frame1");
    // The removed children have no parent any more, so the caller has to delete them.
    for (UIElement* element : taken) {
        EXPECT_EQ(element->getParent(), nullptr);
        delete element;
    }

    UIElement* row = parent.getChild(0);
    EXPECT_TRUE(parent.removeChild(row));
    // The second call finds nothing and gives false. The element itself is still alive, since
    // removal doesn't delete it, and its parent pointer has been cleared.
    EXPECT_FALSE(parent.removeChild(row));
    EXPECT_EQ(row->getParent(), nullptr);
    delete row;
}

// The tree is root, templates, page; the page holds a frame with the label in it, then the button
// and later the text.
TEST(ElementTree, SearchesFollowTheTree)
{
    UIRootElement root;
    UIElement* templates = root.getTemplates();
    // Asking again gives the same element and adds no second one, so the root still has one child.
    EXPECT_EQ(root.getTemplates(), templates);
    EXPECT_EQ(root.countChildren(), 1);
    UIElement* page = add(*templates, 46, "page");
    UIElement* frame = add(*page, 34, "frame");
    UIElement* label = add(*frame, 70, "label");
    UIElement* button = add(*page, 50, "ok");

    EXPECT_EQ(label->findAncestor(46), page);
    EXPECT_EQ(label->findAncestor(45), nullptr); // compares getKind
    // The last argument lets the search go below the root's own children; without it the label,
    // three levels further down, isn't found.
    EXPECT_EQ(root.findElement("label", 0, true), label);
    EXPECT_EQ(root.findElement("label", 0, false), nullptr);
    // The name fits but the kind doesn't: both have to match.
    EXPECT_EQ(root.findElement("label", 46, true), nullptr);
    // The label lies inside the frame and is found with either flag, so the flag doesn't decide
    // whether the search goes down.
    EXPECT_EQ(page->findView("label", false), label);
    EXPECT_EQ(page->findView("label", true), label);
    EXPECT_EQ(button->findPreviousSibling(), nullptr); // a frame is kind 34
    UIElement* text = add(*page, 61, "text");
    // The nearest view before it is the button; for the button itself only the frame came before,
    // which is no view.
    EXPECT_EQ(text->findPreviousSibling(), button);

    TArray<UIElement*> views;
    EXPECT_TRUE(page->collectViews(views));
    // Label, button and text. The label comes first although it lies deeper, because its frame
    // stands before the button.
    ASSERT_EQ(views.count(), 3);
    EXPECT_EQ(views.at(0), label);
    TArray<UIElement*> prefixed;
    // Looks at the beginning of the name: of frame, ok and text only the last begins with "te".
    EXPECT_TRUE(page->collectChildren(0, "te", prefixed));
    EXPECT_EQ(prefixed.count(), 1);
    TArray<UIElement*> frames;
    // The result tells whether something was collected; the frame's one child is a label.
    EXPECT_FALSE(frame->collectChildren(34, frames));

    int visited = 0;
    // The first function selects, the second acts on what was selected. Page, label, button and
    // text are views, which makes four; the frame is walked through but not counted.
    EXPECT_TRUE(root.visit([](const UIElement& e) { return e.isKindOf(45); },
        [&](UIElement&) {
            ++visited;
            return true;
        },
        true));
    EXPECT_EQ(visited, 4);
    // Without going deeper, only the root's direct child is tested, and that is the templates
    // element.
    EXPECT_EQ(root.findFirst([](const UIElement& e) { return e.getKind() == 70; }, false), nullptr);
    EXPECT_EQ(root.findFirst([](const UIElement& e) { return e.getKind() == 70; }, true), label);

    EXPECT_EQ(label->getDescription(), nullptr);
    UIElement loose;
    EXPECT_EQ(loose.getDescription(), nullptr);
}

// A variant's name is its condition, and the test installed by the scope decides whether the
// search may enter it.
TEST(ElementTree, RecursiveViewSearchSkipsVariantsWhoseConditionFails)
{
    UIElement page;
    UIElement* variant = add(page, 38, "MAC");
    add(*variant, 50, "button");
    UIElement* other = add(page, 38, "WINDOWS");
    UIElement* wanted = add(*other, 50, "button");

    EXPECT_EQ(page.findView("button", true), nullptr); // no holder: nothing holds
    {
        // Only "WINDOWS" holds, so the search passes over the button in the first variant, though
        // it has the same name, and gives the one in the second.
        ConditionScope scope([](const char8* condition) { return std::string(condition) == "WINDOWS"; });
        EXPECT_EQ(page.findView("button", true), wanted);
    }
    EXPECT_EQ(page.findView("button", false), variant->getChild(0)); // no condition test
}

TEST(ElementTree, PropertyValues)
{
    UIElement owner;
    // This child is no property and stands first, so the index of a property differs from that of
    // the child: property 0 is child 1.
    add(owner, 50, "notaproperty");
    addProperty(owner, "flag", "Yes");
    addProperty(owner, "flag", "10");
    addProperty(owner, "flag", "no");
    addProperty(owner, "flag", "");
    addProperty(owner, "count", "12px");
    addProperty(owner, "count", "many");
    // The cast relies on getProperty giving only elements of the property kind. The title is set
    // on the first "count", the one with "12px".
    static_cast<UIPropertyElement*>(owner.getProperty("count", 0))->title = String(u"Zwölf");

    // A null name counts the properties of any name: four flags and two counts, with the button
    // left out.
    EXPECT_EQ(owner.countProperties(nullptr), 6);
    EXPECT_EQ(owner.countProperties("flag"), 4);
    // Here the index runs over all properties: 0 to 3 are the flags and 4 is the first "count".
    // The calls that take a name count only among equal names.
    EXPECT_STREQ(owner.getPropertyNameAt(4), "count");
    EXPECT_STREQ(owner.getPropertyValueAt(0), "Yes");
    EXPECT_EQ(owner.getPropertyAt(6), nullptr);
    // The flags have indices 0 to 3, so 4 gives null, while an existing property with an empty
    // value gives an empty text.
    EXPECT_EQ(owner.getPropertyValue("flag", 4), nullptr);
    EXPECT_EQ(owner.getPropertyTitle("count", 0)->compare(ConstString(u"Zwölf")), 0);
    EXPECT_STREQ(owner.getPropertyExtra("count", 0), "");

    const std::vector<std::pair<int, bool>> switches { { 0, true }, { 1, true }, { 2, false }, { 3, false } };
    // The default passed is the opposite of the expected answer, so a value that was ignored would
    // fail. "Yes" and "10" are true, "no" and the empty text false.
    for (auto [n, expected] : switches)
        EXPECT_EQ(owner.getPropertyBool("flag", !expected, n), expected) << n;
    EXPECT_TRUE(owner.getPropertyBool("missing", true, 0));
    // Reads the digits at the front of "12px" and gives 12. "many" has none and gives 0, not the
    // default; the default 7 is used only when there is no such property, as at index 2.
    EXPECT_EQ(owner.getPropertyInt("count", 7, 0), 12);
    EXPECT_EQ(owner.getPropertyInt("count", 7, 1), 0);
    EXPECT_EQ(owner.getPropertyInt("count", 7, 2), 7);
}

TEST(ElementTree, ItemFilterComparesAKeptAttributeExactly)
{
    UIElement list;
    auto* item = static_cast<UIItemElement*>(add(list, 106, "first"));
    // Only the first item gets a list of kept attributes. The array is set to own its entries, so
    // it destroys the attribute made with new.
    item->attributes = adoptRef(new CmArray(0, 10));
    item->attributes->setOwnership(CmContainer::kOwned);
    item->attributes->add(new FXmlAttribute("template", "Page"));
    add(list, 106, "second");

    EXPECT_EQ(list.findFirst(UIItemFilter("template", "Page"), false), item);
    // The value is compared with its case, so "page" doesn't match "Page".
    EXPECT_EQ(list.findFirst(UIItemFilter("template", "page"), false), nullptr);
    // The item has no "style", and an attribute that is missing compares as an empty value.
    EXPECT_EQ(list.findFirst(UIItemFilter("style", ""), false), item);
    // An element that isn't an item is refused even where an empty value would match.
    EXPECT_FALSE(UIItemFilter("name", "")(UIElement()));
}

TEST(ElementTree, OneLineFormAndXmlForm)
{
    std::unique_ptr<UIElement> bare(make(45));
    String text;
    // The same string is passed twice and holds only the newer form afterwards, so the call
    // replaces its content and doesn't append.
    UIElement::elementToText(*bare, text);
    // In this form an empty name is left out, whereas the XML form below writes name and data even
    // when they are empty.
    EXPECT_STREQ(text.narrowText(), "<view/>");
    bare->setName(String("main"));
    UIElement::elementToText(*bare, text);
    EXPECT_STREQ(text.narrowText(), "<view name=\"main\"/>");

    UIElement scripts;
    UIElement* script = add(scripts, UIScriptElement::kKind, "onLoad");
    script->setText("if (a > b)\n  run()");
    // A comment element (1) keeps its text in the name, and the blanks around it are written as
    // they stand.
    add(scripts, 1, " note ");
    add(scripts, 0, "x&y");

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        // The writer lives only in this inner scope, so it is gone before the stream's bytes are
        // read.
        OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream.get(), FXmlWriter::kEscapeAttributes));
        ASSERT_TRUE(UIElement::writeElement(*writer, scripts));
    }
    // The length is taken from the stream, so the bytes need no terminating zero.
    std::string written(reinterpret_cast<const char*>(stream->getData()), static_cast<size_t>(stream->getSize()));
    EXPECT_NE(written.find("<unknown name=\"\" data=\"\">"), std::string::npos) << written;
    EXPECT_NE(written.find("<script name=\"onLoad\" data=\"\">"), std::string::npos) << written;
    EXPECT_NE(written.find("<!-- note -->"), std::string::npos) << written;
    // An element without children closes itself in one tag; the outer one has children and gets an
    // end tag, checked in the next line.
    EXPECT_NE(written.find("<unknown name=\"x&amp;y\" data=\"\"/>"), std::string::npos) << written;
    EXPECT_NE(written.find("</unknown>"), std::string::npos) << written;
    EXPECT_NE(written.find("if (a &gt; b)"), std::string::npos) << written;
    std::string messages;
    // The searches above look only at pieces; this has the whole text parsed as XML and shows the
    // parser's messages on failure.
    EXPECT_TRUE(passesXmllint(written, messages)) << messages;
}

TEST(ElementTree, BaseAttributesTakeTheFirstOfANameAndAreAlwaysWritten)
{
    XmlTagAttributes attributes;
    // Attribute names are matched with their case, so "Name" is passed over although it comes
    // first; of the two called "name", the first counts.
    attributes.add("Name", "wrong case");
    attributes.add("name", "first");
    attributes.add("name", "second");
    UIElement element("before");
    // Set beforehand to show that reading resets: no "data" is among the attributes, so the old
    // value must be gone and not kept.
    element.setData(String("old"));
    element.readAttributes(attributes);
    EXPECT_STREQ(element.getName().narrowText(), "first");
    EXPECT_TRUE(element.getData().isEmpty());

    CmArray written(0, 10);
    // The array owns what writeAttributes puts into it and destroys the attributes at the end of
    // the test.
    written.setOwnership(CmContainer::kOwned);
    element.writeAttributes(written);
    // Name and data, in this order. Asserted because the lines below read index 1.
    ASSERT_EQ(written.count(), 2);
    EXPECT_STREQ(static_cast<FXmlAttribute*>(written.at(1))->name.narrowText(), "data");
    EXPECT_TRUE(static_cast<FXmlAttribute*>(written.at(1))->value.isEmpty());
}
