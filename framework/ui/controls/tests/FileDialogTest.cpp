/*
 * Runs the file selectors and the ask functions against real folders, with a script taking the
 * user's place in the dialog. A test stores an answer in the fixture and starts a selector; when
 * the dialog opens, the script records what it shows, enters the folder, filter and name, and
 * cancels or lets it be confirmed. The test then compares the returned paths with the recorded
 * state. Remembered folders and dialog settings live in a global preference pool, so the fixture
 * points the configuration to a temporary home and removes those sections at the end. The filter
 * list is tested by itself, without a dialog.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/CmString.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/dialogs/FileDialogFilters.h"
#include "ui/controls/dialogs/FileSelection.h"
#include "ui/controls/dialogs/ImageFileSelection.h"
#include "ui/controls/dialogs/UFileDialog.h"
#include "ui/controls/dialogs/UFileSelector.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/PlatformScreen.h"

#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Quillmark::DialogTests {
namespace {

// Registered during static initialization, so the fonts are set up before the first test runs.
// GoogleTest owns the environment and deletes it.
const testing::Environment* const fileDialogFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

using Texts = std::vector<std::string>;

std::string narrow(const ConstString& text)
{
    // The conversion to UTF-8 happens in place, so it works on a copy. A null result becomes an
    // empty text, because a std::string must not be built from a null pointer.
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText() ? copy.narrowText() : "";
}

std::string native(const FNPath& path)
{
    std::string text;
    path.getNativePath(text);
    return text;
}

FNPath nativePath(const std::string& text, uint16 kind)
{
    FNPath path(kind);
    path.setNativePath(text.c_str(), kind);
    return path;
}

// A type has one or two extensions; leaving out the second passes null for it.
OPtr<FFileType> fileType(const char16* name, const char16* first, const char16* second = nullptr)
{
    return adoptRef(new FFileType(name, nullptr, first, second, nullptr, nullptr));
}

// What a script does with the file dialog: the folder, the type filter, the field, and
// whether it cancels.
struct DialogAnswer {
    std::string folder;
    // A negative index leaves the filter that the dialog chose itself.
    int32 filter = -1;
    std::u16string name;
    bool cancel = false;
    // Filled in from the dialog when it opened.
    std::string openedIn;
    std::vector<std::string> listed;
};

DialogAnswer answerWith(std::string folder, int32 filter, std::u16string name, bool cancel = false)
{
    // Starting from a new object also clears openedIn and listed, so a test cannot read what an
    // earlier dialog recorded.
    DialogAnswer answer;
    answer.folder = std::move(folder);
    answer.filter = filter;
    answer.name = std::move(name);
    answer.cancel = cancel;
    return answer;
}

// A desktop with the dialog scheme, preferences in a temporary home, and the file dialogs
// answered by the answer set in the fixture.
struct FileDialogFixture : ::testing::Test {
    FileDialogFixture()
    {
        // This comes before the init procedures and the preference pool, so that what they read or
        // write belongs to the temporary home.
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        OneTimeProcedure::runInit(50);
        FDefaultPool::global().applyLoaded();
        UApplicationSchemes::setDialogScheme(application.scheme);
        // The previous setting, sink and script are kept, since all three are global and the
        // destructor has to hand them back.
        wasScripted = ModalAnswerPolicy::setScripted(true);
        previousSink = ModalAnswerPolicy::setLogSink([](const char8*) {});
        previousScript = ModalAnswerPolicy::setWindowScript([this](UWindow& window) { return answerDialog(window); });
        // The subfolder must exist before the loop below writes "sub/take.wav" into it.
        std::filesystem::create_directories(folder.at("sub"));
        for (const char* name : { "a.wav", "b.wav", "c.wav", "notes.txt", "sub/take.wav" })
            TestSupport::writeFile(folder.at(name), "RIFF");
    }
    ~FileDialogFixture() override
    {
        // The script captures this, so it has to be replaced before the fixture is gone.
        ModalAnswerPolicy::setWindowScript(std::move(previousScript));
        ModalAnswerPolicy::setLogSink(previousSink);
        ModalAnswerPolicy::setScripted(wasScripted);
        UApplicationSchemes::setDialogScheme(nullptr);
        // The pool is shared by the whole program. Without removing the remembered folders, the
        // next test would open its dialogs in a folder of this one.
        FDefaultPool::global().removeDefaults("Default Paths", 0);
        FDefaultPool::global().removeDefaults(UFileDialog::kSettingsSection, 0);
    }

    bool answerDialog(UWindow& window)
    {
        // Other windows are left to the policy; the check also makes the cast below valid.
        if (!window.isTypeOf("UFileDialog", true))
            return false;
        auto& dialog = static_cast<UFileDialog&>(window);
        // Recorded before the script moves anywhere, so it tells where the dialog started by
        // itself.
        answer.openedIn = native(dialog.getFolder());
        if (!answer.folder.empty()) {
            EXPECT_TRUE(dialog.enterFolder(nativePath(answer.folder, FPath::kFolder)));
        }
        answer.listed.clear();
        // The rows are read after the folder change but before the filter change, so they reflect
        // the filter that the dialog opened with.
        for (const String& row : dialog.listedNames())
            answer.listed.push_back(narrow(row));
        if (answer.filter >= 0) {
            EXPECT_TRUE(dialog.selectFilter(answer.filter));
        }
        dialog.setFileName(answer.name.c_str());
        if (answer.cancel)
            window.close();
        // True means the script has dealt with the window by closing it. False hands it back to
        // the scripted policy, which confirms the dialog with the name just entered.
        return answer.cancel;
    }

    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    TestSupport::TemporaryFolder home { "qm-file-dialog-home" };
    TestSupport::TemporaryFolder folder { "qm-file-dialog" };
    DialogAnswer answer;
    bool wasScripted = true;
    ModalAnswerPolicy::LogSink previousSink = nullptr;
    ModalAnswerPolicy::WindowScript previousScript;
};

// The accessory view keeps the "Type" of each "FileSelector" message.
struct Accessory : UView {
    Accessory()
        : UView(URect(0, 0, 100, 30), nullptr)
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage(UFileSelector::kMessageName))
            return UView::handleMessage(message);
        // The cast relies on "Type" being present as a CmString in each message of this name.
        types.push_back(narrow(*static_cast<CmString*>(message.getObject("Type"))));
        return 1;
    }
    Texts types;
};

TEST(FileDialogFilters, ListTheTypesThenForOpeningAllTypesWhenThereAreSeveralExtensionsAndAnyType)
{
    struct Case {
        const char* name;
        int32 kind;
        std::vector<std::pair<const char16*, const char16*>> types;
        int32 selected;
        Texts descriptions;
        Texts patterns;
        int32 initial;
    };
    // "All Types" appears when opening with at least two different extensions, so wav and wave in
    // one type are enough, while three mentions of wav are not. Saving offers neither extra entry.
    // With no type selected (-1) the start is the entry right after the types: with two types that
    // is index 2, which is "Any Type" in the third row and "All Types" in the last.
    const Case cases[] = {
        { "one type, two extensions, open", UFileSelector::kOpenFile, { { u"wav", u"wave" } }, 0,
            { "Audio (.wav,.wave)", "All Types: (*.wav;*.wave)", "Any Type (*.*)" }, { "*.wav;*.wave", "*.wav;*.wave", "*.*" }, 0 },
        { "the same for saving", UFileSelector::kSaveFile, { { u"wav", u"wave" } }, 0, { "Audio (.wav,.wave)" }, { "*.wav;*.wave" }, 0 },
        { "two types of one extension", UFileSelector::kOpenFiles, { { u"wav", nullptr }, { u"wav", u"wav" } }, -1,
            { "Audio (.wav)", "Audio (.wav)", "Any Type (*.*)" }, { "*.wav", "*.wav", "*.*" }, 2 },
        { "no type selected: the entry after the types", UFileSelector::kOpenFile, { { u"wav", nullptr }, { u"aif", nullptr } }, -1,
            { "Audio (.wav)", "Audio (.aif)", "All Types: (*.wav;*.aif)", "Any Type (*.*)" }, { "*.wav", "*.aif", "*.wav;*.aif", "*.*" }, 2 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CmLinkedList types;
        // The list owns its elements, so take() hands over the reference and the types go away
        // with the list.
        types.setOwnership(CmContainer::kOwned);
        for (const auto& [first, second] : row.types)
            types.add(fileType(u"Audio", first, second).take());
        UFileSelector selector(row.kind, u"Pick", types, row.selected, nullptr);
        FileDialogFilters filters(selector);
        Texts descriptions;
        Texts patterns;
        for (const FileDialogFilters::Entry& entry : filters.entries()) {
            descriptions.push_back(narrow(entry.description));
            patterns.push_back(narrow(entry.pattern()));
        }
        EXPECT_EQ(descriptions, row.descriptions);
        EXPECT_EQ(patterns, row.patterns);
        EXPECT_EQ(filters.initialIndex(), row.initial);
    }
}

TEST_F(FileDialogFixture, OpeningReturnsTheChosenFilesInOrderAndAnyTypeLeavesTheTypeUnset)
{
    OPtr<FFileType> wav = fileType(u"Wave", u"wav");
    struct Case {
        const char* name;
        int32 kind;
        int32 filter;
        std::u16string field;
        Texts results;
        int32 selectedType;
    };
    // One type with one extension gives two filters, Wave at 0 and Any Type at 1. Choosing the
    // second reports type -1, as it stands for no type of the list. Several names are entered in
    // quotes, separated by spaces, and come back in the order typed, not sorted. The missing file
    // yields no path, so run returns 0.
    const Case cases[] = {
        { "one file", UFileSelector::kOpenFile, 0, u"a.wav", { "a.wav" }, 0 },
        { "Any Type", UFileSelector::kOpenFile, 1, u"notes.txt", { "notes.txt" }, -1 },
        { "several, one chosen", UFileSelector::kOpenFiles, 0, u"b.wav", { "b.wav" }, 0 },
        { "several, three chosen", UFileSelector::kOpenFiles, 0, u"\"c.wav\" \"a.wav\" \"b.wav\"", { "c.wav", "a.wav", "b.wav" }, 0 },
        { "a missing file keeps the dialog open", UFileSelector::kOpenFile, 0, u"gone.wav", {}, 0 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        answer = answerWith(folder.path(), row.filter, row.field);
        FNPath start = nativePath(folder.path(), FPath::kFolder);
        UFileSelector selector(row.kind, u"Open", *wav, &start);
        EXPECT_EQ(selector.run(), static_cast<int32>(row.results.size()));
        Texts names;
        for (int32 i = 0; i < selector.resultCount(); ++i)
            names.push_back(narrow(selector.pathAt(i)->getName()));
        EXPECT_EQ(names, row.results);
        EXPECT_EQ(selector.getSelectedFileType(), row.selectedType);
    }
    // This looks at the last case's dialog: folders come first with a slash at the end, and
    // notes.txt is filtered out.
    EXPECT_EQ(answer.listed, (std::vector<std::string> { "sub/", "a.wav", "b.wav", "c.wav" })) << "the Wave filter";
    // With a single type the valid index is 0, so 1 is refused.
    EXPECT_FALSE(UFileSelector(UFileSelector::kOpenFile, u"Open", *wav, nullptr).setSelectedFileType(1));
}

TEST_F(FileDialogFixture, SavingOverAFileAsksAndNoConfirmsWithoutAResult)
{
    // These are static so that the handler lambda can use them without a capture. They keep their
    // contents between runs, hence the reset below.
    static std::vector<std::string> questions;
    static int32 reply;
    reply = 2;
    questions.clear();
    AlertBoxHandler previous = setAlertBoxHandler([](const char16* message, int32, const char16*, const char16*, const char16*, bool*) {
        questions.push_back(narrow(String(message)));
        return reply;
    });
    OPtr<FFileType> wav = fileType(u"Wave", u"wav");
    FNPath start = nativePath(folder.path(), FPath::kFolder);
    answer = answerWith(folder.path(), 0, u"a");
    UFileSelector refused(UFileSelector::kSaveFile, u"Save", *wav, &start);
    // A refused replacement still counts as a dialog that ran: the result is true, and the refusal
    // shows in the empty result list.
    EXPECT_TRUE(refused.runPlatformDialog());
    EXPECT_EQ(refused.resultCount(), 0);
    // The name typed was "a", so the question about "a.wav" proves that the extension is added
    // before the check for an existing file.
    EXPECT_EQ(questions, (std::vector<std::string> { "Do you want to replace " + folder.at("a.wav") + "?" }));

    reply = 1;
    UFileSelector accepted(UFileSelector::kSaveFile, u"Save", *wav, &start);
    EXPECT_EQ(accepted.run(), 1);
    EXPECT_EQ(native(*accepted.pathAt(0)), folder.at("a.wav")) << "the type's extension added";

    // No fixed length anywhere: a path of more than 300 characters comes back whole.
    std::string deep = folder.path();
    // Each round adds 41 characters, a slash and a 40-character name, until the path has at least
    // 300. The length comes from nesting, so no single name gets near the usual limit of 255.
    while (deep.size() < 300)
        deep += "/" + std::string(40, 'd');
    std::filesystem::create_directories(deep);
    answer = answerWith(deep, 0, u"long take.wav");
    UFileSelector longPath(UFileSelector::kSaveFile, u"Save", *wav, &start);
    EXPECT_EQ(longPath.run(), 1);
    EXPECT_EQ(native(*longPath.pathAt(0)), deep + "/long take.wav");
    EXPECT_GT(native(*longPath.pathAt(0)).size(), 300U);
    setAlertBoxHandler(previous);
}

TEST_F(FileDialogFixture, TheAccessoryViewHearsTheEventsAndCancelLeavesNoResult)
{
    OPtr<FFileType> wav = fileType(u"Wave", u"wav");
    FNPath start = nativePath(folder.path(), FPath::kFolder);
    OPtr<Accessory> accessory = adoptRef(new Accessory);
    // The script enters the folder and then closes the dialog, so the messages begin with the
    // folder and end with the cancel. A file name was already in the field, but it must not turn
    // into a result.
    answer = answerWith(folder.path(), 0, u"a.wav", true);
    UFileSelector cancelled(UFileSelector::kOpenFile, u"Open", *wav, &start);
    cancelled.accessoryView = accessory;
    EXPECT_EQ(cancelled.run(), 0);
    EXPECT_EQ(cancelled.resultCount(), 0);
    EXPECT_EQ(accessory->types.back(), "kCancelClicked");
    EXPECT_EQ(accessory->types.front(), "NewSelectedFolder");

    // The same view serves both selectors, so the first one's messages are dropped before the
    // second runs.
    accessory->types.clear();
    answer = answerWith(folder.path(), 0, u"a.wav");
    UFileSelector confirmed(UFileSelector::kOpenFile, u"Open", *wav, &start);
    confirmed.accessoryView = accessory;
    EXPECT_EQ(confirmed.run(), 1);
    EXPECT_EQ(accessory->types.back(), "OkClicked");
}

TEST_F(FileDialogFixture, OpeningRemembersTheFolderPerExtensionAndSavingDoesNot)
{
    // The selectors here get no start folder, which makes them fall back on the folder remembered
    // for ".wav". Opening in "sub" stores it. The save starts there, moves to the parent and
    // stores nothing, so the last open starts in "sub" again.
    OPtr<FFileType> wav = fileType(u"Wave", u"wav");
    answer = answerWith(folder.at("sub"), 0, u"take.wav");
    EXPECT_EQ(UFileSelector(UFileSelector::kOpenFile, u"Open", *wav, nullptr).run(), 1);

    answer = answerWith(folder.path(), 0, u"new.wav");
    EXPECT_EQ(UFileSelector(UFileSelector::kSaveFile, u"Save", *wav, nullptr).run(), 1);
    EXPECT_EQ(answer.openedIn, folder.at("sub")) << "the save started where the open left";

    answer = answerWith("", 0, u"take.wav");
    EXPECT_EQ(UFileSelector(UFileSelector::kOpenFile, u"Open", *wav, nullptr).run(), 1);
    EXPECT_EQ(answer.openedIn, folder.at("sub")) << "saving changed nothing";
}

TEST_F(FileDialogFixture, TheSelectionFunctionsStartFromTheTypeFolderAndMoveAGivenStartFolder)
{
    CmLinkedList types;
    types.setOwnership(CmContainer::kOwned);
    // The extension is given in capitals, while the key below has ".wav": the key does not depend
    // on the case in which a type was declared.
    types.add(fileType(u"Wave", u"WAV").take());
    String key = defaultPathKey(*static_cast<FFileType*>(types.at(0)));
    EXPECT_EQ(narrow(key), "Default Path for \".wav\" Files");

    answer = answerWith(folder.at("sub"), 0, u"take.wav");
    OPtr<FNPath> opened = askOpenPath(u"Open", &types, 0, nullptr, 0, 0);
    ASSERT_TRUE(opened);
    EXPECT_EQ(native(*opened), folder.at("sub/take.wav"));
    answer = answerWith("", 0, u"take.wav");
    EXPECT_TRUE(askOpenPath(u"Open", &types, 0, nullptr, 0, 0));
    EXPECT_EQ(answer.openedIn, folder.at("sub"));

    // Clearing the remembered folder means the check at the end sees only what the call with a
    // given start folder leaves behind.
    FDefaultPool::global().removeDefaults("Default Paths", 0);
    FNPath given = nativePath(folder.path(), FPath::kFolder);
    answer = answerWith(folder.at("sub"), 0, u"take.wav");
    CmLinkedList chosen;
    chosen.setOwnership(CmContainer::kOwned);
    // With a start folder passed in, the choice is written back to that object instead of being
    // remembered for the type. So given ends up at "sub", and the probe finds nothing under the
    // key.
    EXPECT_EQ(askOpenPaths(chosen, u"Open", &types, 0, &given, 0, 0), 1);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(native(given), folder.at("sub")) << "the given start folder follows the choice";
    FNPath probe(FPath::kFolder);
    EXPECT_FALSE(probe.restoreDefaultPath(key.narrowText())) << "and nothing is stored for the type";

    answer = answerWith("", 0, u"", true);
    EXPECT_FALSE(askSavePathForType(u"Save", *static_cast<FFileType*>(types.at(0)), &types, 0, 0)) << "cancelled";
}

TEST_F(FileDialogFixture, AFolderChoiceMovesTheCurrentFolderWhichComesBackAfterARestart)
{
    // This is a reference to the file system's own current folder, so assigning to it changes the
    // global state. The copy below is what the test puts back at the end.
    FNPath& current = FNFileSystem::instance().getDefaultPath();
    FNPath before(current);
    current = nativePath(folder.path(), FPath::kFolder);
    // The script goes nowhere and types "sub", so the result is the subfolder of the one the
    // dialog opened in.
    answer = answerWith("", -1, u"sub");
    OPtr<FNPath> chosen = askFolder(u"Folder", nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(answer.openedIn, folder.path());
    EXPECT_EQ(native(current), folder.at("sub"));

    FDefaultPool& pool = FDefaultPool::global();
    ASSERT_TRUE(pool.save(true));
    // The current folder and the pool are both changed after saving, so the "sub" read at the end
    // must have come from the file. Loading alone is not enough: applyLoaded is called before the
    // folder is checked.
    current = nativePath("/", FPath::kFolder);
    pool.removeDefaults("Default Paths", 0);
    ASSERT_TRUE(pool.load());
    ASSERT_TRUE(pool.applyLoaded());
    EXPECT_EQ(native(current), folder.at("sub")) << "from \"Global Default\"";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        // Files are validated only if xmllint is installed; without it the test still passes.
        if (entry.path().extension() == ".xml" && std::system("command -v xmllint > /dev/null") == 0) {
            EXPECT_EQ(std::system(("xmllint --noout '" + entry.path().string() + "'").c_str()), 0);
        }
    }
    current = before;
}

TEST_F(FileDialogFixture, AStoredLocationInsideTheScreenPlacesTheDialogAndOneAtTheCornerIsIgnored)
{
    OPtr<FFileType> wav = fileType(u"Wave", u"wav");
    FNPath start = nativePath(folder.path(), FPath::kFolder);
    // A first run is needed, because closing the dialog is what creates the section and the
    // location in it.
    answer = answerWith("", 0, u"a.wav");
    EXPECT_EQ(UFileSelector(UFileSelector::kOpenFile, u"Open", *wav, &start).run(), 1);
    FDefaults* section = FDefaultPool::global().getDefaults(UFileDialog::kSettingsSection, 0, false);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->getObject(UFileDialog::kLocationKey, "UPoint"), nullptr) << "kept when it closed";

    Rect screen = PlatformScreen::getScreenRect();
    struct Case {
        UPoint stored;
        bool kept;
    };
    // The second point lies 3 points from the bottom right corner. It is still on the screen, but
    // nearly the whole dialog would be outside, so the dialog must choose another place.
    for (const Case& row : { Case { UPoint(40, 30), true }, Case { UPoint(screen.right - 3, screen.bottom - 3), false } }) {
        // Set anew per case, since the dialog stores its location again when it closes.
        section->setObject(UFileDialog::kLocationKey, new UPoint(row.stored));
        UPoint placed;
        // This script takes the place of the fixture's for one run. It reads the position and
        // returns false, so the policy finishes the dialog.
        ModalAnswerPolicy::WindowScript script = ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
            window.getPosition(placed);
            return false;
        });
        UFileSelector selector(UFileSelector::kOpenFile, u"Open", *wav, &start);
        selector.run();
        ModalAnswerPolicy::setWindowScript(std::move(script));
        EXPECT_EQ(placed.x == row.stored.x && placed.y == row.stored.y, row.kept) << row.stored.x << "," << row.stored.y;
    }
}

TEST_F(FileDialogFixture, TheImageSaveSelectionTakesOnlyANativeStartFolder)
{
    FNPath& current = FNFileSystem::instance().getDefaultPath();
    FNPath before(current);
    current = nativePath(folder.at("sub"), FPath::kFolder);
    // This is a plain FPath and not an FNPath, which is what makes the selection pass over it and
    // start in the current folder.
    OPtr<FPath> notNative = adoptRef(new FPath(u"\\tmp\\", u"elsewhere", FPath::kFolder));
    answer = answerWith("", -1, u"picture");
    OPtr<FNPath> chosen = askSaveImagePath(u"Save Image", notNative, 0);
    EXPECT_EQ(answer.openedIn, folder.at("sub")) << "as if no start folder were given";
    ASSERT_TRUE(chosen);
    // The script typed "picture" and left the filter alone, so the extension comes from the type
    // that was selected at the start.
    EXPECT_EQ(native(*chosen), folder.at("sub/picture.png")) << "the first writable type";

    FNPath start = nativePath(folder.path(), FPath::kFolder);
    answer = answerWith("", -1, u"picture");
    EXPECT_TRUE(askSaveImagePath(u"Save Image", &start, 0));
    EXPECT_EQ(answer.openedIn, folder.path());
    current = before;
}

TEST_F(FileDialogFixture, UpAndNewFolderMoveThroughTheFoldersAndReportEachOne)
{
    OPtr<Accessory> accessory = adoptRef(new Accessory);
    FNPath start = nativePath(folder.path(), FPath::kFolder);
    UFileSelector selector(UFileSelector::kChooseFolder, u"Folder", &start);
    selector.accessoryView = accessory;
    std::vector<std::string> visited;
    ModalAnswerPolicy::WindowScript script = ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        auto& dialog = static_cast<UFileDialog&>(window);
        // Creating a folder also enters it, so the path recorded next is the new folder and goUp
        // leads back to the start.
        EXPECT_TRUE(dialog.makeNewFolder());
        visited.push_back(native(dialog.getFolder()));
        EXPECT_TRUE(dialog.goUp());
        EXPECT_TRUE(dialog.makeNewFolder());
        // "New Folder" exists by now, so the second one gets the suffix "-01" instead of failing.
        visited.push_back(native(dialog.getFolder()));
        EXPECT_TRUE(dialog.goUp());
        std::vector<std::string> rows;
        for (const String& row : dialog.listedNames())
            rows.push_back(narrow(row));
        EXPECT_EQ(rows, (std::vector<std::string> { "New Folder/", "New Folder-01/", "sub/" })) << "folders only";
        return false;
    });
    EXPECT_EQ(selector.run(), 1);
    ModalAnswerPolicy::setWindowScript(std::move(script));
    EXPECT_EQ(visited, (std::vector<std::string> { folder.at("New Folder"), folder.at("New Folder-01") }));
    // No name was entered, so confirming returns the folder on display.
    EXPECT_EQ(native(*selector.pathAt(0)), folder.path()) << "the folder looked in";
    // One message for the folder the dialog opens in, and four for the moves: new, up, new, up.
    EXPECT_EQ(std::count(accessory->types.begin(), accessory->types.end(), "NewSelectedFolder"), 5);
}

} // namespace
} // namespace Quillmark::DialogTests
