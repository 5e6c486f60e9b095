// The help map reader, the online help's topics and documentation, and F1 in a window.
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmHashDictionary.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/CmString.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/help/HelpMapReader.h"
#include "ui/controls/help/IDocumentationCondition.h"
#include "ui/controls/help/UDocumentationEntry.h"
#include "ui/controls/tests/HelpTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <functional>
#include <map>

namespace Quillmark::HelpTests {

namespace {

// What one reading gave, copied into standard containers so that the owning ones can go away.
struct ReadMap {
    bool complete = false;
    std::map<std::string, std::string> entries;
    std::vector<std::string> files;
};

ReadMap readMap(const std::string& text)
{
    std::string bytes = text;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(reinterpret_cast<uint8*>(bytes.data()), int64(bytes.size())));
    CmHashDictionary map(UOnlineHelp::kHelpMapBuckets);
    // Both containers own what the reader puts into them and free it at the end of this function,
    // so the texts are copied out before that.
    map.setOwnership(CmContainer::kOwned);
    CmArray files;
    files.setOwnership(CmContainer::kOwned);
    ReadMap result;
    result.complete = HelpMapReader::read(*stream, map, files);
    for (int32 i = 0; i < files.count(); ++i)
        result.files.push_back(static_cast<CmString*>(files.at(i))->narrowText());
    // The dictionary's order does not matter, since the result is a sorted map.
    for (auto it = map.newIterator(); !it->done();) {
        auto* association = static_cast<CmAssociation*>(it->next());
        result.entries[static_cast<CmString*>(association->key())->narrowText()] = static_cast<CmString*>(association->value())->narrowText();
    }
    return result;
}

} // namespace

TEST(HelpMapReader, ReadsFilesAndTopicsWithTheirFilePrefixes)
{
    // The text mixes all three line endings, has blank lines, puts an entry right behind a file
    // name and ends without a line break. Blanks around keys and topics go, while those inside
    // "channel strip" stay.
    ReadMap map = readMap("  // the product's help\r\n"
                          "<Manual>\r\n"
                          "mixer : mixer.htm#channels\n"
                          "\n\r\r"
                          "<Setup>network:  network.htm  \r"
                          "  channel strip  :  strip page.htm");
    EXPECT_TRUE(map.complete);
    EXPECT_EQ(map.files, (std::vector<std::string> { "Manual", "Setup" }));
    // The number in brackets is the index of the last file named before the entry: Manual is 0,
    // Setup is 1.
    EXPECT_EQ(map.entries, (std::map<std::string, std::string> { { "mixer", "[0]mixer.htm#channels" }, { "network", "[1]network.htm" }, { "channel strip", "[1]strip page.htm" } }));
}

TEST(HelpMapReader, CasesOfLines)
{
    std::string longKey(300, 'k');
    // 150 + 1 + 149 characters make 300, with a blank in the middle that must survive the
    // trimming.
    std::string longTopic = std::string(150, 't') + " " + std::string(149, 'u');
    struct Case {
        const char* name;
        std::string text;
        bool complete;
        std::map<std::string, std::string> entries;
    } cases[] = {
        { "an entry before any file line has no prefix", "first:a.htm\n<Manual>\nsecond:b.htm", true,
            { { "first", "a.htm" }, { "second", "[0]b.htm" } } },
        { "a line without colon and empty keys or topics are dropped", "lonely\n:topic\nkey:\nkey2:   \nok:x", true,
            { { "ok", "x" } } },
        { "a second colon ends the reading", "one:a.htm\ntwo:b:c\nthree:d.htm", false, { { "one", "a.htm" } } },
        { "a comment after blanks, a slash starting a key", "   // note: x\n/path:p.htm", true,
            { { "/path", "p.htm" } } },
        { "keys and topics of 300 characters stay whole", longKey + " : " + longTopic + "\r\n", true,
            { { longKey, longTopic } } },
        { "the first entry of a locator wins", "a:first\na:second", true, { { "a", "first" } } },
    };
    // Dropped lines do not spoil a reading, which still counts as complete. A second colon does:
    // the reader answers false, keeps the entries before that line and reads none after it.
    for (const Case& c : cases) {
        ReadMap map = readMap(c.text);
        EXPECT_EQ(map.complete, c.complete) << c.name;
        EXPECT_EQ(map.entries, c.entries) << c.name;
    }
}

struct OnlineHelp : HelpFixture {
    // Writes the map and answers its path. The folder of the map becomes the help folder, so
    // documents written to Help are found beside it.
    std::string mapFile(const std::string& text) { return write("Help/help map.txt", text); }
    bool load(const std::string& text) { return UOnlineHelp::load(*nativePath(mapFile(text))); }
    // Needs an instance, so a load must have come before.
    static std::vector<std::string> files()
    {
        std::vector<std::string> names;
        for (CmObject* name : UOnlineHelp::instance()->getHelpFiles())
            names.push_back(static_cast<CmString*>(name)->narrowText());
        return names;
    }
};

TEST_F(OnlineHelp, LoadingMakesTheInstanceAndTheUILanguagePicksItsHelpFiles)
{
    EXPECT_FALSE(UOnlineHelp::instance());
    EXPECT_FALSE(UOnlineHelp::load(*nativePath(folder.at("missing/help map.txt"))));
    ASSERT_TRUE(UOnlineHelp::instance()) << "the instance stays without a map";
    EXPECT_FALSE(UOnlineHelp::instance()->getHelpMap());

    write("Help/Manual.chm", "");
    write("Help/Manual_de.chm", "");
    UILanguage german("de");
    EXPECT_TRUE(load("<Manual>\n<Setup>\nmixer:mixer.htm\n"));
    // Manual has a German file next to it and is listed under that name; Setup has none and keeps
    // the name from the map.
    EXPECT_EQ(files(), (std::vector<std::string> { "Manual_de", "Setup" }));
    std::string folderText;
    UOnlineHelp::instance()->getHelpFolder().getNativePath(folderText);
    // Both paths are normalised first, so that doubled separators or dot parts make no difference.
    EXPECT_EQ(std::filesystem::path(folderText).lexically_normal(),
        std::filesystem::path(folder.at("Help")).lexically_normal());
}

TEST_F(OnlineHelp, TopicsOfDocumentsOpenWithTheTopicAsAnchor)
{
    std::string manual = write("Help/Manual.html", "<html/>");
    // The first three entries stand before the file line, so they keep their topics as written and
    // no index is put in front. Only mixer gets "[0]".
    ASSERT_TRUE(load("beyond:[1]strip\n"
                     "blank:[]plain\n"
                     "open:[unclosed\n"
                     "<Manual.html>\n"
                     "mixer:mixer#channels\n"));
    UOnlineHelp& help = *UOnlineHelp::instance();
    struct Case {
        const char8* locator;
        // The map names one file. An index beyond the list, as in "[1]strip", and an empty one
        // both lead to that first file; without a closing bracket the text is all topic. The table
        // of contents and the index open the document itself, as a plain path without an anchor.
        std::string opened;
    } cases[] = {
        { "mixer", "file://" + manual + "#mixer#channels" },
        { "beyond", "file://" + manual + "#strip" },
        { "blank", "file://" + manual + "#plain" },
        { "open", "file://" + manual + "#[unclosed" },
        { "toc", manual },
        { "index", manual },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(help.showHelp(c.locator)) << c.locator;
        EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", c.opened })) << c.locator;
    }
    // An unknown locator fails quietly, with neither an alert nor a launch.
    EXPECT_FALSE(help.showHelp("unknown"));
    EXPECT_TRUE(alerts().empty());
}

TEST_F(OnlineHelp, CompiledHelpIsNotAvailableAndTheLocatorCanBeShownInstead)
{
    write("Help/Manual.chm", "");
    ASSERT_TRUE(load("<Manual>\nmixer:mixer.htm\n"));
    UOnlineHelp& help = *UOnlineHelp::instance();
    // The file exists and the locator is in the map, yet the answer is false, because this kind of
    // help cannot be opened here.
    EXPECT_FALSE(help.showHelp("mixer"));
    EXPECT_FALSE(help.showHelp("toc"));

    // From now on showHelp puts the locator into an alert and counts as successful, without
    // opening the file.
    controller.setModifierState(UKeyCode::kShift | UKeyCode::kAlt | UKeyCode::kCtrl);
    EXPECT_TRUE(help.showHelp("mixer"));
    EXPECT_EQ(alerts(), (std::vector<std::u16string> { u"Help Locator: mixer" }));
    EXPECT_TRUE(opener.nothingLaunched());
}

TEST_F(OnlineHelp, WithoutHelpFilesTheManualIsReportedMissing)
{
    // A map without a file line still loads; the lack of a manual shows up when help is asked for.
    EXPECT_TRUE(load("mixer:mixer.htm\n"));
    EXPECT_FALSE(UOnlineHelp::instance()->showHelp("mixer"));
    EXPECT_EQ(alerts(), (std::vector<std::u16string> { u"Could not find the manual !\n" }));
}

TEST_F(OnlineHelp, F1AsksTheHelpForTheWindowsLocator)
{
    UKeyCode f1(0, UKeyCode::kF1Key, 0);
    UKeyCode locatorKey(0, UKeyCode::kF1Key, UKeyCode::kShift | UKeyCode::kAlt | UKeyCode::kCtrl);
    shown.window->setHelpId("mixer");
    EXPECT_FALSE(shown.window->onKeyDown(f1)) << "no online help yet";

    ASSERT_TRUE(load("<Manual.html>\nmixer:mixer\n"));
    // The help looks at the controller's modifier state and the window at the key's own modifiers,
    // so both are set to the same keys.
    controller.setModifierState(locatorKey.modifiers);
    EXPECT_TRUE(shown.window->onKeyDown(locatorKey));
    EXPECT_EQ(alerts(), (std::vector<std::u16string> { u"Help Locator: mixer" }));
    // The controller still reports all three keys, but this key event carries Shift alone and the
    // window does not take it as a request for help.
    EXPECT_FALSE(shown.window->onKeyDown(UKeyCode(0, UKeyCode::kF1Key, UKeyCode::kShift)));
    shown.window->setHelpId("");
    EXPECT_FALSE(shown.window->onKeyDown(f1)) << "an empty locator asks nothing";
    EXPECT_EQ(alerts().size(), 1U);

    UOnlineHelp::releaseInstance();
    shown.window->setHelpId("mixer");
    // The same key and locator worked before; without an instance the window leaves the key
    // unhandled again.
    EXPECT_FALSE(shown.window->onKeyDown(locatorKey));
}

// Keeps the documents whose condition is "keep".
class KeepCondition : public FObject, public IDocumentationCondition {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers the condition interface itself and leaves all other ids to the base class.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IDocumentationCondition>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Zero keeps the element and any other answer here drops it. Each question is noted as element
    // and condition, so a test can tell which elements were asked about.
    int32 checkCondition(const char8* condition, const char8* elementName, const char8**) override
    {
        seen.emplace_back(std::string(elementName) + ":" + condition);
        return std::string(condition) == "keep" ? 0 : 1;
    }
    std::vector<std::string> seen;
};

TEST_F(OnlineHelp, TheDocumentationMenuListsTheDescribedDocuments)
{
    UILanguage german("de");
    std::string guide = write("docs/guide_de.pdf", "%PDF");
    // Guide has a matching German translation, which replaces both title and file. FAQ has a
    // French one alone and keeps its own. The third document has no title and is left out; its
    // absent file is not the reason, since faq.pdf is not written either and still gets an item.
    std::string description = write("docs/documentation.xml",
        "<documentation>"
        "<doc file='guide.pdf' title='Guide'><translation id='de' file='guide_de.pdf' title='Anleitung'/></doc>"
        "<doc file='faq.pdf' title='FAQ'><translation id='fr' file='faq_fr.pdf' title='Questions'/></doc>"
        "<doc file='missing.pdf' title=''/>"
        "<doc file='kept.pdf' title='Kept' condition='keep'/>"
        "<doc file='other.pdf' title='Other' condition='drop'/>"
        "</documentation>");
    // An empty map counts as loaded; it serves to make the instance.
    ASSERT_TRUE(load(""));
    UOnlineHelp& help = *UOnlineHelp::instance();
    IPtr<KeepCondition> condition = adoptRef(new KeepCondition);
    OPtr<FNPath> path = nativePath(description);
    OPtr<UMenu> menu = help.createDocumentationMenu(path, condition);
    ASSERT_TRUE(menu);
    EXPECT_EQ(textOf(menu->getTitle().wideText()), u"Documentation");
    ASSERT_EQ(menu->countItems(), 3);
    EXPECT_EQ(textOf(menu->getItem(0)->getTitle().wideText()), u"Anleitung");
    EXPECT_EQ(textOf(menu->getItem(1)->getTitle().wideText()), u"FAQ");
    EXPECT_EQ(textOf(menu->getItem(2)->getTitle().wideText()), u"Kept");
    // Documents without a condition are listed without a question.
    EXPECT_EQ(condition->seen, (std::vector<std::string> { "doc:keep", "doc:drop" }));
    EXPECT_FALSE(help.loadDocumentation(path, condition)) << "read once";

    menu->getItem(0)->select();
    // The translated file is opened, not the one named in the doc element.
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", guide }));
}

// The help map and a documentation description larger than the bound are not read, and a
// line names each; grown by white space, both would still read.
TEST_F(OnlineHelp, HelpFilesLargerThanTheBoundAreNotRead)
{
    // As many blanks as the bound allows; the text in front of them pushes each file just over it.
    const std::string spaces(size_t(UOnlineHelp::kMaxHelpFileBytes), ' ');
    // Makes the instance that the documentation case reads through; the map itself is replaced by
    // the large one below.
    ASSERT_TRUE(load(""));
    struct Case {
        const char* name;
        std::string file;
        std::function<bool()> read;
    };
    // Building the table writes both files, while the reading waits for the loop, so each message
    // falls under its own watch.
    const Case cases[] = {
        { "help map", mapFile("mixer:mixer.htm\n" + spaces), [this] { return UOnlineHelp::load(*nativePath(folder.at("Help/help map.txt"))); } },
        { "documentation", write("docs/documentation.xml", "<documentation/>" + spaces),
            [this] {
                return UOnlineHelp::instance()->loadDocumentation(nativePath(folder.at("docs/documentation.xml")), nullptr);
            } },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Set up before the reading, so that the line written during it is caught.
        TestSupport::WatchedDebugOutput watch;
        EXPECT_FALSE(entry.read());
        EXPECT_NE(watch.take().find(entry.file + " is larger than 16777216 bytes: it is not read"), std::string::npos);
    }
}

TEST_F(OnlineHelp, ATranslationOfAnUnknownLanguageCountsAsEnglish)
{
    // The translation's id names no known language and is taken as English, so under an English
    // interface it replaces the title and the file of the document.
    UILanguage english("us");
    write("tutorial_xx.pdf", "%PDF");
    std::string description = write("documentation.xml",
        "<documentation><doc file='tutorial.pdf' title='Tutorial'>"
        "<translation id='xx' file='tutorial_xx.pdf' title='Other'/></doc></documentation>");
    ASSERT_TRUE(load(""));
    ASSERT_TRUE(UOnlineHelp::instance()->loadDocumentation(nativePath(description), nullptr));
    const CmArray& documents = UOnlineHelp::instance()->getDocumentation();
    ASSERT_EQ(documents.count(), 1);
    auto* entry = static_cast<UDocumentationEntry*>(documents.at(0));
    EXPECT_EQ(textOf(entry->getTitle().wideText()), u"Other");
    std::string file;
    entry->getPath()->getNativePath(file);
    // A file name in the description is taken relative to the folder of the description.
    EXPECT_EQ(file, folder.at("tutorial_xx.pdf"));
}

TEST_F(OnlineHelp, ABrokenDescriptionLeavesNoDocuments)
{
    // The first document is complete and the text breaks off in the second. The error discards
    // both, so a half read list never reaches a menu.
    std::string description = write("documentation.xml", "<documentation><doc file='a.pdf' title='A'/><doc");
    ASSERT_TRUE(load(""));
    EXPECT_FALSE(UOnlineHelp::instance()->createDocumentationMenu(nativePath(description), nullptr));
    EXPECT_TRUE(UOnlineHelp::instance()->getDocumentation().isEmpty());
}

TEST_F(OnlineHelp, ManualsAreFoundInTheUILanguageFirst)
{
    UILanguage german("de");
    OPtr<FNPath> documents = nativePath(folder.at("documentation/"), FPath::kFolder);
    std::string plain = write("documentation/Manual.pdf", "%PDF");
    // With true as the last argument the call just asks whether the manual exists; it opens
    // nothing and, as the end of this test shows, raises no alert when there is none.
    EXPECT_TRUE(UOnlineHelp::openDocument(u"Manual", documents, true));
    EXPECT_TRUE(opener.nothingLaunched());
    EXPECT_TRUE(UOnlineHelp::openDocument(u"Manual", documents, false));
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", plain }));
    // The plain manual is still there, so the next launch proves that the German file goes first
    // once it exists.
    std::string translated = write("documentation/Manual_de.pdf", "%PDF");
    EXPECT_TRUE(UOnlineHelp::openDocument(u"Manual", documents, false));
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", translated }));

    EXPECT_FALSE(UOnlineHelp::openDocument(u"Other", documents, true));
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(UOnlineHelp::openDocument(u"Other", documents, false));
    ASSERT_EQ(alerts().size(), 1U);
    // A position of zero means that the alert begins with this text; the name of the file follows
    // somewhere after it.
    EXPECT_EQ(alerts()[0].rfind(u"Could not find the manual !\n", 0), 0U);
    EXPECT_NE(alerts()[0].find(u"Other.pdf"), std::u16string::npos);
}

} // namespace Quillmark::HelpTests
