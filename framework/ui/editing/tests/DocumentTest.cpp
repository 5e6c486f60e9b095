/*
 * Saves, opens, reverts and activates small documents through an editor application, working on
 * real files in a temporary folder. The fixture swaps in an editor for "num" files and an alert
 * handler that answers from a variable, so a question never blocks. Tests mostly begin with
 * savedDocument, which writes a file and makes its document the active one, then call the
 * application directly or send it a menu command through ask. The alert handler, the opens flag
 * and the recent list are global and outlive a test, so the fixture's destructor puts them back.
 */
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/editing/application/GDocument.h"
#include "ui/editing/application/GRecentDocumentPaths.h"
#include "ui/editing/tests/EditorFixture.h"
#include "ui/views/controller/FController.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/dialogs/UFileDialog.h"
#include "ui/views/controller/IDocumentProvider.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace Quillmark {

// A document of one number; it can refuse to be written and to open.
class NumberDocument : public GDocument {
    QM_CMOBJECT_CLASS(NumberDocument, GDocument)
public:
    NumberDocument() = default;
    explicit NumberDocument(int32 number)
        : number(number)
    {
    }
    // A refusal returns before the stream is touched, so a failed save can be provoked without a
    // broken disk or folder.
    bool writeToStream(CmStreamContext& context) override { return !refusesWriting && context.stream()->writeInt32(number); }
    bool readFromStream(CmStreamContext& context) override { return context.stream()->readInt32(number); }
    // The answer comes from a static flag because the application creates the document itself
    // while reading a file, and a test has no instance to set up beforehand.
    bool open() override { return opens; }
    // Only counts, so that a test still holding the document can tell whether the application
    // closed it.
    void close() override { ++closes; }

    int32 number = 0;
    bool refusesWriting = false;
    int closes = 0;
    static inline bool opens = true;
};

// A saved file carries the class name, and the registration lets openDocument get from that name
// back to a NumberDocument; the editor below names only the file type, not the class.
QM_REGISTER_CLASS(NumberDocument, &GDocument::metaClassRecord);

} // namespace Quillmark

using namespace Quillmark;
using namespace Quillmark::AppTest;
using namespace Quillmark::EditorTest;

namespace {

// An editor whose documents are files of the extension "num".
class NumberEditor : public GApplication {
public:
    using GApplication::GApplication;
    const FFileType& getDocumentFileType(int32) override
    {
        // Static because the method returns a reference, which has to stay valid after the call.
        static FFileType type(u"Number Document", nullptr, u"num", nullptr, nullptr, nullptr);
        return type;
    }
};

// A window controller that shows a document.
class DocumentController : public FController, public IDocumentProvider {
public:
    QM_REFCOUNT_METHODS(FController)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The provider interface is answered here and any other request goes on to FController, so
        // the application can find the document behind a window's controller.
        if (answerInterface<IDocumentProvider>(iid, this, obj))
            return kResultOk;
        return FController::queryInterface(iid, obj);
    }
    CmObject* getDocument() override { return document; }
    // Not owned: the test that sets it has to keep the document alive for as long as the
    // controller may be asked.
    CmObject* document = nullptr;
};

// The button the next alert reports. In the Revert test 1 goes ahead and 2 declines; the fixture
// does not reset it, so a test that changes it sets 1 again.
int32 alertAnswer = 1;
std::u16string alertText;

int32 scriptedAlert(const char16* message, int32, const char16*, const char16*, const char16*, bool*)
{
    // Copied into a string of its own, since the message pointer need not outlive the call.
    alertText = message;
    return alertAnswer;
}

struct DocumentFixture : EditorFixture {
    TestSupport::TemporaryFolder folder { "qm-documents" };
    // Installing returns the handler that was there, so this one line both sets the script and
    // remembers what the destructor must restore. It runs before SetUp creates the application.
    AlertBoxHandler previousAlerts = setAlertBoxHandler(scriptedAlert);

    ~DocumentFixture() override
    {
        setAlertBoxHandler(previousAlerts);
        NumberDocument::opens = true;
        // The recent list is a global object; entries left behind would upset later tests that
        // expect a count of exactly 0 or 1.
        clearRecent();
    }
    static void clearRecent()
    {
        GRecentDocumentPaths& recent = GRecentDocumentPaths::global();
        // Takes the first entry until none is left, so no index has to be corrected as the list
        // shrinks.
        while (recent.getPaths().count() > 0)
            recent.removePath(*recent.pathAt(0));
    }
    // Called from start during SetUp, when the fixture is fully constructed, so this override is
    // the one that runs.
    std::unique_ptr<GApplication> makeApplication(int32 mode) override
    {
        return std::make_unique<NumberEditor>(mode, "Editor Test");
    }
    FNPath pathOf(const std::string& name) const
    {
        FNPath path;
        path.setNativePath(folder.at(name).c_str(), FPath::kFile);
        return path;
    }
    // A saved document of the number in the file name, the active one.
    OPtr<NumberDocument> savedDocument(const std::string& name, int32 number)
    {
        OPtr<NumberDocument> document = adoptRef(new NumberDocument(number));
        FNPath path = pathOf(name);
        // The path has to be set before the save: the null path given to saveDocument means the
        // document's own.
        document->setPath(&path);
        // A failure is only recorded and not fatal, because a fatal gtest assertion cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(application->saveDocument(document, nullptr));
        application->addDocument(document);
        application->setActiveDocument(document);
        return document;
    }
};

// A document path that names no regular file (a FIFO) is not waited on, and a file larger
// than the bound is not read: a line names each, neither opens, and no save writes over it.
TEST_F(DocumentFixture, DocumentsThatAreNoRegularFilesOrTooLargeDoNotOpen)
{
    FNPath piped = pathOf("piped.num");
    std::string pipedText;
    piped.getNativePath(pipedText);
    TestSupport::WaitedFifo fifo(pipedText);
    ASSERT_TRUE(fifo.made());
    TestSupport::WatchedDebugOutput watch;
    EXPECT_FALSE(application->openDocument(&piped, false));
    EXPECT_FALSE(fifo.end()) << "the open waited on the FIFO";
    EXPECT_NE(watch.take().find(pipedText + " is not a regular file: it is not read"), std::string::npos);

    savedDocument("large.num", 7);
    FNPath large = pathOf("large.num");
    std::string largeText;
    large.getNativePath(largeText);
    // Grows the file to 268435457 bytes, one more than the bound, without the test writing that
    // much data.
    std::filesystem::resize_file(largeText, uintmax_t(GApplication::kMaxDocumentBytes) + 1);
    EXPECT_FALSE(application->openDocument(&large, false));
    EXPECT_NE(watch.take().find(largeText + " is larger than 268435456 bytes: it is not read"), std::string::npos);

    // A document that has nothing to do with the refused files is used, so the refusal must hang
    // on the path and not on the document being saved.
    OPtr<NumberDocument> other = adoptRef(new NumberDocument(8));
    for (FNPath* refused : { &piped, &large })
        EXPECT_FALSE(application->saveDocument(other, refused));
    // Still a FIFO and still one byte over the bound: neither was replaced nor shortened by the
    // refused saves.
    EXPECT_TRUE(std::filesystem::is_fifo(pipedText));
    EXPECT_EQ(std::filesystem::file_size(largeText), uintmax_t(GApplication::kMaxDocumentBytes) + 1);
    const std::string said = watch.take();
    for (const std::string& text : { pipedText, largeText })
        EXPECT_NE(said.find(text + " was refused when it was read: it is not written over"), std::string::npos) << said;
}

// Writes 41, reads it into a second object and compares, then lets the same file fail at the open
// step.
TEST_F(DocumentFixture, SavedDocumentsReadBackAndJoinTheRecentList)
{
    OPtr<NumberDocument> document = savedDocument("one.num", 41);
    EXPECT_FALSE(document->isModified());
    FNPath path = pathOf("one.num");
    OPtr<GDocument> read = application->openDocument(&path, false);
    ASSERT_TRUE(read);
    // Checked with a fatal assertion because the cast below relies on the type.
    ASSERT_TRUE(read->isA("NumberDocument"));
    EXPECT_NE(read.get(), document.get()) << "a given path is always read";
    EXPECT_EQ(static_cast<NumberDocument*>(read.get())->number, 41);
    // The same path was saved and then opened, yet it is listed once.
    ASSERT_EQ(GRecentDocumentPaths::global().getPaths().count(), 1);
    EXPECT_TRUE(GRecentDocumentPaths::global().pathAt(0)->isEqual(&path));

    // A document that does not open is dropped.
    NumberDocument::opens = false;
    EXPECT_FALSE(application->openDocument(&path, false));
    application->removeDocument(document);
}

// The command writes the changed document under a new name and moves the document to that path,
// while the bytes of the old file stay as they were.
TEST_F(DocumentFixture, SaveNewVersionKeepsTheOldFile)
{
    OPtr<NumberDocument> document = savedDocument("song.num", 1);
    std::string old = TestSupport::readFile(folder.at("song.num"));
    // Assigning the member does not mark the document as modified, so the command still answers -1
    // until setModified is called.
    document->number = 2;
    EXPECT_EQ(ask("CanInterpret", "File", "Save New Version"), -1) << "not modified";
    document->setModified(true);
    EXPECT_EQ(ask("Interpret", "File", "Save New Version"), 1);
    EXPECT_EQ(TestSupport::readFile(folder.at("song.num")), old);
    String name(document->getPath()->getName());
    // The whole name must match: the old stem, a hyphen, two digits and the extension, as in
    // "song-02.num".
    EXPECT_TRUE(std::regex_match(std::string(name.narrowText()), std::regex("song-[0-9]{2}\\.num")))
        << name.narrowText();
    EXPECT_TRUE(std::filesystem::exists(folder.at(name.narrowText())));
    EXPECT_FALSE(document->isModified());
    application->removeDocument(document);
}

// The document refuses to be written, once through saveDocument and once through the menu command,
// and the file from the first save must survive both.
TEST_F(DocumentFixture, AFailedSaveLeavesTheOldFileAndTheDocumentModified)
{
    OPtr<NumberDocument> document = savedDocument("keep.num", 5);
    std::string old = TestSupport::readFile(folder.at("keep.num"));
    document->number = 6;
    document->setModified(true);
    document->refusesWriting = true;
    EXPECT_FALSE(application->saveDocument(document, nullptr));
    // The 1 means the command was handled, not that the save succeeded; the modified flag and the
    // file contents tell that.
    EXPECT_EQ(ask("Interpret", "File", "Save"), 1);
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(TestSupport::readFile(folder.at("keep.num")), old);
    // Counts the folder's entries: keep.num alone gives 1, and a leftover from the failed saves
    // would give 2 or more.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";

    // A target that cannot be created.
    FNPath blocked = pathOf("keep.num/inside.num");
    document->refusesWriting = false;
    EXPECT_FALSE(application->saveDocument(document, &blocked));
    application->removeDocument(document);
}

// Interpret answers -1 whether the question is declined or accepted, so the close count is what
// tells the two apart: 0 after answer 2, then 1 after answer 1.
TEST_F(DocumentFixture, RevertAsksFirst)
{
    OPtr<NumberDocument> document = savedDocument("take.num", 9);
    EXPECT_EQ(ask("CanInterpret", "File", "Revert"), 1);
    alertAnswer = 2;
    EXPECT_EQ(ask("Interpret", "File", "Revert"), -1);
    EXPECT_EQ(alertText, std::u16string(GApplication::kRevertQuestion));
    EXPECT_EQ(document->closes, 0);
    alertAnswer = 1;
    EXPECT_EQ(ask("Interpret", "File", "Revert"), -1);
    EXPECT_EQ(document->closes, 1) << "read again, the old one closed";
    application->removeDocument(document);
    EXPECT_EQ(application->getActiveDocument(), nullptr);
}

TEST_F(DocumentFixture, OnlyTheDocumentTypeOpensOnRequest)
{
    savedDocument("request.num", 3);
    TestSupport::writeFile(folder.at("notes.txt"), "text");
    application->removeDocument(application->getActiveDocument());
    // Saving the file may have listed it, so the list is emptied and the counts below come from
    // the open requests alone.
    clearRecent();
    FNPath foreign = pathOf("notes.txt");
    EXPECT_FALSE(application->openFile(foreign, nullptr));
    EXPECT_EQ(GRecentDocumentPaths::global().getPaths().count(), 0);

    // The same request as it arrives in a message: the command "OpenFile" with a path object is
    // handled and the file joins the list, while the command "Print" is answered with 0.
    FMessage request("ServiceAction");
    request.setString8("Command", "OpenFile");
    request.setObject("Path", new FNPath(pathOf("request.num")), true);
    EXPECT_EQ(application->handleMessage(request), 1);
    EXPECT_EQ(GRecentDocumentPaths::global().getPaths().count(), 1);
    FMessage other("ServiceAction");
    other.setString8("Command", "Print");
    EXPECT_EQ(application->handleMessage(other), 0);
}

// The scripted dialog picks a file that is already open. Without the reopen flag the open document
// itself comes back; with it, the file is read into a new object.
TEST_F(DocumentFixture, OpeningAnOpenDocumentThroughTheDialogReadsNothing)
{
    OPtr<NumberDocument> document = savedDocument("open.num", 7);
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    UApplicationSchemes::setDialogScheme(scheme);
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    std::string folderPath = folder.path();
    bool cancel = false;
    // Called for modal windows while scripting is on. It returns false to leave the answer to the
    // policy, and true once it has closed the dialog itself. The cancel flag is captured by
    // reference, so setting it later turns the same script into a cancelled dialog.
    auto previous = ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        if (!window.isTypeOf("UFileDialog", true))
            return false;
        auto& dialog = static_cast<UFileDialog&>(window);
        FNPath there;
        there.setNativePath(folderPath.c_str(), FPath::kFolder);
        EXPECT_TRUE(dialog.enterFolder(there));
        dialog.setFileName(u"open.num");
        if (cancel)
            window.close();
        return cancel;
    });
    EXPECT_EQ(application->openDocument(nullptr, false).get(), document.get()) << "the open one, unread";
    OPtr<GDocument> again = application->openDocument(nullptr, true);
    EXPECT_TRUE(again && again.get() != document.get()) << "reopen reads the file";
    cancel = true;
    EXPECT_FALSE(application->openDocument(nullptr, false));
    // The script refers to local variables of this test, so it has to be taken out before they go;
    // the policy and the dialog scheme are global and are put back too.
    ModalAnswerPolicy::setWindowScript(std::move(previous));
    ModalAnswerPolicy::setScripted(wasScripted);
    UApplicationSchemes::setDialogScheme(nullptr);
    application->removeDocument(document);
}

TEST_F(DocumentFixture, DamagedDocumentFilesReadNothing)
{
    OPtr<NumberDocument> document = savedDocument("whole.num", 12345);
    application->removeDocument(document);
    std::string whole = TestSupport::readFile(folder.at("whole.num"));
    // Makes sure that the 4-byte piece and the half below really are cut short.
    ASSERT_GT(whole.size(), 8u);
    std::string flipped = whole;
    // Changes bytes 0, 3, 6 and so on. An exclusive or with a nonzero value alters the byte it is
    // applied to, so the copy is sure to differ.
    for (size_t at = 0; at < flipped.size(); at += 3)
        flipped[at] = char(flipped[at] ^ 0x5A);
    std::string foreign = whole;
    // Swaps the class name for that of a class that is no document. "FNPath" and 8 zeros make 14
    // bytes, the length of "NumberDocument", so nothing after it shifts. The explicit length is
    // needed because the literal contains zeros.
    foreign.replace(foreign.find("NumberDocument"), 14, "FNPath\0\0\0\0\0\0\0\0", 14);
    // Covers an empty file, three truncations down to a single missing byte, altered bytes, a
    // foreign class and plain noise.
    for (const std::string& bytes : { std::string(), whole.substr(0, 4), whole.substr(0, whole.size() / 2),
             whole.substr(0, whole.size() - 1), flipped, foreign, std::string(64, '\xff') }) {
        TestSupport::writeFile(folder.at("damaged.num"), bytes);
        FNPath path = pathOf("damaged.num");
        EXPECT_FALSE(application->openDocument(&path, false)) << bytes.size();
    }
    FNPath missing = pathOf("missing.num");
    EXPECT_FALSE(application->openDocument(&missing, false));
}

// The document reaches the application through the window's controller: activating the window
// makes it active, and deactivating the window leaves none active.
TEST_F(DocumentFixture, AnActivatedDocumentWindowMakesItsDocumentActive)
{
    OPtr<NumberDocument> document = adoptRef(new NumberDocument(1));
    OPtr<DocumentController> controller = adoptRef(new DocumentController);
    controller->document = document;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, u"Doc"));
    window->setWindowController(controller);
    UDesktop::instance()->addWindow(window);
    EXPECT_TRUE(window->onActivate(true));
    EXPECT_EQ(application->getActiveDocument(), document.get());
    // Save As is on offer although the document was never given a path.
    EXPECT_EQ(ask("CanInterpret", "File", "Save As"), 1);
    EXPECT_TRUE(window->onActivate(false));
    EXPECT_EQ(application->getActiveDocument(), nullptr);
    // The window leaves the global desktop and lets go of its controller before the local
    // references end.
    UDesktop::instance()->removeWindow(window);
    window->setWindowController(nullptr);
}

} // namespace
