/*
 * Tests how the application collects warnings, reports and exports them, and shows its about box.
 * The fixture puts a fake platform under a real application and replaces the dialog layer with a
 * recorder whose answers each test sets beforehand. Warnings go in through the application,
 * showWarnings passes a list to the recorder, and the tests compare the recorded values, the
 * remaining warnings and the bytes of the exported file. Warning keys are reached through static
 * calls, so the fixture clears them after each test.
 */
#include "base/objects/files/FFileType.h"
#include "base/objects/text/CmString.h"
#include "base/objects/time/CmDate.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/IApplicationDialogs.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

std::string narrow(const String& text)
{
    return text.narrowText();
}

// Stands for the dialog layers: records what the application shows and answers as told.
class FakeDialogs : public IApplicationDialogs {
public:
    // Values are copied out during the call, because the list view is released before the test can
    // look at it.
    struct Shown {
        int32 rows = 0;
        int32 height = 0;
        int32 rowHeight = 0;
        int32 width = 0;
        bool scrolls = false;
        bool dialogSchemeCurrent = false;
        std::string firstRow;
        std::string buttons;
    };

    int32 showViewAlert(UView* view, const char16* title1, const char16* title2) override
    {
        // The cast is unchecked: it holds as long as the application passes a string list as the
        // alert's view.
        auto* list = static_cast<UStringList*>(view);
        Shown entry;
        entry.rows = list->getCount();
        entry.rowHeight = list->getRowHeight();
        entry.width = width(list->getFrame());
        entry.height = height(list->getFrame());
        // Counts as scrolling when the style allows it and the rows do not fit: 25 rows in a
        // height of 20 do, 10 rows in a height of 10 do not.
        entry.scrolls = (list->getStyle() & UScrollView::kVScroll) && entry.rows * entry.rowHeight > entry.height;
        // Sampled while the alert is up, since showWarnings puts the former scheme back before it
        // returns.
        entry.dialogSchemeCurrent = UApplicationSchemes::getCurrentScheme() == UApplicationSchemes::getDialogScheme();
        entry.firstRow = narrow(list->getStringAt(0));
        entry.buttons = narrow(String(title1)) + "|" + narrow(String(title2));
        shown.push_back(entry);
        // The alert takes over the caller's reference to the view, so the fake must release it,
        // and not before the last read above.
        view->release();
        return answer;
    }
    OPtr<FNPath> askSavePath(const char16* title, const FFileType& type, const char16* name) override
    {
        asked.push_back(narrow(String(title)) + "|" + narrow(String(type.getMimeType())) + "|" + narrow(String(name)));
        // A test that sets no path gets the answer of a cancelled dialog.
        if (savePath.empty())
            return nullptr;
        OPtr<FNPath> path = adoptRef(new FNPath(FNPath::kFile));
        path->setNativePath(savePath.c_str(), FNPath::kFile);
        return path;
    }
    OPtr<UWindow> showAboutBox(bool splash) override
    {
        aboutBoxes.push_back(splash);
        // Only the splash form hands back a window; the modal form is over when the call returns,
        // so there is nothing to keep.
        return splash ? OPtr<UWindow>(adoptRef(new TestWindow(UWindow::kModal, u"About"))) : nullptr;
    }
    void setStartupText(UWindow&, const char16* text) override { startupTexts.push_back(narrow(String(text))); }

    std::vector<Shown> shown;
    std::vector<std::string> asked;
    std::vector<bool> aboutBoxes;
    std::vector<std::string> startupTexts;
    int32 answer = 1;
    std::string savePath;
};

struct DialogsFixture : ::testing::Test {
    // Member order matters: the platform is installed before the application is built on it, and
    // destruction runs in reverse, so the application goes first.
    FakeControllerPlatform platform;
    PlatformInstalled installed { &platform };
    UApplication application { UApplication::kStandAlone, "Desk Test" };
    FakeDialogs dialogs;
    // Read while the fixture is constructed, before SetUp installs the fake, so TearDown can put
    // it back.
    IApplicationDialogs* previous = applicationDialogs();
    IPtr<UScheme> main = adoptRef(new UScheme);
    IPtr<UScheme> dialog = adoptRef(new UScheme);
    TestSupport::TemporaryFolder folder { "qm-warnings" };

    void SetUp() override
    {
        setApplicationDialogs(&dialogs);
        UApplicationSchemes::setMainScheme(main);
        UApplicationSchemes::setDialogScheme(dialog);
        UApplicationSchemes::setCurrentScheme(main);
        application.setWarningsEnabled(true);
    }
    void TearDown() override
    {
        // The fake is a member and dies with the fixture, so the global pointer must not keep
        // pointing at it.
        setApplicationDialogs(previous);
        application.clearWarnings();
    }
    void addWarnings(int32 count)
    {
        for (int32 i = 0; i < count; ++i) {
            String text;
            // Numbered from 1, so the first row of a report reads "Warning 1".
            text.printf(u"Warning %d", i + 1);
            application.addWarning(text.wideText());
        }
    }
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> texts;
        // The loop header has no step because next() in the body both returns the item and
        // advances.
        for (auto it = application.getWarnings().newIterator(); !it->done();)
            texts.push_back(narrow(*static_cast<CmString*>(it->next())));
        return texts;
    }
};

// The file read back through iconv, as UTF-8.
std::string decodedUtf16(const std::string& path)
{
    // Naming the byte order makes iconv keep the byte order mark as a character, so it appears in
    // the result as EF BB BF.
    std::string command = "iconv -f UTF-16LE -t UTF-8 '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe && !feof(pipe)) {
        size_t count = fread(buffer, 1, sizeof(buffer), pipe);
        text.append(buffer, count);
    }
    // A non-zero exit means that iconv could not read or convert the file, which fails the test
    // even if some text came through.
    EXPECT_TRUE(pipe && pclose(pipe) == 0);
    return text;
}

std::string today()
{
    CmDate date;
    date.setToday();
    String text;
    // The expected heading is built with the same date class, so the test does not depend on how a
    // date is written.
    date.toString(text, CmDate::kDefaultDate);
    return narrow(text);
}

const std::string kSeparator(UApplication::kExportSeparatorLength, '-');

} // namespace

TEST_F(DialogsFixture, WarningsAreKeptOnlyWhileEnabledAndKeysSuppressRepeats)
{
    application.setWarningsEnabled(false);
    application.addWarning(u"off");
    application.addWarningOnce("early", u"off too");
    EXPECT_FALSE(UApplication::hasWarningKey("early")) << "adding while disabled records no key";
    application.setWarningsEnabled(true);

    // An empty text leaves no entry, as the comparison below shows.
    application.addWarning(u"");
    application.addWarning(u"first");
    // Records the key without a warning, which is enough to suppress the next call with that key.
    application.addWarningOnce("quiet", u"");
    EXPECT_TRUE(UApplication::hasWarningKey("quiet")) << "the key alone";
    application.addWarningOnce("quiet", u"suppressed");
    application.addWarningOnce("loud", u"once");
    application.addWarningOnce("loud", u"twice");
    // A null name adds neither a warning nor a key.
    application.addDataWarning("nameless", nullptr, false);
    EXPECT_FALSE(UApplication::hasWarningKey("nameless"));
    application.addDataWarning("video", u"Video", false);
    // Suppressed by the key of the call before. Otherwise the list would also hold a 'Video' entry
    // with the "ignored" wording that true selects.
    application.addDataWarning("video", u"Video", true);
    application.addDataWarning("notes", u"Notes", true);
    EXPECT_EQ(warnings(), (std::vector<std::string> { "first", "once", "The project file contains 'Video' data which is not supported by this program "
                                                                       "version. The data is being discarded.",
                              "The project file contains 'Notes' data which is not supported by this program "
                              "version. The data is ignored." }));

    application.clearWarnings();
    EXPECT_TRUE(warnings().empty());
    EXPECT_FALSE(UApplication::hasWarningKey("loud"));
    // Accepted again because clearing drops the keys together with the texts.
    application.addWarningOnce("loud", u"again");
    EXPECT_EQ(warnings(), (std::vector<std::string> { "again" }));
}

TEST_F(DialogsFixture, TheReportListHasTenToTwentyRowsAndIsClearedAfterwards)
{
    EXPECT_FALSE(application.showWarnings()) << "nothing to show";
    EXPECT_TRUE(dialogs.shown.empty());

    struct Case {
        int32 warnings;
        int32 visibleRows;
        bool scrolls;
    };
    // The cases lie below, at and above the limits: 3 warnings still get 10 rows, 10 fit exactly,
    // and 25 are cut to 20 visible rows and scroll.
    for (const Case& c : { Case { 3, 10, false }, Case { 10, 10, false }, Case { 25, 20, true } }) {
        // One fewer, because the keyed warning makes up the count: 2 + 1 = 3. If the previous
        // round had not cleared the key, that warning would be suppressed and the row count would
        // be one short.
        addWarnings(c.warnings - 1);
        application.addWarningOnce("kind", u"keyed");
        EXPECT_TRUE(application.showWarnings());
        ASSERT_FALSE(dialogs.shown.empty());
        const FakeDialogs::Shown& shown = dialogs.shown.back();
        EXPECT_EQ(shown.rows, c.warnings);
        EXPECT_EQ(shown.height, c.visibleRows * UApplication::kWarningRowHeight) << c.warnings;
        EXPECT_EQ(shown.rowHeight, UApplication::kWarningRowHeight);
        EXPECT_EQ(shown.width, UApplication::kWarningListWidth);
        EXPECT_EQ(shown.scrolls, c.scrolls) << c.warnings;
        EXPECT_EQ(shown.firstRow, "Warning 1");
        EXPECT_EQ(shown.buttons, "OK|Export Warnings");
        EXPECT_TRUE(shown.dialogSchemeCurrent);
        EXPECT_EQ(UApplicationSchemes::getCurrentScheme(), main.get()) << "restored";
        EXPECT_TRUE(warnings().empty());
        EXPECT_FALSE(UApplication::hasWarningKey("kind"));
    }
    EXPECT_TRUE(dialogs.asked.empty()) << "OK exports nothing";
}

TEST_F(DialogsFixture, TheExportIsLittleEndianUtf16WithAByteOrderMarkAndCrLfLines)
{
    // The second button, "Export Warnings"; the fake's default of 1 is OK.
    dialogs.answer = 2;
    dialogs.savePath = folder.at("report.txt");
    // The quotation marks lie outside ASCII, so a conversion that kept just the low seven bits
    // would show up in the file.
    application.addWarning(u"Missing plug-in \u00abEQ\u00bb");
    application.addWarning(u"Track 2 renamed");
    EXPECT_TRUE(application.showWarnings());
    EXPECT_EQ(dialogs.asked, (std::vector<std::string> { "Export Warnings|text/plain|Desk Test Warnings" }));
    std::string bytes = TestSupport::readFile(dialogs.savePath);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    // The low byte comes first, so 'D' is followed by a zero. The explicit length of 2 is needed
    // because a plain literal would end at that zero.
    EXPECT_EQ(bytes.substr(2, 2), std::string("D\0", 2));
    // The literals are split after the hex escapes because D and E are hex digits and would
    // otherwise be read as part of the escape.
    std::string expected = "\xEF\xBB\xBF"
                           "Desk Test Warnings ("
        + today() + ")\r\n" + kSeparator + "\r\n\r\n"
        + "Missing plug-in \xC2\xAB"
          "EQ\xC2\xBB\r\nTrack 2 renamed\r\n\r\n"
        + kSeparator + "\r\n";
    EXPECT_EQ(decodedUtf16(dialogs.savePath), expected);

    FNPath document(FNPath::kFile);
    document.setNativePath("/projects/Live.prj", FNPath::kFile);
    // Added after the first report, so finding it right below the heading also shows that the
    // earlier warnings are gone.
    application.addWarning(u"Late");
    dialogs.savePath = folder.at("live.txt");
    EXPECT_TRUE(application.showWarnings(u"Live", &document));
    EXPECT_EQ(dialogs.asked.back(), "Export Warnings|text/plain|Desk Test Warnings - Live");
    std::string withDocument = decodedUtf16(dialogs.savePath);
    // With a document the path gets a line of its own between the title and the separator, and the
    // name passed in extends the suggested file name.
    EXPECT_NE(withDocument.find(")\r\nOn loading: /projects/Live.prj\r\n" + kSeparator + "\r\n\r\nLate\r\n"),
        std::string::npos)
        << withDocument;
}

TEST_F(DialogsFixture, ACancelledExportWritesNothingAndStillClears)
{
    // The export is chosen but savePath stays unset, so the fake returns no path.
    dialogs.answer = 2;
    application.addWarning(u"kept from disk");
    EXPECT_TRUE(application.showWarnings());
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(DialogsFixture, TheAboutBoxIsTheStartupWindowAtStartAndModalForTagSixteen)
{
    // The window the fake returns is kept as the start-up window, which is what lets the following
    // text through.
    application.showAbout(true);
    ASSERT_NE(application.getStartupWindow(), nullptr);
    application.showStartupText(u"Loading skin");
    EXPECT_EQ(dialogs.startupTexts, (std::vector<std::string> { "Loading skin" }));
    application.closeStartupWindow();
    EXPECT_EQ(application.getStartupWindow(), nullptr);
    application.showStartupText(u"after the box");
    EXPECT_EQ(dialogs.startupTexts.size(), 1u) << "no start-up window, no text";

    FMessage select("MenuSelect");
    // The menu command takes the modal form: the recorder sees false after the earlier true, and
    // no start-up window is left behind.
    select.setInt("Tag", 16);
    EXPECT_EQ(application.handleMessage(select), 1);
    EXPECT_EQ(dialogs.aboutBoxes, (std::vector<bool> { true, false }));
    EXPECT_EQ(application.getStartupWindow(), nullptr);
}
