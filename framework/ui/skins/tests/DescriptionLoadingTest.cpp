/*
 * Exercises what a skin description does beyond plain parsing: merging with another description,
 * listing include and translation files, storing a scheme, and loading presets, translations and
 * cursors. Most tests build a description from skin text, call one such step, and then look at the
 * element sections or at process-wide registries such as FPresetPool and UCursor. Tests that need
 * files write them to a folder and open it as the reader's source, so the relative paths in the
 * skin text resolve there. The condition test is static state of UIElement and has to be cleared
 * around tests that depend on conditions.
 */
#include "base/archives/vfs/FVFileSystem.h"
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FPath.h"
#include "ui/skins/description/SkinSchemeElement.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UICursorElement.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/tests/SkinTestSupport.h"
#include "ui/skins/elements/document/UIIncludeElement.h"
#include "ui/skins/elements/document/UITranslationsElement.h"

#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/TranslationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::SkinTests::namesIn;

namespace {

// Parses the body inside a skin root with a null context, so no skin holder takes part. A parse
// error is recorded with EXPECT, which lets the calling test run on with whatever was read.
// adoptRef takes over the reference that takeDescription hands out.
OPtr<UIDescription> read(const std::string& body)
{
    std::string text = "<skin>" + body + "</skin>";
    UIDescriptionReader reader(text.data(), int32(text.size()));
    EXPECT_TRUE(reader.parse(nullptr)) << reader.getErrorText().narrowText();
    return adoptRef(reader.takeDescription(false));
}

// Turns the collected paths into plain strings that compare easily. The cast is unchecked, so the
// array may hold nothing but FPath objects. The text is converted to UTF-8 in place before its
// narrow characters are read.
std::vector<std::string> pathsOf(const CmArray& paths)
{
    std::vector<std::string> texts;
    for (CmObject* item : paths) {
        String text;
        static_cast<FPath*>(item)->getFullPath(text);
        text.toMultiByte(kCodePageUtf8);
        texts.emplace_back(text.narrowText());
    }
    return texts;
}

// A header child of that class with the file text and condition given.
template<class Element>
void addToHeader(UIDescription& description, const char8* file, const char8* condition)
{
    auto* element = new Element;
    // The name serves as the file text: it is what getIncludes and getTranslationFiles turn into a
    // path. An include with an empty name is therefore passed over.
    element->setName(String(file));
    element->condition.assign(condition);
    description.getRoot()->getHeader()->addChild(element);
}

class DescriptionLoadingTest : public ::testing::Test {
protected:
    // A skin holder made by an earlier test leaves its condition test installed.
    void SetUp() override { UIElement::setConditionTest(nullptr); }
    void TearDown() override { UIElement::setConditionTest(nullptr); }
};

} // namespace

TEST_F(DescriptionLoadingTest, MergeMovesFiveSectionsAndDropsTheRest)
{
    // This side has no header, scheme or definitions, so the merge has to bring those sections in
    // whole, while templates and resources must be combined with existing children.
    OPtr<UIDescription> main = read("<template name=\"c\"/><template name=\"a\"><view name=\"first\"/></template>"
                                    "<resources><bitmap name=\"k\" path=\"k.png\"/></resources>");
    OPtr<UIDescription> included = read("<template name=\"b\"/><template name=\"a\"><view name=\"second\"/></template>"
                                        "<header><info name=\"i\"/></header><scheme><color name=\"x\"/></scheme>"
                                        "<definitions><define name=\"d\"/></definitions>"
                                        "<resources><bitmap name=\"j\" path=\"j.png\"/></resources>"
                                        "<scripts><script name=\"s\">run();</script></scripts>");
    // take() empties the pointer and passes its reference to merge, so from here on only main may
    // be used. The templates c, a and b, a end up as a, a, b, c: merged children are placed by
    // name, not appended.
    main->merge(included.take());
    UIRootElement& root = *main->getRoot();
    EXPECT_EQ(namesIn(root.getTemplates()), (std::vector<std::string> { "a", "a", "b", "c" }));
    // Of equal names the merged one comes after the existing one.
    EXPECT_EQ(namesIn(root.getTemplates()->getChild(1)), (std::vector<std::string> { "second" }));
    EXPECT_EQ(namesIn(root.getResources()), (std::vector<std::string> { "j", "k" }));
    EXPECT_EQ(namesIn(root.getHeader()), (std::vector<std::string> { "i" }));
    EXPECT_EQ(namesIn(root.getSchemeSection()), (std::vector<std::string> { "x" }));
    EXPECT_EQ(namesIn(root.getDefinitions()), (std::vector<std::string> { "d" }));
    // Scripts are the section that does not move. The included description had one script, and the
    // count of 0 shows it was left behind.
    EXPECT_EQ(root.getScripts()->countChildren(), 0);
}

TEST_F(DescriptionLoadingTest, IncludesWithAFileWhoseConditionHolds)
{
    OPtr<UIDescription> description = adoptRef(new UIDescription);
    CmArray paths(0, 10);
    // The array owns the path objects that the description puts in it, so the removeAll calls
    // further down dispose of them and let each round start empty.
    paths.setOwnership(CmContainer::kOwned);
    EXPECT_EQ(description->getIncludes(paths), 0);
    EXPECT_EQ(description->getRoot()->countChildren(), 0) << "no header is created";

    // Five header children cover the cases: three includes with a file, one without, and one
    // translations element that getIncludes has to ignore. Without a condition test that leaves 3
    // paths.
    addToHeader<UIIncludeElement>(*description, "always.xml", "");
    addToHeader<UIIncludeElement>(*description, "", "");
    addToHeader<UIIncludeElement>(*description, "other.xml", "NOT WINDOWS");
    addToHeader<UIIncludeElement>(*description, "win.xml", "WINDOWS");
    addToHeader<UITranslationsElement>(*description, "de.txt", "NOT WINDOWS");
    // No skin holder yet: every condition counts.
    EXPECT_EQ(description->getIncludes(paths), 3);
    EXPECT_EQ(pathsOf(paths), (std::vector<std::string> { "always.xml", "other.xml", "win.xml" }));

    // This compares the whole text and knows no negation: "NOT WINDOWS" fails simply because it
    // differs from "WINDOWS". The test would also refuse an empty text, yet always.xml stays in
    // the result, so an empty condition holds whatever test is installed.
    UIElement::setConditionTest([](const char8* condition) { return String(condition) == "WINDOWS"; });
    paths.removeAll();
    EXPECT_EQ(description->getIncludes(paths), 2);
    EXPECT_EQ(pathsOf(paths), (std::vector<std::string> { "always.xml", "win.xml" }));

    // Translation files do not apply their conditions.
    paths.removeAll();
    // The condition "NOT WINDOWS" fails under the test still installed here, so the one path
    // returned shows that it was not consulted.
    EXPECT_EQ(description->getTranslationFiles(paths), 1);
    EXPECT_EQ(pathsOf(paths), (std::vector<std::string> { "de.txt" }));
}

namespace {

// For tests whose skins refer to real files. They work with the makeFolder, path and write helpers
// of FileSystemFixture.
class DescriptionPresetTest : public FileSystemFixture { };

} // namespace

TEST_F(DescriptionPresetTest, PresetsGoToTheirListOnceHoweverOftenTheSkinLoads)
{
    makeFolder("skin");
    makeFolder("skin/presets");
    {
        // The inner scope ends the writing before the skin is read. closeStream receives the
        // reference through take(), so the smart pointer does not release the stream a second
        // time.
        FNPath file = path("skin/presets/warm.xml", FPath::kFile);
        OPtr<FStream> stream = adoptRef(FNFileSystem::instance().createStream(&file, FFileSystem::kWrite, nullptr));
        ASSERT_TRUE(stream);
        FAttributes tree;
        auto* state = new FAttributes;
        state->setInt64("gain", 9);
        tree.setObject("Preset", state, true);
        // The root name has to be the data text of the preset element followed by "Preset".
        // "ReaderMixPreset" thus fits data "ReaderMix" but not "ReaderOther", although both
        // elements below name this same file.
        ASSERT_TRUE(AttrXmlDocument(stream.get(), true).writeTreeDocument("ReaderMixPreset", tree));
        FNFileSystem::instance().closeStream(stream.take());
    }
    // Warm is the good case, Cold has a data text that does not fit the file's root, and Gone
    // names a file that does not exist. Neither of the last two may disturb the loading of Warm.
    std::string text = "<skin><resources>"
                       "<preset name=\"Warm\" data=\"ReaderMix\" path=\"presets/warm.xml\"/>"
                       "<preset name=\"Cold\" data=\"ReaderOther\" path=\"presets/warm.xml\"/>"
                       "<preset name=\"Gone\" data=\"ReaderMix\" path=\"presets/missing.xml\"/>"
                       "</resources></skin>";
    FNPath folder = path("skin", FPath::kFolder);
    // The source stands for the skin folder, so "presets/warm.xml" is looked up in skin/presets.
    // It is still needed after parsing, because the presets are opened later by loadPresets.
    OPtr<FVFileSystem> source = adoptRef(new FVFileSystem(&folder, true));
    OPtr<FStream> stream = adoptRef(new FMemoryStream(text.data(), int64(text.size())));
    UIDescriptionReader reader(stream.get(), source.get());
    ASSERT_TRUE(reader.parse(nullptr));
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(true));

    // A preset the user may not change is taken out again as well.
    static_cast<UIPresetElement*>(description->getRoot()->getResources()->findChild("Warm", UIPresetElement::kKind))->flags = UIPresetElement::kTemporary;
    // The second call is the point of the test. It has to take out the preset added by the first
    // before adding it again; otherwise the list would hold 2 presets instead of 1.
    description->loadPresets();
    description->loadPresets();
    // The list is found by the data text of the preset element, while the preset in it carries the
    // element's name.
    FPresetList* mix = FPresetPool::instance().getPresetList(u"ReaderMix", 0, nullptr);
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->countPresets(false), 1);
    EXPECT_EQ(std::u16string(mix->getPresetName(0)), u"Warm");
    EXPECT_FALSE(mix->canModifyPreset(0));
    // A file whose root is not named after the data text adds nothing.
    EXPECT_EQ(FPresetPool::instance().getPresetList(u"ReaderOther", 0, nullptr)->countPresets(false), 0);
}

TEST_F(DescriptionPresetTest, TranslationFilesOfTheHeaderLoadOnceTheHeaderIsRead)
{
    makeFolder("skin");
    write("skin/de.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Translation><StringTable>"
        "<String Key=\"ReaderKnob\"><de>Drehregler</de></String></StringTable></Translation>\n");
    // The module's table, or this one while the module has none.
    TranslationTable local;
    // The table is made ready before the parse because the parse itself loads the translation
    // files. No loading method is called afterwards, and the description is not even taken from
    // the reader.
    TranslationTable* table = TranslationTable::instance();
    ASSERT_NE(table, nullptr);
    table->setEnabled(true);
    table->setBuiltInOnly(false);
    table->setLanguageCode("de");
    // The second element names a file that does not exist. The parse must still succeed and the
    // first file's strings must still arrive.
    std::string text = "<skin><header><translations name=\"de.xml\" file=\"de.xml\"/>"
                       "<translations name=\"missing.xml\"/></header></skin>";
    FNPath folder = path("skin", FPath::kFolder);
    OPtr<FVFileSystem> source = adoptRef(new FVFileSystem(&folder, true));
    OPtr<FStream> stream = adoptRef(new FMemoryStream(text.data(), int64(text.size())));
    UIDescriptionReader reader(stream.get(), source.get());
    ASSERT_TRUE(reader.parse(nullptr));
    EXPECT_EQ(std::u16string(TranslationTable::translateText(u"ReaderKnob")), u"Drehregler");
}

TEST_F(DescriptionLoadingTest, StoringASchemeReplacesItsColoursMetricsAndFonts)
{
    ViewTests::SchemeApplication application;
    OPtr<UIDescription> description = read("<scheme><cursor name=\"hand\" path=\"hand.cur\"/>"
                                           "<color name=\"old\"/><size name=\"old\"/></scheme>");
    // A null scheme has to be accepted. The counts below are taken after the real scheme has been
    // stored, so they do not tell what the null call leaves in the section.
    description->storeScheme(nullptr);
    description->storeScheme(application.scheme);
    UIElement* section = description->getRoot()->getSchemeSection();
    auto count = [section](int32 kind) {
        int32 found = 0;
        for (int32 index = 0; index < section->countChildren(); ++index)
            found += section->getChild(index)->getKind() == kind ? 1 : 0;
        return found;
    };
    // The exact counts prove replacement. Had the colour or the size named "old" stayed, its kind
    // would show one more child than the scheme has entries.
    EXPECT_EQ(count(ISchemeElement::kColor), UScheme::kColorCount);
    EXPECT_EQ(count(ISchemeElement::kSize), UScheme::kMetricCount);
    EXPECT_EQ(count(ISchemeElement::kFont), UScheme::kFontCount);
    // Cursors are not part of what a scheme stores, so the one from the skin text has to survive.
    EXPECT_EQ(count(UICursorElement::kKind), 1);
    // What was stored reads back into another scheme.
    OPtr<UScheme> other = adoptRef(new UScheme);
    // The wrapper lets a scheme read from the section's elements. The round trip works only if the
    // names and value texts written by storeScheme are the ones readFromSkin looks for, which the
    // button width samples.
    SkinSchemeElement face(*section);
    other->readFromSkin(face);
    EXPECT_EQ(other->getMetric(UScheme::kButtonWidth), ViewTests::SchemeApplication::kButtonWidth);
}

namespace {

// A cursor file of one 32 x 32 entry with that hot spot.
std::string cursorFile(int32 hotX, int32 hotY)
{
    std::string bytes;
    // Writes the low byte first, so 304 becomes 0x30, 0x01. The value has to fit in 16 bits.
    auto put16 = [&bytes](uint32 value) {
        bytes.push_back(char(value & 0xFF));
        bytes.push_back(char(value >> 8));
    };
    put16(0);
    put16(2);
    put16(1);
    bytes += std::string { 32, 32, 2, 0 };
    put16(uint32(hotX));
    put16(uint32(hotY));
    // The length of everything appended at the end, 48 + 128 + 128 = 304, written as a low and a
    // high half. It has to change together with those runs.
    put16(48 + 256);
    put16(0);
    // The position where that final block starts: three 16-bit values make 6 bytes, and the entry
    // of 4 single bytes and six 16-bit values makes 16, so 22 bytes come before it.
    put16(6 + 16);
    put16(0);
    bytes += std::string(48, '\0') + std::string(128, '\x0F') + std::string(128, '\xF0');
    return bytes;
}

} // namespace

TEST_F(DescriptionPresetTest, CursorsOfTheResourcesWinOverThoseOfTheScheme)
{
    makeFolder("skin");
    write("skin/scheme.cur", cursorFile(1, 1));
    write("skin/resources.cur", cursorFile(5, 7));
    // ReaderHand stands in both sections with different files, which makes the order of precedence
    // visible. ReaderGone covers a file that cannot be found.
    std::string text = "<skin><scheme><cursor name=\"ReaderHand\" path=\"scheme.cur\"/>"
                       "<cursor name=\"ReaderGone\" path=\"missing.cur\"/></scheme>"
                       "<resources><cursor name=\"ReaderHand\" path=\"resources.cur\"/></resources></skin>";
    FNPath folder = path("skin", FPath::kFolder);
    OPtr<FVFileSystem> source = adoptRef(new FVFileSystem(&folder, true));
    OPtr<FStream> stream = adoptRef(new FMemoryStream(text.data(), int64(text.size())));
    UIDescriptionReader reader(stream.get(), source.get());
    ASSERT_TRUE(reader.parse(nullptr));
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(true));
    description->loadCursors();
    UIRootElement& root = *description->getRoot();
    // Fetching by index relies on the scheme section keeping the order of the text: ReaderHand is
    // child 0 and ReaderGone child 1, although by name they would stand the other way round.
    auto* schemeCursor = static_cast<UICursorElement*>(root.getSchemeSection()->getChild(0));
    auto* resourceCursor = static_cast<UICursorElement*>(root.getResources()->getChild(0));
    ASSERT_TRUE(schemeCursor->loadedCursor);
    ASSERT_TRUE(resourceCursor->loadedCursor);
    // Both elements hold a cursor of their own, so precedence concerns just the shared name.
    // Comparing pointers tells which of the two the name leads to.
    EXPECT_EQ(UCursor::getNamedCursor("ReaderHand"), resourceCursor->loadedCursor.get());
    // A missing file leaves the element without a cursor and its name unregistered.
    EXPECT_FALSE(static_cast<UICursorElement*>(root.getSchemeSection()->getChild(1))->loadedCursor);
    EXPECT_EQ(UCursor::getNamedCursor("ReaderGone"), nullptr);
    // Named cursors are kept in static state and not by the description, so the test lets go of
    // them itself.
    UCursor::releaseAll();
}
