/*
 * Parses one skin text into a description, writes it to memory or to a file, and compares the
 * result with what was read. Text goes through readText into a tree and through written back into
 * text, and a second parse closes the loop. flattened turns a tree into a list of strings, so two
 * trees compare with a single equality check. The tests cover the loop as a whole, the written
 * form of single tags, and saving to disk. Each test parses kSkin afresh, so a change made to one
 * test's tree does not reach another.
 */
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UProgressContext.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::DescriptionWritingTests {

using SkinTests::snippetOf;

// Every section, and the cases whose written form the writing rules fix.
constexpr char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<skin>
	<header>
		<info name="Skin-Name" value="Writer &amp; Co"/>
	</header>
	<resources>
		<bitmap name="plain" path="images/plain.png"/>
		<bitmap name="opaque" path="images/opaque.png" alpha="#FF"/>
		<bitmap name="grouped" path="images/g.png" group="display lum hue"/>
		<bitmap name="chassis" path="images/c.png" group="chassis"/>
		<section name="part" path="plain" rect="10,20,40,60"/>
		<dbitmap name="frame" path="plain" center="10,20,30,40"/>
		<filmstrip name="strip" path="images/strip.png" framecount="4" interval="0" framealign="horizontal"/>
		<filmstrip name="odd" path="images/strip.png" framecount="2"/>
		<propertycollection name="props">
			<property name="a" value="1 &lt; 2"/>
		</propertycollection>
	</resources>
	<scheme>
		<color name="back" value="#102030"/>
	</scheme>
	<scripts>
		<script name="onLoad">
			if (a &lt; b)
				run();
		</script>
	</scripts>
	<templates>
		<template name="main">
			<optmenu name="menu" style="transparent"/>
			<bitmaptext name="label" style="border rotate-90" bitmapfont="digits"/>
		</template>
		<template name="second">
			<view name="inner"/>
		</template>
	</templates>
</skin>
)";

// An empty pointer stands for a failed parse, so callers assert on the result before they
// dereference it.
OPtr<UIDescription> readText(const std::string& text)
{
    UIDescriptionReader reader(text.data(), int32(text.size()));
    if (!reader.parse(nullptr))
        return {};
    // adoptRef takes over the reference that the reader gives up instead of adding one, so the
    // returned pointer is the owner.
    return adoptRef(reader.takeDescription(false));
}

std::string written(const UIDescription& description, UProgressContext* progress = nullptr)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // A failed write gives an empty string, which is why the round trip test asserts that the text
    // is not empty before it looks at anything else.
    if (!description.write(*stream, progress))
        return {};
    // Built from pointer and size, so the stream's data needs no terminating zero.
    return std::string(reinterpret_cast<const char*>(stream->getData()), size_t(stream->getSize()));
}

// Each element's tag with its attributes, depth first, and its text.
void flatten(const UIElement& element, std::vector<std::string>& out)
{
    // An element may have no text at all, and a null pointer must not reach String.
    String text(element.getText() ? element.getText() : "");
    // Trimmed so that the indentation around a script's body does not count as a difference. White
    // space inside the body still does.
    text.trim();
    // The element goes in before its children, so siblings that change places give a different
    // list.
    out.push_back(snippetOf(element) + text.narrowText());
    for (int32 i = 0; i < element.countChildren(); ++i)
        flatten(*element.getChild(i), out);
}

std::vector<std::string> flattened(const UIDescription& description)
{
    std::vector<std::string> out;
    flatten(*description.getRoot(), out);
    return out;
}

// Searches below the given element, which is itself not compared. A child is tested before its own
// descendants, so the first match in document order wins; null means that no name matched.
UIElement* findNamed(const UIElement& element, const char* name)
{
    for (int32 i = 0; i < element.countChildren(); ++i) {
        UIElement* child = element.getChild(i);
        if (child->getName() == name)
            return child;
        if (UIElement* found = findNamed(*child, name))
            return found;
    }
    return nullptr;
}

TEST(DescriptionWriting, AWrittenSkinIsWellFormedAndReadsBackToTheSameElements)
{
    OPtr<UIDescription> description = readText(kSkin);
    ASSERT_TRUE(description);
    // Both numbers start at -1, so a writer that never reports progress is told apart from one
    // that reports 0.
    struct Progress : UProgressContext {
        void setMaximum(int32 value) override { maximum = value; }
        void setPosition(int32 value) override { position = value; }
        int32 maximum = -1;
        int32 position = -1;
    } progress;
    const std::string text = written(*description, &progress);
    ASSERT_FALSE(text.empty());
    // Progress counts the root's direct children, one step for each, and has to arrive at that
    // maximum.
    EXPECT_EQ(progress.maximum, description->getRoot()->countChildren());
    EXPECT_EQ(progress.position, progress.maximum);
    // The writer must also end the progress it began, not just reach the last step.
    EXPECT_FALSE(progress.isActive());
    std::string messages;
    EXPECT_TRUE(passesXmllint(text, messages)) << messages << text;
    EXPECT_EQ(text.find("<templates"), std::string::npos) << "templates stand at the top level";
    // Parsing turned the entity into a plain ampersand, so it stands here only if the writer
    // escaped it again.
    EXPECT_NE(text.find("Writer &amp; Co"), std::string::npos) << text;

    OPtr<UIDescription> again = readText(text);
    ASSERT_TRUE(again) << text;
    EXPECT_EQ(flattened(*again), flattened(*description)) << text;
    // Writing may normalise the source, for example the order of flag words, but a second pass
    // must change nothing more.
    EXPECT_EQ(written(*again), text);
}

TEST(DescriptionWriting, TheWrittenTagsFollowTheTextForms)
{
    OPtr<UIDescription> description = readText(kSkin);
    ASSERT_TRUE(description);
    // A frame alignment that no word names is left out.
    static_cast<UIFilmStripElement*>(findNamed(*description->getRoot(), "odd"))->frameAlign = 7;
    const std::string text = written(*description);
    struct Case {
        const char* name;
        const char* tag;
    };
    // The tags show what the writer makes of the source: "images/plain.png" gets a backslash,
    // "display lum hue" becomes "hue|lum|display", and an interval of 0, or none, becomes 100. The
    // single word "transparent" comes out twice for the menu.
    const std::vector<Case> cases {
        { "plain", R"(<bitmap name="plain" path="images\plain.png"/>)" },
        { "opaque", R"(<bitmap name="opaque" path="images\opaque.png" alpha="#FF"/>)" },
        { "grouped", R"(<bitmap name="grouped" path="images\g.png" group="hue|lum|display"/>)" },
        { "chassis", R"(<bitmap name="chassis" path="images\c.png" group="chassis"/>)" },
        { "part", R"( rect="10,20,40,60")" },
        { "frame", R"( center="10,20,30,40")" },
        { "strip", R"( framecount="4" defaultframe="0" framealign="horizontal" interval="100")" },
        { "odd", R"( framecount="2" defaultframe="0" interval="100")" },
        { "menu", R"( style="transparent|transparent")" },
        { "label", R"( style="border|rotate-90")" },
    };
    for (const Case& c : cases) {
        // The closing quote is part of the search, so a name that merely begins with the wanted
        // one does not match.
        const size_t start = text.find("name=\"" + std::string(c.name) + "\"");
        ASSERT_NE(start, std::string::npos) << c.name << "\n"
                                            << text;
        // Cuts from the last "<" before the name to the end of the line, which keeps the check
        // inside one tag as long as the writer puts a tag on a line of its own.
        const std::string line = text.substr(text.rfind('<', start), text.find('\n', start) - text.rfind('<', start));
        EXPECT_NE(line.find(c.tag), std::string::npos) << line;
    }

    OPtr<UIDescription> again = readText(text);
    ASSERT_TRUE(again);
    // The doubled style word has to read back to the same flags as the single one.
    EXPECT_EQ(snippetOf(*findNamed(*again->getRoot(), "menu")), snippetOf(*findNamed(*description->getRoot(), "menu")));
}

class DescriptionSavingTest : public FileSystemFixture { };

TEST_F(DescriptionSavingTest, SavingWritesTheFileAndFailsWithoutOne)
{
    OPtr<UIDescription> description = readText(kSkin);
    ASSERT_TRUE(description);
    FNPath file = path("saved.xml");
    ASSERT_TRUE(description->saveToFile(file, nullptr));
    // The file holds the same bytes as the form written to memory, so the two ways of writing
    // cannot drift apart.
    EXPECT_EQ(read("saved.xml"), written(*description));

    // A file stands where the folder would have to be.
    write("blocker", "");
    FNPath nowhere = path("blocker/saved.xml");
    EXPECT_FALSE(description->saveToFile(nowhere, nullptr));
    EXPECT_EQ(read("blocker"), "");
}

} // namespace Quillmark::DescriptionWritingTests
