/*
 * Opens a text edit controller in a window built from a small inline skin and checks how its
 * viewer, its stream and the window title follow one another. Saving and opening run without a
 * user: a test sets saveFolder and saveName, switches a button's value on and off, and the window
 * script installed by the fixture hands both strings to the file dialog. Failed saves are counted
 * from the alert log. The script, the log sink and the schemes are process-wide, so the fixture's
 * destructor undoes them.
 */
#include "ui/skins/dialogs/UTextEditController.h"

#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/dialogs/UFileDialog.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/controls/textstream/UTextStreamViewer.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Quillmark::ControlTests {
namespace {

// GoogleTest takes ownership of the environment. The pointer exists only so that the registration
// runs during static initialization, before the tests start.
const testing::Environment* const editFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Sizes read as left, top, width, height: the view at 10,20 with 210 by 120 gets the frame (10,
// 20, 220, 140).
constexpr const char8* kEditSkin = R"(<skin>
<templates>
  <template name="TextEdit" size="0,0,300,200">
    <view name="editView" size="10,20,210,120"/>
  </template>
</templates>
</skin>)";

FNPath nativePath(const std::string& text, uint16 kind)
{
    FNPath path(kind);
    path.setNativePath(text.c_str(), kind);
    return path;
}

// The controller's template in a window of its own, file dialogs answered by the folder and
// name the test sets, and alerts answered and counted.
struct TextEditWindow : ControlFixture {
    TextEditWindow()
    {
        UApplicationSchemes::setCurrentScheme(application.scheme);
        UApplicationSchemes::setDialogScheme(application.scheme);
        wasScripted = ModalAnswerPolicy::setScripted(true);
        // The lambda captures nothing, so it counts into the static failures() instead of a
        // member. It matches the wording of the alert, so a reworded alert would no longer be
        // counted.
        previousSink = ModalAnswerPolicy::setLogSink([](const char8* line) {
            if (std::strstr(line, "could not be saved"))
                ++failures();
        });
        // The script holds a pointer to this fixture, so the destructor has to take it out before
        // the fixture is gone.
        previousScript = ModalAnswerPolicy::setWindowScript([this](UWindow& window) {
            if (!window.isTypeOf("UFileDialog", true))
                return false;
            auto& dialog = static_cast<UFileDialog&>(window);
            // A folder that cannot be entered shows up here as a test failure, not only later as a
            // missing file.
            EXPECT_TRUE(dialog.enterFolder(nativePath(saveFolder, FPath::kFolder)));
            dialog.setFileName(saveName.c_str());
            return false;
        });
        holder.loadDescriptionFromText(kEditSkin, int32(std::strlen(kEditSkin)));
        // The count is a function-local static that outlives the fixture, so each test has to
        // start it at zero.
        failures() = 0;
    }
    ~TextEditWindow() override
    {
        ModalAnswerPolicy::setWindowScript(std::move(previousScript));
        ModalAnswerPolicy::setLogSink(previousSink);
        ModalAnswerPolicy::setScripted(wasScripted);
        UApplicationSchemes::setDialogScheme(nullptr);
        UApplicationSchemes::setCurrentScheme(nullptr);
    }
    static int32& failures()
    {
        static int32 count = 0;
        return count;
    }
    UWindow* open(UTextEditController& controller)
    {
        return holder.openWindow("TextEdit", &controller, 0, u"Text", 0);
    }
    static std::u16string title(UWindow& window) { return window.getName().wideText(); }

    UIWizard holder;
    TestSupport::TemporaryFolder folder { "qm-text-edit" };
    // Read at the moment a file dialog comes up, so both strings must be set before the button is
    // pressed. Opening a file uses them as well as saving.
    std::string saveFolder;
    std::u16string saveName;
    bool wasScripted = true;
    ModalAnswerPolicy::LogSink previousSink = nullptr;
    ModalAnswerPolicy::WindowScript previousScript;
};

TEST_F(TextEditWindow, TheEditViewIsAViewerInAScrollViewTitledAfterItsStream)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // The newline at the end closes the second line and starts no third one, so these 8 bytes
    // count as 2 lines.
    stream->writeRaw("one\ntwo\n", 8);
    OPtr<UTextEditController> controller = adoptRef(new UTextEditController(stream.get()));
    UWindow* window = open(*controller);
    ASSERT_NE(window, nullptr);
    UTextStreamViewer* viewer = controller->getViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getStream(), stream.get());
    UScrollView* scroll = viewer->findScrollView(UTextStreamViewer::kScrollViewLevels);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getFrame(), URect(10, 20, 220, 140)) << "the element's size";
    EXPECT_EQ(viewer->countLines(), 2) << "the controller's stream is shown at once";

    FMessage beforeOpen("Before Open");
    EXPECT_EQ(controller->handleMessage(beforeOpen), 1);
    EXPECT_EQ(title(*window), u"Untitled") << "a stream of no file";
    OPtr<FMemoryStream> other = adoptRef(new FMemoryStream);
    // The last line counts without a newline: two newlines make 3 lines.
    other->writeRaw("a\nb\nc", 5);
    controller->setStream(other.get());
    EXPECT_EQ(controller->getStream(), other.get());
    EXPECT_EQ(viewer->countLines(), 3);
    window->closeNow();
}

TEST_F(TextEditWindow, ASavedCopyTitlesTheWindowAndAFailedSaveKeepsTheTitle)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->writeRaw("kept text\r\n", 11);
    OPtr<UTextEditController> controller = adoptRef(new UTextEditController(stream.get()));
    UWindow* window = open(*controller);
    ASSERT_NE(window, nullptr);
    // A known title makes it visible whether a save has touched it.
    controller->updateTitle(u"Before");
    UValue* save = controller->getValueByTag(UTextEditController::kSaveFileTag);

    // The folder /proc can be entered but takes no new files, even from root, so the dialog is
    // answered and the save itself fails.
    saveFolder = "/proc";
    saveName = u"qm-text-edit-copy.txt";
    // On and then off, both with notification, stands for one press and release of the button.
    save->setValueNotify(1, true);
    save->setValueNotify(0, true);
    EXPECT_EQ(title(*window), u"Before") << "a failed save keeps the title";
    EXPECT_EQ(failures(), 1) << "and is reported";

    saveFolder = folder.path();
    saveName = u"copy.txt";
    save->setValueNotify(1, true);
    save->setValueNotify(0, true);
    // All 11 bytes come back, with the carriage return still in front of the newline.
    EXPECT_EQ(TestSupport::readFile(folder.at("copy.txt")), "kept text\r\n");
    EXPECT_NE(title(*window), u"Before");
    EXPECT_NE(title(*window).find(u"copy.txt"), std::u16string::npos);
    // Still the one failure from /proc: the good save added none.
    EXPECT_EQ(failures(), 1);
    window->closeNow();
}

TEST_F(TextEditWindow, AnOpenedFileReplacesTheStreamAndTitlesTheWindow)
{
    // The line ends are mixed and the last line has none, yet the viewer must count 3 lines.
    TestSupport::writeFile(folder.at("in.txt"), "first\r\nsecond\nthird");
    // The controller starts without a stream, so the one checked below can only come from the
    // opened file.
    OPtr<UTextEditController> controller = adoptRef(new UTextEditController(nullptr));
    UWindow* window = open(*controller);
    ASSERT_NE(window, nullptr);
    saveFolder = folder.path();
    saveName = u"in.txt";
    UValue* openFile = controller->getValueByTag(UTextEditController::kOpenFileTag);
    openFile->setValueNotify(1, true);
    openFile->setValueNotify(0, true);
    ASSERT_NE(controller->getStream(), nullptr);
    EXPECT_EQ(controller->getViewer()->countLines(), 3);
    EXPECT_NE(title(*window).find(u"in.txt"), std::u16string::npos) << "the path of the stream's file";
    window->closeNow();
}

} // namespace
} // namespace Quillmark::ControlTests
