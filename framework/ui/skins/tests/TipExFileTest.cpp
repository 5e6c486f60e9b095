/*
 * Loads tip files from a temporary help folder and checks the resulting item table, the link base
 * and which links may be opened. A load takes the folder of the current UI language, or "us" if
 * that is missing, and parses its tipex.xml into the handler's table. Links are later resolved
 * against the folder that was read, so a test has to load before it opens one. The UI language and
 * the alert handler belong to the whole process; the fixture saves both and restores them. Alerts
 * go into a global list, which each test starts empty.
 */
#include "base/core/runtime/Alert.h"
#include "base/objects/text/FLanguage.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WatchedDebugOutput.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/controls/tests/HelpTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Global because the alert handler is a plain function that receives the text and no context.
std::vector<std::u16string> g_tipAlerts;

void recordTipAlert(const char16* text)
{
    // A null text is recorded as an empty string, so the alert still counts.
    g_tipAlerts.push_back(text ? text : u"");
}

// A handler of its own (not the process-wide one), a help folder with language folders,
// the UI language chosen by the case and the alerts recorded.
struct TipFileFixture : ::testing::Test {
    TipFileFixture()
        : savedLanguage(FLanguage::uiLanguageIndex())
        , savedAlert(setAlertHandler(recordTipAlert))
    {
        g_tipAlerts.clear();
    }
    ~TipFileFixture() override
    {
        FLanguage::setUILanguageIndex(savedLanguage);
        setAlertHandler(savedAlert);
    }

    // Creates the parent folders first, so "us/tipex.xml" also makes "us". The temporary stream
    // closes at the end of its statement, so the file is complete on return, and a second write
    // replaces the content.
    void write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.at(relative)).parent_path());
        std::ofstream(folder.at(relative)) << text;
    }
    bool load() { return handler->loadTipEx(String(folder.path().c_str())); }
    UTipExItem* item(const char8* id)
    {
        // The table is searched with an item as the key, so a throwaway one carries the ID. The
        // result is null when nothing matches and belongs to the table: fetch it again after
        // another load, which replaces the items.
        UTipExItem probe(id);
        return static_cast<UTipExItem*>(handler->getTable().find(&probe));
    }
    std::string linkBaseOf(const std::string& language)
    {
        // The closing slash lets a link be appended as it stands.
        return "file://" + folder.at(language) + "/";
    }

    TestSupport::TemporaryFolder folder;
    OPtr<UToolTipHandler> handler = adoptRef(new UToolTipHandler);
    int32 savedLanguage;
    AlertHandler savedAlert;
};

// Seven top-level entries give five items: the tip without an ID and the link holding only blanks
// add none. The others cover trimming, entities, nested markup, an empty link and the spelling of
// the style words.
constexpr const char* kTipFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<tipex>
  <tip ID="Mixer/Gain">
    <title>  Gain  </title>
    <brief>Input gain of the channel, in dB.</brief>
    <link>ctrl.htm#gain</link>
    <dynamic style="bold|keyCode"/>
  </tip>
  <tip ID="Mixer/Pan"><title>Pan &amp; Balance</title><dynamic/><link></link></tip>
  <tip ID="Mixer/Mute"><title>Mute</title><dynamic style="keycode"/></tip>
  <tip><title>Dropped</title><link ID="Inside/Dropped">x.htm</link></tip>
  <link ID="Only/Link">only.htm</link>
  <link ID="Only/Empty">  </link>
  <tip ID="Caf&#233;"><title>Caf&#233; <b>bold</b> end</title></tip>
</tipex>
)";

using TipExFile = TipFileFixture;

TEST_F(TipExFile, ReadsTipsLinksAndFlagsInFileOrder)
{
    FLanguage::setUILanguageIndex(0);
    write("us/tipex.xml", kTipFile);
    // The check that the sample is well-formed XML runs only where xmllint is installed; elsewhere
    // the test goes on without it.
    if (std::system("command -v xmllint > /dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + folder.at("us/tipex.xml") + "'").c_str()), 0);
    }
    ASSERT_TRUE(load());
    EXPECT_EQ(handler->getTable().count(), 5);
    EXPECT_EQ(std::string(handler->getLinkBase().narrowText()), linkBaseOf("us"));

    UTipExItem* gain = item("Mixer/Gain");
    ASSERT_TRUE(gain);
    // The blanks around the title in the file are trimmed.
    EXPECT_EQ(std::u16string(gain->getTitle().wideText()), u"Gain");
    EXPECT_EQ(std::u16string(gain->getBrief().wideText()), u"Input gain of the channel, in dB.");
    EXPECT_EQ(std::u16string(gain->getLink().wideText()), u"ctrl.htm#gain");
    // The style is a list split at the bar. Of "bold|keyCode" only keyCode sets a flag, and bold
    // adds nothing.
    EXPECT_EQ(gain->getFlags(), UTipExItem::kKeyText);

    UTipExItem* pan = item("Mixer/Pan");
    ASSERT_TRUE(pan);
    EXPECT_EQ(std::u16string(pan->getTitle().wideText()), u"Pan & Balance");
    EXPECT_TRUE(pan->getLink().isEmpty());
    EXPECT_EQ(pan->getFlags(), 0) << "dynamic without a style";
    EXPECT_EQ(item("Mixer/Mute")->getFlags(), 0) << "the style word is case-sensitive";

    EXPECT_FALSE(item("Inside/Dropped")) << "the children of a tip without an ID are dropped";
    UTipExItem* only = item("Only/Link");
    ASSERT_TRUE(only);
    EXPECT_EQ(only->getFlags(), UTipExItem::kLinkOnly);
    EXPECT_EQ(std::u16string(only->getLink().wideText()), u"only.htm");
    EXPECT_FALSE(item("Only/Empty")) << "a link-only item with an empty text adds nothing";

    // These two bytes are the UTF-8 form of U+00E9, the character the file writes as &#233;. In
    // the title, the text inside the nested element is joined to the text around it.
    UTipExItem* cafe = item("Caf\xC3\xA9");
    ASSERT_TRUE(cafe);
    EXPECT_EQ(std::u16string(cafe->getTitle().wideText()), u"Caf\u00E9 bold end");
    EXPECT_TRUE(g_tipAlerts.empty());
}

// A tip file larger than the bound is not read, and a line names it; grown by white space,
// it would still read.
TEST_F(TipExFile, ATipFileLargerThanTheBoundIsNotRead)
{
    FLanguage::setUILanguageIndex(0);
    // The padding alone is as long as the bound, so the file exceeds it by the length of the
    // sample. White space after the root element is valid XML, so only the size can be the reason
    // for refusing it.
    write("us/tipex.xml", std::string(kTipFile) + std::string(size_t(UToolTipHandler::kMaxTipFileBytes), ' '));
    // The watch has to exist before the load, or the line naming the file would be missed.
    TestSupport::WatchedDebugOutput watch;
    EXPECT_FALSE(load());
    EXPECT_NE(watch.take().find(folder.at("us/tipex.xml") + " is larger than 16777216 bytes: it is not read"),
        std::string::npos);
    EXPECT_EQ(item("Mixer/Gain"), nullptr);
}

TEST_F(TipExFile, ATipInsideATipFailsTheWholeFileWithAnAlert)
{
    FLanguage::setUILanguageIndex(0);
    // Tip A is complete before the nested tip is met, yet the table must end up empty: a file
    // counts as a whole or not at all.
    write("us/tipex.xml", "<tipex><tip ID=\"A\"><title>A</title></tip>\n"
                          "<tip ID=\"B\"><tip ID=\"C\"/></tip></tipex>");
    if (std::system("command -v xmllint > /dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + folder.at("us/tipex.xml") + "'").c_str()), 0)
            << "well-formed XML: the tip rule fails it";
    }
    EXPECT_FALSE(load());
    EXPECT_EQ(handler->getTable().count(), 0);
    EXPECT_TRUE(handler->getLinkBase().isEmpty());
    ASSERT_EQ(g_tipAlerts.size(), 1u);
    std::u16string expectedStart = String(folder.at("us/tipex.xml").c_str()).wideText();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // path, colon, newline and the words "Xml Error: ". The parser's own wording after that is
    // left open.
    EXPECT_EQ(g_tipAlerts[0].rfind(expectedStart + u":\nXml Error: ", 0), 0u) << String(g_tipAlerts[0].c_str()).narrowText();
}

TEST_F(TipExFile, TheLanguageFolderFallsBackToUsOnly)
{
    write("us/tipex.xml", "<tipex><tip ID=\"A\"/></tipex>");
    FLanguage::setUILanguageIndex(FLanguage::indexOfCode("de"));
    ASSERT_TRUE(load()) << "German without \"de\" reads \"us\"";
    EXPECT_TRUE(item("A"));
    EXPECT_EQ(std::string(handler->getLinkBase().narrowText()), linkBaseOf("us"));

    // The German folder exists from here on, so the same language setting now reads "de" and no
    // longer falls back.
    write("de/tipex.xml", "<tipex><tip ID=\"B\"/></tipex>");
    ASSERT_TRUE(load());
    EXPECT_FALSE(item("A")) << "each read replaces the table";
    EXPECT_TRUE(item("B"));

    // With neither folder left there is nothing to choose, and the load stops before it touches
    // the table.
    std::filesystem::remove_all(folder.at("de"));
    std::filesystem::remove_all(folder.at("us"));
    EXPECT_FALSE(load());
    EXPECT_TRUE(item("B")) << "a missing language folder leaves the table";
    EXPECT_FALSE(handler->loadTipEx(String(folder.at("missing").c_str())));

    FLanguage::setUILanguageIndex(0);
    // Here the folder exists and only the file is missing. The load gets further than before, so
    // the old table and link base are cleared although it fails.
    std::filesystem::create_directories(folder.at("us"));
    EXPECT_FALSE(load()) << "no tipex.xml";
    EXPECT_EQ(handler->getTable().count(), 0);
    EXPECT_TRUE(handler->getLinkBase().isEmpty());
    EXPECT_TRUE(g_tipAlerts.empty()) << "an unreadable file shows no alert";
}

TEST_F(TipExFile, LinksOpenOnlyDocumentsInsideTheLanguageFolder)
{
    FLanguage::setUILanguageIndex(0);
    // An empty tip file is enough: the load succeeds and sets the link base.
    write("us/tipex.xml", "<tipex/>");
    write("us/ctrl.htm", "<html/>");
    write("us/sub/page.html", "<html/>");
    write("us/run.htm", "#!/bin/sh\n");
    // Its name looks like a document, but the execute permission must keep it from being opened.
    std::filesystem::permissions(folder.at("us/run.htm"), std::filesystem::perms::owner_all);
    write("us/tool.sh", "#!/bin/sh\n");
    write("secret.htm", "<html/>");
    // The link's name lies inside "us" while its target lies outside, so a check of the path text
    // alone would let it through.
    std::filesystem::create_symlink(folder.at("secret.htm"), folder.at("us/escape.htm"));
    std::filesystem::create_directories(folder.at("us/folder.htm"));
    ASSERT_TRUE(load());

    HelpTests::RecordingOpener opener;
    struct Case {
        const char* link;
        bool opens;
    };
    // "sub/../ctrl.htm" would end up at an existing document inside the folder and is refused all
    // the same: no parent step is accepted. The backslash form is refused although sub/page.html
    // exists.
    const Case cases[] = {
        { "ctrl.htm#volume", true },
        { "sub/page.html", true },
        { "../secret.htm", false },
        { "sub/../ctrl.htm", false },
        { "escape.htm", false },
        { "tool.sh", false },
        { "run.htm", false },
        { "folder.htm", false },
        { "missing.htm", false },
        { "/etc/hostname.txt", false },
        { "sub\\page.html", false },
    };
    for (const Case& c : cases) {
        UTipExItem tip("T");
        tip.setLink(String(c.link));
        EXPECT_EQ(handler->openLink(&tip), c.opens) << c.link;
        if (!c.opens)
            continue;
        std::vector<std::string> launch = opener.takeLaunch();
        ASSERT_EQ(launch.size(), 2u) << c.link;
        EXPECT_EQ(launch[0], "xdg-open");
        // The part after # is not looked up on disk but reaches the launcher: "ctrl.htm#volume"
        // finds ctrl.htm and opens with #volume still attached.
        EXPECT_EQ(launch[1], linkBaseOf("us") + c.link);
    }
    UTipExItem empty("E");
    EXPECT_FALSE(handler->openLink(&empty));
}

} // namespace
} // namespace Quillmark
