/*
 * Checks the skin holder: its symbols, conditions and variables, and loading skins from text,
 * folders, archives and module resources. A load that replaces parses the new skin first and swaps
 * the description and resets the scheme after success, so a failed one leaves the old skin in use.
 * The main scheme, the current holder and the preset pool are shared state, so tests set up an
 * application scheme or restore what they changed. Later cases resolve colours, schemes and values
 * by name or controller path.
 */
#include "base/archives/resources/FResourceArchive.h"
#include "base/archives/vfs/FVFileSystem.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/PlatformResource.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslationTable.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/graphics/skin/UNamedColor.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/skins/elements/document/UIInfoElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "platform/tests/support/WatchedDebugOutput.h"
#include "ui/graphics/UBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace Quillmark;

namespace {

// No test hands a listener to a holder: making the object is enough for it to be counted. Reloads
// and skin events are counted apart, so a test can show that one does not trigger the other.
class CountingListener : public USkinReloadListener {
public:
    void onSkinReloaded() override { ++count; }
    void onSkinEvent() override { ++events; }
    int count = 0;
    int events = 0;
};

// The name of the description's template that begins with "V".
std::string versionOf(UIDescription* description)
{
    UIElement* templates = description ? description->getRoot()->getTemplates() : nullptr;
    for (int32 index = 0; templates && index < templates->countChildren(); ++index) {
        std::string name(templates->getChild(index)->getName().narrowText());
        // rfind limited to position 0 is a test for the first character. "Main" is passed over,
        // and the first name in child order that fits is returned.
        if (name.rfind("V", 0) == 0)
            return name;
    }
    return "<none>";
}

std::string skinWithVersion(const std::string& version, const std::string& header = "")
{
    // The version becomes a template name, so "2" gives "V2", which versionOf reads back. The
    // header text goes in unescaped and must be well-formed XML.
    return "<skin><header>" + header + "</header><templates><template name=\"Main\"/><template name=\"V" + version
        + "\"/></templates></skin>";
}

TEST(SkinHolderSymbols, WindowsIsAlwaysDefinedAndSymbolsAreKeptOnce)
{
    UIWizard holder;
    EXPECT_TRUE(holder.isDefined("WINDOWS"));
    // Defining and then undefining would remove an ordinary symbol; this one has to survive both.
    holder.define("WINDOWS");
    holder.undefine("WINDOWS");
    EXPECT_TRUE(holder.isDefined("WINDOWS")) << "never in the list, never removed";
    EXPECT_FALSE(holder.isDefined("windows")) << "symbols compare case-sensitively";

    holder.define("A");
    holder.define("A");
    // One undefine must be enough after two defines.
    holder.undefine("A");
    EXPECT_FALSE(holder.isDefined("A")) << "a second define added no second entry";
    holder.define("B");
    holder.undefineAll();
    EXPECT_FALSE(holder.isDefined("B"));
}

TEST(SkinHolderSymbols, ConditionsReadLeftToRightWithoutPrecedence)
{
    struct Case {
        const char8* condition;
        const char8* defined;
        bool expected;
    };
    // "A OR B AND C" with A defined is read as (A OR B) AND C: true, then false. With AND binding
    // tighter it would be true. Operators without a term, and a NOT with nothing after it, come
    // out false, and so does the empty condition.
    const Case cases[] = {
        { "NOT A", "", true },
        { "NOT A", "A", false },
        { "NOT NOT A", "A", true },
        { "A OR B AND C", "A", false },
        { "A OR B", "B", true },
        { "A AND B", "A", false },
        { "A XOR B", "A B", false },
        { "A XOR B", "B", true },
        { "NOT WINDOWS", "", false },
        { "AND OR XOR", "", false },
        { "NOT", "", false },
        { "", "A", false },
        { "  A\t", "A", true },
        { "not A", "", false },
        { "not A", "A", true }, // "not" is a plain term, replaced by the next
    };
    // A new holder for each row keeps the symbols of one row out of the next.
    for (const Case& test : cases) {
        UIWizard holder;
        std::string defined(test.defined);
        // Splits the symbols at spaces: "A B" defines "A" from 0 to 1, then starts at 2 for "B".
        // An empty text skips the loop and defines nothing. After the last symbol, start lies past
        // the end and the loop stops.
        for (size_t start = 0; start < defined.size();) {
            size_t end = defined.find(' ', start);
            if (end == std::string::npos)
                end = defined.size();
            holder.define(defined.substr(start, end - start).c_str());
            start = end + 1;
        }
        EXPECT_EQ(holder.evaluateCondition(test.condition, nullptr), test.expected)
            << "'" << test.condition << "' with '" << test.defined << "'";
    }
}

TEST(SkinHolderSymbols, AControllerAnswersTheTermsBeforeTheSymbols)
{
    class Answering : public FController {
    public:
        // Answers yes to a single name, so the other terms have to be settled by the holder's own
        // symbols.
        bool checkCondition(const char8* name) override { return std::string(name) == "hasMeter"; }
    };
    OPtr<Answering> controller = adoptRef(new Answering);
    UIWizard holder;
    holder.define("A");
    EXPECT_TRUE(holder.evaluateCondition("hasMeter", controller));
    EXPECT_TRUE(holder.evaluateCondition("A", controller)) << "a symbol counts when the controller says no";
    // NOT applies to the combined answer of controller and symbols, not to the controller's no.
    EXPECT_FALSE(holder.evaluateCondition("NOT A", controller));
    EXPECT_TRUE(holder.evaluateCondition("NOT B", controller)) << "neither defined nor answered true";
    // The term turns into "hasMeter" before the controller is asked, so controllers do not see
    // variables.
    UIWizard::VariableScope meter(&holder, "[what]", u"Meter");
    EXPECT_TRUE(holder.evaluateCondition("has[what]", controller));
}

TEST(SkinHolderSymbols, VariablesAreSubstitutedInOnePassFromTheTop)
{
    UIWizard holder;
    EXPECT_STREQ(holder.substituteVariables("x[i]", false), "x[i]") << "no variables, no change";
    {
        // A variable lasts as long as its scope object. Both places in "ch[i]/[i]" are replaced.
        UIWizard::VariableScope index(&holder, "[i]", u"3");
        EXPECT_STREQ(holder.substituteVariables("ch[i]/[i]", false), "ch3/3");
        {
            // The value contains its own variable name, so searching the inserted text again would
            // not come to an end.
            UIWizard::VariableScope self(&holder, "[n]", u"<[n]>");
            EXPECT_STREQ(holder.substituteVariables("[n]", false), "<[n]>") << "inserted text is not searched again";
        }
        // A scope may be made without a holder; it then adds no variable and has none to take
        // away.
        UIWizard::VariableScope none(nullptr, "[j]", u"1");
        EXPECT_STREQ(holder.substituteVariables("[n][j]", false), "[n][j]") << "popped, and nothing pushed without holder";
        // "ch[i]" becomes "ch3", which is the symbol just defined.
        holder.define("ch3");
        EXPECT_TRUE(holder.evaluateCondition("ch[i]", nullptr)) << "terms are substituted";
    }
    // The block has ended, so the text comes back unchanged.
    EXPECT_STREQ(holder.substituteVariables("[i]", false), "[i]");
}

TEST(SkinHolderText, ATextDescriptionMergesAndCannotReload)
{
    UIWizard holder;
    CountingListener listener;
    holder.loadDescriptionFromText(
        "<skin><templates><template name=\"B\"/></templates><definitions><define name=\"n\"/></definitions></skin>", -1);
    ASSERT_NE(holder.getDescription()->findTemplate("B"), nullptr);

    // The templates stand directly below the root here, without a templates section, and are
    // merged all the same.
    UIElement* added = holder.addDescriptionText("<skin><template name=\"A\"/><template name=\"C\"/></skin>", -1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, holder.getDescription()->findTemplate("A")) << "the first template, now merged";
    EXPECT_NE(holder.getDescription()->findTemplate("C"), nullptr);
    EXPECT_EQ(holder.addDescriptionText("<skin><resources/></skin>", -1), nullptr) << "a text without template adds nothing";

    // A description that came from text has no source to read again.
    EXPECT_FALSE(holder.reloadDescription());
    FMessage reload("ReloadDescription");
    // The message is answered as handled even though the reload fails; the listener's count stays
    // 0.
    EXPECT_EQ(holder.handleMessage(reload), 1);
    EXPECT_EQ(listener.count, 0);
    int32 value = -1;
    // The define came with the first text: neither the merge nor the failed reload has removed it.
    EXPECT_TRUE(holder.getDescription()->findDefine("n", value));
}

// Gives each test a folder for its skin files; load reads the same skin.xml again, so rewriting
// that file between two loads plays an edited skin.
class SkinHolderFolder : public FileSystemFixture {
protected:
    bool load(UIWizard& holder) { return holder.loadFromPath(path("skin/skin.xml")); }
};

TEST_F(SkinHolderFolder, IncludesNestThreeFilesDeepAndNoMore)
{
    makeFolder("skin/parts");
    write("skin/skin.xml", skinWithVersion("1", "<include file=\"parts\\a.xml\"/>"));
    // This file lies in "parts". Without the leading backslash its include would be looked up
    // below that folder, not from the skin's root. The chain of skin.xml, a.xml and b.xml uses up
    // the three levels.
    write("skin/parts/a.xml",
        "<skin><header><include file=\"\\parts\\b.xml\"/></header><templates><template name=\"FromA\"/></templates></skin>");
    write("skin/parts/b.xml", "<skin><templates><template name=\"FromB\"/></templates></skin>");

    UIWizard holder;
    ASSERT_TRUE(load(holder)) << holder.getErrorText().narrowText();
    UIDescription* description = holder.getDescription();
    EXPECT_NE(description->findTemplate("Main"), nullptr);
    EXPECT_NE(description->findTemplate("FromA"), nullptr) << "a folder part is read below the including file";
    EXPECT_NE(description->findTemplate("FromB"), nullptr) << "a leading backslash starts at the root";

    // Now b.xml, the third file, has an include of its own, which is one level too many.
    write("skin/parts/b.xml", "<skin><header><include file=\"c.xml\"/></header></skin>");
    write("skin/c.xml", "<skin/>");
    EXPECT_FALSE(load(holder)) << "a fourth file is too deep";
    EXPECT_EQ(holder.getDescription(), description) << "the old description stays";

    write("skin/parts/b.xml", "<skin><header><include file=\"missing.xml\"/></header></skin>");
    EXPECT_FALSE(load(holder)) << "a missing include fails the read";
}

TEST_F(SkinHolderFolder, ReloadReplacesTellsListenersAndKeepsTheOldOnFailure)
{
    makeFolder("skin");
    write("skin/skin.xml", skinWithVersion("1"));
    // The application supplies the main scheme, which the holder's loads reset and fill, so it is
    // made before the holder.
    ViewTests::SchemeApplication application;
    UIWizard holder;
    CountingListener listener;
    ASSERT_TRUE(load(holder));
    EXPECT_EQ(versionOf(holder.getDescription()), "V1");

    write("skin/skin.xml", skinWithVersion("2"));
    // The message takes the same road as a direct reloadDescription.
    FMessage reload("ReloadDescription");
    EXPECT_EQ(holder.handleMessage(reload), 1);
    // The count is 1 after one load and one reload, so the first load did not tell the listeners.
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(versionOf(holder.getDescription()), "V2");

    // The colour set by hand belongs to no skin. It serves as a marker: it is gone as soon as the
    // scheme has been reset.
    application.scheme->setNamedColor("accent", UColor(1, 2, 3, 255), 0);
    // The open tags make the XML end too early, so the read fails.
    write("skin/skin.xml", "<skin><templates><template name=\"V3\">");
    EXPECT_FALSE(holder.reloadDescription());
    EXPECT_FALSE(holder.getErrorText().isEmpty());
    // The context gives the place of the fault and starts with its line.
    EXPECT_EQ(std::string(holder.getErrorContext().narrowText()).rfind("Line ", 0), 0u);
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(versionOf(holder.getDescription()), "V2") << "the old description stays";
    UColor kept;
    EXPECT_TRUE(application.scheme->findNamedColor("accent", kept)) << "the scheme is not reset by a failed read";

    write("skin/skin.xml", skinWithVersion("4"));
    EXPECT_TRUE(holder.reloadDescription());
    EXPECT_FALSE(application.scheme->findNamedColor("accent", kept)) << "a successful reload resets it";
    // The failed reload in between was not announced, so the count goes from 1 to 2.
    EXPECT_EQ(listener.count, 2);
}

TEST_F(SkinHolderFolder, ReloadLeavesTheDefaultSchemeWithTheColoursOfTheSkinInUse)
{
    // A scheme colour of a name outside the colour keys becomes a named colour of the scheme.
    auto skin = [](const char8* colour, const char8* rest) {
        // The rest either closes the skin or leaves a template open, which makes the read fail
        // after the scheme section.
        return std::string("<skin><scheme><color name=\"") + colour + "\"/></scheme>" + rest;
    };
    auto has = [](UScheme& scheme, const char8* name) {
        UColor color;
        return scheme.findNamedColor(name, color);
    };
    makeFolder("skin");
    write("skin/skin.xml", skin("first", "</skin>"));
    ViewTests::SchemeApplication application;
    UIWizard holder;
    ASSERT_TRUE(load(holder));
    EXPECT_TRUE(has(*application.scheme, "first"));

    write("skin/skin.xml", skin("second", "</skin>"));
    ASSERT_TRUE(holder.reloadDescription());
    // The reset has to come before the new skin's scheme is applied: the other way round "second"
    // would be wiped too.
    EXPECT_FALSE(has(*application.scheme, "first")) << "reset after the read";
    EXPECT_TRUE(has(*application.scheme, "second")) << "and the new skin's scheme taken again";

    // The scheme section is read before the fault, so the reader has already used it.
    write("skin/skin.xml", skin("third", "<templates><template name=\"X\">"));
    EXPECT_FALSE(holder.reloadDescription());
    EXPECT_TRUE(has(*application.scheme, "second")) << "the old skin's colours stay";
}

TEST_F(SkinHolderFolder, ANamedColourFollowsTheColoursOfEachReloadedSkin)
{
    // Both colours are made before any skin and are not touched again, so each later change comes
    // from the holder's loads.
    UNamedColor gadget("gadget", kWhite);
    UNamedColor literal("#FF0000", kBlue);
    EXPECT_EQ(gadget.getArgb(), 0xFFFFFFFFu) << "the default before any skin";
    EXPECT_EQ(literal.getArgb(), 0xFFFF0000u) << "a name that reads as a colour is that colour";
    // The class answers with its base's name, so code that compares class names treats it as an
    // ordinary colour.
    EXPECT_STREQ(gadget.getClassName(), "UColor");

    makeFolder("skin");
    write("skin/skin.xml", "<skin><scheme><color name=\"gadget\" value=\"#102030\"/></scheme></skin>");
    ViewTests::SchemeApplication application;
    UIWizard holder;
    ASSERT_TRUE(load(holder));
    ASSERT_TRUE(holder.reloadDescription());
    EXPECT_EQ(gadget.getArgb(), 0xFF102030u);

    write("skin/skin.xml", "<skin><scheme><color name=\"other\" value=\"#405060\"/></scheme></skin>");
    ASSERT_TRUE(holder.reloadDescription());
    // The new skin does not name "gadget", so the white given at construction counts again instead
    // of the last skin's value.
    EXPECT_EQ(gadget.getArgb(), 0xFFFFFFFFu) << "back to the default once the skin drops it";
    EXPECT_EQ(literal.getArgb(), 0xFFFF0000u);
    // The black default is not used, because the loaded skin already has "other".
    UNamedColor other("other", kBlack);
    EXPECT_EQ(other.getArgb(), 0xFF405060u) << "one made while a skin is loaded takes its colour at once";
}

TEST_F(SkinHolderFolder, AFailedReplacingLoadKeepsTheDescriptionAndTheScheme)
{
    makeFolder("skin");
    write("skin/skin.xml", skinWithVersion("1"));
    ViewTests::SchemeApplication application;
    UIWizard holder;
    ASSERT_TRUE(load(holder));
    // The address is kept so that the check below can tell the same description from an equal new
    // one.
    UIDescription* description = holder.getDescription();
    application.scheme->setNamedColor("accent", UColor(1, 2, 3, 255), 0);
    UColor kept;

    write("skin/skin.xml", "<skin><templates><template name=\"V2\">");
    // Loading by path must keep the same order as a reload: read first, then reset and replace.
    EXPECT_FALSE(load(holder));
    EXPECT_EQ(holder.getDescription(), description);
    EXPECT_TRUE(application.scheme->findNamedColor("accent", kept)) << "not reset before the read succeeded";

    write("skin/skin.xml", skinWithVersion("3"));
    ASSERT_TRUE(load(holder));
    EXPECT_FALSE(application.scheme->findNamedColor("accent", kept)) << "reset once it did";
}

TEST_F(SkinHolderFolder, PresetsAreAddedOncePerCurrentDescription)
{
    // Builds the preset file's content: an attribute tree with a "Preset" object that holds the
    // gain.
    OPtr<FAttributes> preset = adoptRef(new FAttributes);
    preset->setCString("gain", "-6");
    FAttributes tree;
    tree.setObject("Preset", preset, false);
    OPtr<FMemoryStream> text = adoptRef(new FMemoryStream);
    {
        // The document has a block of its own and is gone before the stream's bytes are read.
        AttrXmlDocument document(text, true);
        ASSERT_TRUE(document.writeTreeDocument("GainPreset", tree));
    }
    makeFolder("skin/presets");
    // The text is taken by size, because the stream's data need not end with a zero.
    write("skin/presets/warm.xml", std::string(reinterpret_cast<const char*>(text->getData()), static_cast<size_t>(text->getSize())));
    FNPath folder = path("skin", FPath::kFolder);
    OPtr<FVFileSystem> source = adoptRef(new FVFileSystem(&folder, true));

    // Each call makes a separate description with an equal preset element, so two skins can offer
    // the same preset. The element's data, "Gain", names the preset list it goes to, and its path
    // starts at the root of the source.
    auto makeSkin = [&] {
        OPtr<UIDescription> description = adoptRef(new UIDescription);
        description->setSource(source, nullptr);
        auto* element = new UIPresetElement;
        element->setName("Warm");
        element->setData("Gain");
        element->setPath(String("\\presets\\warm.xml"));
        description->getRoot()->getResources()->addChild(element);
        return description;
    };
    FPresetList* list = FPresetPool::instance().getPresetList(u"Gain", 0, nullptr);
    ASSERT_NE(list, nullptr);
    // The list belongs to the process-wide pool and may already have entries, so the checks count
    // from here.
    int32 before = list->countPresets(false);

    UIWizard holder;
    OPtr<UIDescription> first = makeSkin();
    holder.setDescription(first);
    ASSERT_EQ(list->countPresets(false), before + 1);
    // Indices start at 0, so the old count is the index of the preset just added.
    EXPECT_TRUE(list->canModifyPreset(before)) << "not temporary: a lasting preset";
    // Setting the same description again must not add its preset a second time.
    holder.setDescription(first);
    EXPECT_EQ(list->countPresets(false), before + 1) << "made current again";
    OPtr<UIDescription> second = makeSkin();
    holder.setDescription(second);
    // One preset goes with the first skin and one comes with the second, so the sum is unchanged.
    EXPECT_EQ(list->countPresets(false), before + 1) << "the replaced skin's presets go";
    // Takes the second skin's preset out as well, so the shared pool is left as it was found.
    second->removePresets();
    EXPECT_EQ(list->countPresets(false), before);
}

TEST_F(SkinHolderFolder, AnArchiveSkinLoadsWithItsIncludesAndReloads)
{
    makeFolder("packed/parts");
    write("packed/skin.xml", skinWithVersion("1", "<include file=\"parts\\a.xml\"/>"));
    write("packed/parts/a.xml", "<skin><templates><template name=\"FromA\"/></templates></skin>");
    FNPath folder = path("packed", FPath::kFolder);
    FNPath file = path("skin.qrf");
    {
        // The archive is closed and released before the holder opens the same file.
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
        // Recursive adding is needed for the "parts" folder; without a.xml the include would fail
        // the load.
        ASSERT_TRUE(archive->addFolder(
            &folder, FResourceArchive::kRecursive | FResourceArchive::kCompress, nullptr, nullptr, nullptr));
        archive->close();
    }
    UIWizard holder;
    CountingListener listener;
    ASSERT_TRUE(holder.loadFromPath(file)) << holder.getErrorText().narrowText();
    EXPECT_EQ(versionOf(holder.getDescription()), "V1");
    EXPECT_NE(holder.getDescription()->findTemplate("FromA"), nullptr);
    // An archive can be read again, unlike a text description, and the reload also brings the
    // include back.
    EXPECT_TRUE(holder.reloadDescription());
    EXPECT_EQ(listener.count, 1);
    EXPECT_NE(holder.getDescription()->findTemplate("FromA"), nullptr);
}

// A skin file, an include and a picture, each larger than its kind's bound, are not read: a
// line names each; the skin file and the include fail the load, the picture is left out.
TEST_F(SkinHolderFolder, FilesPastTheBoundOfTheirKindAreNotRead)
{
    ViewTests::SchemeApplication application;
    makeFolder("skin");
    // One skin uses all three files, so any of them can be made too large in turn.
    const std::string skin = "<skin><header><include file=\"parts.xml\"/></header><resources>"
                             "<bitmap name=\"knob\" path=\"knob.png\"/></resources><templates>"
                             "<template name=\"Main\"/></templates></skin>";
    // The spaces alone fill the bound; the XML they are added to takes the file past it.
    const std::string spaces(size_t(UIDescription::kMaxTextFileBytes), ' ');
    struct Case {
        // "loads" tells whether the skin is still expected to load when this file is too large.
        const char* file;
        int64 bound;
        bool loads;
    };
    const Case cases[] = {
        { "skin/skin.xml", UIDescription::kMaxTextFileBytes, false },
        { "skin/parts.xml", UIDescription::kMaxTextFileBytes, false },
        { "skin/knob.png", UBitmap::kMaxFileBytes, true },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.file);
        // The files are written anew in each round, since the round before left one of them too
        // large.
        write("skin/skin.xml", skin);
        write("skin/parts.xml", "<skin/>");
        std::filesystem::copy_file(QM_FIXTURE_DIR "/resources/images/knob.png", native("skin/knob.png"),
            std::filesystem::copy_options::overwrite_existing);
        // The skin must load whole before one file grows, which shows that a later failure comes
        // from the size.
        UIWizard whole;
        ASSERT_TRUE(load(whole)) << whole.getErrorText().narrowText();
        ASSERT_NE(whole.getDescription()->getBitmap("knob"), nullptr);

        // Text files grow by white space, which is still good XML; a picture by zeros after its end.
        if (std::string(entry.file).ends_with(".xml"))
            write(entry.file, (std::string(entry.file) == "skin/skin.xml" ? skin : "<skin/>") + spaces);
        else
            std::filesystem::resize_file(native(entry.file), uintmax_t(entry.bound) + 1);
        // Watching starts after the good load, so the captured text belongs to the second holder.
        TestSupport::WatchedDebugOutput watch;
        UIWizard holder;
        EXPECT_EQ(load(holder), entry.loads) << holder.getErrorText().narrowText();
        if (entry.loads) {
            // The load succeeds, but the bitmap that was found a moment ago is missing.
            EXPECT_EQ(holder.getDescription()->getBitmap("knob"), nullptr);
        }
        const std::string said = watch.take();
        // The line must name the full path of the file and the bound that it passed.
        EXPECT_NE(said.find(native(entry.file) + " is larger than " + std::to_string(entry.bound) + " bytes: it is not read"),
            std::string::npos)
            << said;
    }
}

TEST_F(SkinHolderFolder, PathsThatAreNoSkinFail)
{
    UIWizard holder;
    EXPECT_FALSE(holder.loadFromPath(path("nowhere/skin.xml")));
    // A result of 0 means that the text begins with these words; the position matters, not just
    // the presence.
    EXPECT_EQ(std::string(holder.getErrorText().narrowText()).find("Skin file \n\n'"), 0u);

    write("notes.txt", "text");
    // A new holder is used, because the first one already carries an error text.
    UIWizard other;
    EXPECT_FALSE(other.loadFromPath(path("notes.txt")));
    EXPECT_TRUE(other.getErrorText().isEmpty()) << "neither XML nor archive leaves the text alone";
}

TEST(SkinHolderModule, TheModulesArchiveReplacesAndItsTextMerges)
{
    ViewTests::SchemeApplication application;
    UIWizard holder;
    PlatformResource archive(PlatformResource::kRawData, u"Skin.qrf");
    // Loading from an archive replaces the holder's description, so the pointer is fetched after
    // it.
    ASSERT_TRUE(holder.loadFromArchive(archive)) << holder.getErrorText().narrowText();
    UIDescription* description = holder.getDescription();
    EXPECT_NE(description->findTemplate("Main"), nullptr);
    int32 width = 0;
    EXPECT_TRUE(description->findDefine("width", width));
    EXPECT_EQ(width, 20);
    UColor back;
    EXPECT_TRUE(description->findColor("back", back));

    PlatformResource missing(PlatformResource::kRawData, u"Missing.qrf");
    EXPECT_FALSE(holder.loadFromArchive(missing));
    // A missing archive leaves the very same description in place.
    EXPECT_EQ(holder.getDescription(), description);

    PlatformResource text(PlatformResource::kRawData, u"Skin.xml");
    UIElement* templates = description->getRoot()->getTemplates();
    // The text brings as many templates as the description already has. Merging appends them
    // without dropping equal names, so the count doubles.
    int32 count = templates->countChildren();
    ASSERT_TRUE(holder.loadFromResource(text, true));
    EXPECT_EQ(holder.getDescription(), description) << "merged into the description";
    EXPECT_EQ(templates->countChildren(), 2 * count);

    UIWizard other;
    // With false the text becomes the holder's description instead of being merged into one.
    ASSERT_TRUE(other.loadFromResource(text, false)) << other.getErrorText().narrowText();
    EXPECT_NE(other.getDescription()->findTemplate("Editor"), nullptr);
    EXPECT_FALSE(other.reloadDescription()) << "a plain resource has no source to read again";
}

TEST(SkinHolderSchemes, SchemesAndColoursByName)
{
    ViewTests::SchemeApplication application;
    OPtr<UScheme> dialog = adoptRef(new UScheme);
    // The dialog scheme is set for the whole application, so it is taken back below before the
    // local reference goes.
    UApplicationSchemes::setDialogScheme(dialog);
    UIWizard holder;
    EXPECT_EQ(holder.getScheme("main"), application.scheme.get());
    EXPECT_EQ(holder.getScheme("dialog"), dialog.get());
    EXPECT_EQ(holder.getScheme(""), nullptr);
    EXPECT_EQ(holder.getScheme("other"), nullptr);
    UApplicationSchemes::setDialogScheme(nullptr);

    application.scheme->setNamedColor("accent", UColor(1, 2, 3, 255), 0);
    UColor color;
    UColor literal;
    // The literal is parsed separately to have a value to compare with.
    ASSERT_TRUE(UColor::parse("#102030", literal));
    EXPECT_TRUE(holder.resolveColor("#102030", color));
    EXPECT_EQ(color, literal);
    EXPECT_TRUE(holder.resolveColor("accent", color));
    EXPECT_EQ(color, UColor(1, 2, 3, 255));
    // Besides literals and named colours, the fixed colour keys resolve by name, here the key at
    // index 0.
    const char8* key = UScheme::colorKeyName(0);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(holder.resolveColor(key, color));
    EXPECT_EQ(color, application.scheme->getColor(0));
    // An unknown and a null name both give false, so callers must check the result before they use
    // the colour.
    EXPECT_FALSE(holder.resolveColor("nothing", color));
    EXPECT_FALSE(holder.resolveColor(nullptr, color));
}

// A controller with sub-controllers, objects and conditions by name.
class PathController : public FController {
public:
    IController* getSubController(const char8* name) override
    {
        auto found = children.find(name);
        // The pointer is borrowed: the map keeps the reference, so the caller must not release it.
        return found == children.end() ? nullptr : found->second.get();
    }
    bool checkCondition(const char8* name) override { return conditions.count(name) > 0; }

    std::map<std::string, OPtr<PathController>> children;
    std::set<std::string> conditions;
};

TEST(SkinHolderValues, ObjectPathsWalkTheSubControllers)
{
    OPtr<PathController> top = adoptRef(new PathController);
    OPtr<PathController> mixer = adoptRef(new PathController);
    OPtr<PathController> channel = adoptRef(new PathController);
    // The tree is top, then "mixer", then "ch3". The objects and conditions sit at both ends, so a
    // lookup that stops too early or too late finds the wrong thing.
    top->children["mixer"] = mixer;
    mixer->children["ch3"] = channel;
    OPtr<FAttributes> gain = adoptRef(new FAttributes);
    OPtr<FAttributes> level = adoptRef(new FAttributes);
    channel->setObject("gain", gain, true);
    top->setObject("level", level, true);
    channel->conditions.insert("muted");
    top->conditions.insert("stereo");

    UIWizard holder;
    struct Case {
        const char8* path;
        CmObject* object;
        bool condition;
    };
    // Steps are trimmed of spaces. An unknown controller, an empty last step and an empty first
    // step each end in nothing. The bare "level" is no path for resolveObjectPath although the top
    // controller has such an object, while the bare "stereo" does work as a condition.
    const Case cases[] = {
        { "mixer/ch3/gain", gain, false },
        { " mixer / ch3 / gain ", gain, false },
        { "mixer/ch3/muted", nullptr, true },
        { "mixer/ch4/gain", nullptr, false },
        { "mixer/ch3/", nullptr, false },
        { "/level", nullptr, false },
        { "level", nullptr, false },
        { "stereo", nullptr, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holder.resolveObjectPath(c.path, top), c.object) << c.path;
        EXPECT_EQ(holder.checkConditionPath(c.path, top), c.condition) << c.path;
    }
    // Without a controller there is nowhere to start, and both forms give their empty answer.
    EXPECT_EQ(holder.resolveObjectPath("mixer/ch3/gain", nullptr), nullptr);
    EXPECT_FALSE(holder.checkConditionPath("stereo", nullptr));
    EXPECT_TRUE(holder.evaluateCondition("mixer/ch3/muted AND stereo", top));

    // Values: substituted, then a path, else the controller's object; a reference for the caller.
    UIWizard::VariableScope index(&holder, "[i]", u"3");
    // "ch[i]" becomes "ch3" before the path is split, so variables can choose a sub-controller.
    OPtr<CmObject> value = holder.resolveValue("mixer/ch[i]/gain", top);
    EXPECT_EQ(value.get(), gain.get());
    // The bare name works here because resolveValue falls back on the controller's own objects
    // when the text is no path.
    EXPECT_EQ(holder.resolveValue("level", top).get(), level.get());
    EXPECT_EQ(holder.resolveValue("level", nullptr), nullptr);
    EXPECT_EQ(holder.resolveValue("", top), nullptr);
    EXPECT_EQ(holder.resolveValue("mixer/level", top), nullptr) << "a path is not asked of the controller itself";

    OPtr<FAttributes> solo = adoptRef(new FAttributes);
    channel->setObject("solo", solo, true);
    // The channel now holds the sole remaining reference, apart from the one resolveValue returns
    // next.
    solo = nullptr;
    OPtr<CmObject> kept = holder.resolveValue("mixer/ch3/solo", top);
    ASSERT_NE(kept, nullptr);
    channel->setObject("solo", nullptr, true);
    // The caller's reference keeps the value alive once the controller lets it go.
    EXPECT_TRUE(static_cast<FAttributes*>(kept.get())->setCString("x", "1"));
}

TEST(SkinHolderSchemes, AdjustingASchemeColourStoresItInSchemeAndDescription)
{
    ViewTests::SchemeApplication application;
    UIWizard holder;
    UColor grey(0x8000, 0x8000, 0x8000, 0xFFFF);
    application.scheme->setNamedColor("panel", grey, 0);
    UColor expected(grey);
    // The expected colour comes from the same scaling function, so the test is about where the
    // result is stored, not about the arithmetic.
    expected.scaleLightness(1.5f);

    // Passing null for the scheme selects the application's main scheme.
    UColor adjusted = holder.adjustSchemeColor("panel", 1.5f, nullptr);
    EXPECT_EQ(adjusted, expected);
    UColor stored;
    EXPECT_TRUE(application.scheme->findNamedColor("panel", stored));
    EXPECT_EQ(stored, expected);
    EXPECT_TRUE(holder.getDescription()->findColor("panel", stored)) << "the colour element is made";
    EXPECT_EQ(stored, expected);

    OPtr<UScheme> other = adoptRef(new UScheme);
    // The scheme given decides: "other" has no "panel", so the default colour comes back even
    // though the main scheme has one.
    UColor unchanged = holder.adjustSchemeColor("panel", 0.5f, other);
    EXPECT_EQ(unchanged, UColor());
    EXPECT_FALSE(other->findNamedColor("panel", stored)) << "a scheme without the colour stores nothing";
}

TEST(SkinHolderText, ScriptsAreNotCompiledWithoutAScriptEngine)
{
    UIWizard holder;
    CountingListener listener;
    holder.loadDescriptionFromText("<skin><scripts><script name=\"onLoad\">run()</script></scripts></skin>", -1);
    UIDescription* description = holder.getDescription();
    ASSERT_NE(description->findScript("onLoad"), nullptr);
    // The script element is there, but asking for the compiled script gives null, just as for an
    // unknown name. Callers therefore have to expect null for a script that the skin does contain.
    EXPECT_EQ(description->getScript("onLoad"), nullptr);
    EXPECT_EQ(description->getScript("other"), nullptr);
    // The event reaches onSkinEvent and leaves the reload count alone.
    holder.broadcastSkinEvent();
    EXPECT_EQ(listener.events, 1);
    EXPECT_EQ(listener.count, 0);
}

TEST(SkinHolderInstance, TheFirstHolderIsCurrentAndDecidesVariants)
{
    UIWizard first;
    // This holds as long as no holder from elsewhere is still alive.
    ASSERT_EQ(UIWizard::current(), &first);
    {
        // A second holder neither takes over while it lives nor disturbs the first when it goes,
        // as the conditions below still use the first one's symbols.
        UIWizard second;
        EXPECT_EQ(UIWizard::current(), &first);
    }
    first.define("TOUCH");
    // The static call is given no holder; it reads the symbols of the current one.
    EXPECT_TRUE(UIElement::conditionHolds("TOUCH AND WINDOWS"));
    EXPECT_FALSE(UIElement::conditionHolds("NOT TOUCH"));
}

TEST(SkinHolderInstance, ADoubleByteInterfaceLanguageDefinesLanguageAsia)
{
    UIWizard holder;
    ASSERT_EQ(UIWizard::current(), &holder);
    // The language index is shared by the process, so it is saved here and restored at the end.
    int32 languageBefore = FLanguage::uiLanguageIndex();
    // The text begins with the UTF-8 byte order mark and offers one single-byte and one
    // double-byte language.
    const char8 file[] = "\xEF\xBB\xBF<T><LanguageTable><language key=\"de\">Deutsch</language>"
                         "<language key=\"ko\">Hangugeo</language></LanguageTable></T>";
    TranslationTable table;
    table.setLanguageCode("de");
    // The size leaves out the zero that ends the literal, which is not part of the document.
    ASSERT_TRUE(table.loadMemory(file, static_cast<int32>(sizeof file - 1), true));
    // Choosing the language is what updates the holder's symbols: German leaves "Language:Asia"
    // undefined, Korean defines it.
    table.chooseLanguage();
    EXPECT_FALSE(holder.isDefined("Language:Asia"));
    table.setLanguageCode("ko");
    table.chooseLanguage();
    EXPECT_TRUE(holder.isDefined("Language:Asia"));
    FLanguage::setUILanguageIndex(languageBefore);
}

} // namespace
