/*
 * Tests the services an application offers to plug-in components: menu items, texts, commands,
 * opening files, start-up texts and creating objects by class id. ServicesFixture runs a
 * ServedEditor as the application, which records the requests that reach it and whose two
 * switches, opens and offersCall, change its answers. Most tests call the shared
 * UApplicationService through one of its interfaces, then compare the returned code with what the
 * editor recorded.
 */
#include "base/core/object/ClassFactory.h"
#include "base/modules/services/FServiceProvider.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/application/IApplicationCall.h"
#include "ui/application/application/IApplicationCaller.h"
#include "ui/application/application/IApplicationFileOpener.h"
#include "ui/application/application/IApplicationService.h"
#include "ui/application/application/IInstanceCreator.h"
#include "ui/application/application/IStartupTextWide.h"
#include "ui/application/application/UApplicationService.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/menus/IMenuBarContainer.h"
#include "ui/application/menus/UMenu.h"
#include "ui/editing/application/UHostMenuBar.h"
#include "ui/editing/tests/EditorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::EditorTest;

namespace {

std::string narrow(const String& text)
{
    return text.narrowText();
}

std::string nativeOf(const FNPath& path)
{
    std::string native;
    path.getNativePath(native);
    return native;
}

// Doubles the value it is called with.
class Doubler : public IApplicationCall {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IApplicationCall>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    // The counts are constant because the Doubler is a plain member of ServedEditor: it lives as
    // long as the editor, and a release must not delete it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    uint32 call(uint32 value) override { return value * 2; }
};

// Records what it is asked to open and the start-up texts; offers a further interface.
class ServedEditor : public GApplication {
public:
    ServedEditor()
        : GApplication(kStandAlone, "Editor Test")
    {
    }
    // The request is recorded before the answer is given, so refused files appear in the list too.
    // With a folder the entry reads "file in folder", otherwise it is the file's path alone.
    bool openFile(const FNPath& path, const FNPath* projectFolder) override
    {
        opened.push_back(nativeOf(path) + (projectFolder ? " in " + nativeOf(*projectFolder) : ""));
        return opens;
    }
    void showStartupText(const char16* text) override { startupTexts.push_back(narrow(String(text))); }
    tresult queryApplicationInterface(const FUID& iid, void** obj) override
    {
        // With offersCall off the base class answers, which lets one test see both the missing and
        // the offered interface.
        return offersCall ? doubler.queryInterface(iid, obj) : GApplication::queryApplicationInterface(iid, obj);
    }

    std::vector<std::string> opened;
    std::vector<std::string> startupTexts;
    bool opens = true;
    bool offersCall = false;
    Doubler doubler;
};

struct ServicesFixture : EditorFixture {
    std::unique_ptr<GApplication> makeApplication(int32) override { return std::make_unique<ServedEditor>(); }
    // The cast holds because makeApplication creates a ServedEditor for each argument.
    ServedEditor& editor() { return static_cast<ServedEditor&>(*application); }
    UApplicationService& service = UApplicationService::instance();

    template<class I>
    I* face()
    {
        void* obj = nullptr;
        EXPECT_EQ(service.queryInterface(I::iid, &obj), kResultOk);
        return static_cast<I*>(obj);
    }

    // Creates the menu bar through the class factory, as a component would, and adopts the
    // reference that comes with it. The pointer is empty when the factory makes nothing, so
    // callers check it before use.
    OPtr<CmObject> hostMenuBar()
    {
        FUnknown* made = ClassFactory::instance()->createObject(UHostMenuBar::kClassId);
        return OPtr<CmObject>(made ? CmObject::fromInterface(made) : nullptr, Adopt);
    }
};

// Gives null when the object does not offer the interface. The test using it pairs a successful
// query with a release at its end.
IHostMenuBar* menuFace(CmObject& object)
{
    void* obj = nullptr;
    object.queryInterface(IHostMenuBar::iid, &obj);
    return static_cast<IHostMenuBar*>(obj);
}

} // namespace

TEST(HostMenuBar, IsRegisteredUnderItsSixteenBytes)
{
    TUID bytes;
    UHostMenuBar::kClassId.toTUID(bytes);
    const uint8 expected[] = { 0x19, 0x91, 0x2A, 0xA4, 0x1E, 0x16, 0x47, 0x45, 0x98, 0xA2, 0x6F, 0xB7, 0x69, 0x14,
        0x0E, 0x24 };
    // Both sides are built with an explicit length of 16, so a zero byte would not end the
    // comparison early.
    EXPECT_EQ(std::string(bytes, 16), std::string(reinterpret_cast<const char*>(expected), 16));
    FUnknown* made = ClassFactory::instance()->createObject(UHostMenuBar::kClassId);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(CmObject::fromInterface(made)->isTypeOf("UHostMenuBar", false));
    made->release();
}

TEST(ApplicationServices, ComponentsReachThemThroughTheHostContextTheyAreGiven)
{
    // The host context the framework hands to plug-in factories and services.
    FServiceProvider& context = FServiceProvider::instance();
    // Equal pointers show that the context hands out the service's own interfaces, not those of a
    // second object.
    for (const FUID& iid : { IApplicationService::iid, IApplicationFileOpener::iid, IStartupTextWide::iid,
             IApplicationCaller::iid, IInstanceCreator::iid }) {
        void* fromContext = nullptr;
        ASSERT_EQ(context.queryInterface(iid, &fromContext), kResultOk);
        void* own = nullptr;
        ASSERT_EQ(UApplicationService::instance().queryInterface(iid, &own), kResultOk);
        EXPECT_EQ(fromContext, own);
    }
}

TEST_F(ServicesFixture, HostMenuBarInsertsBeforeTheNumberedSeparatorAndRemovesByTag)
{
    OPtr<CmObject> object = hostMenuBar();
    ASSERT_TRUE(object);
    IHostMenuBar* menus = menuFace(*object);
    ASSERT_NE(menus, nullptr);
    UMenu* file = application->getFileMenu();
    file->setName(u"File");
    int32 firstSeparator = 3;
    // The positions below are counted from this separator at index 3, so the layout of the menu is
    // checked first.
    ASSERT_TRUE(file->getItem(firstSeparator)->isSeparator());
    int32 count = file->countItems();

    // Position 0 puts the item before the first separator, at index 3, and pushes the separator to
    // 4. Position 99 is past the last separator, so the item goes to the end. The menu name
    // matches in any case, but an unknown menu is an invalid argument. The tag 4000000000 is above
    // the largest int32, which shows that it stays unsigned.
    EXPECT_EQ(menus->insertCommandItem(4000000000u, "file", nullptr, 0, "Plug", "First"), kResultOk);
    EXPECT_EQ(menus->insertCommandItem(4000000000u, "FILE", nullptr, 99, "Plug", "Last"), kResultOk);
    EXPECT_EQ(menus->insertCommandItem(7, "File", nullptr, 99, "Plug", "Other"), kResultOk);
    EXPECT_EQ(menus->insertCommandItem(7, "Tools", nullptr, 0, "Plug", "Nowhere"), kInvalidArgument);

    UMenuItem* first = file->getItem(firstSeparator);
    // An inserted item carries its tag as a decimal name.
    EXPECT_EQ(narrow(first->getName()), "4000000000");
    EXPECT_TRUE(first->hasFlags(UMenuItem::kNoTidy));
    // With count items at the start, "First" makes count + 1, so "Last" lands at index count + 1
    // and "Other" at count + 2.
    EXPECT_EQ(narrow(file->getItem(count + 1)->getName()), "4000000000");
    GCommand* command = GCommandManager::instance()->findCommand("Plug", "First");
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->isApplicationCommand());

    // Both items with this tag go in one call, wherever they stand. Only "Other" is left of the
    // three, now the last item at index count.
    EXPECT_EQ(menus->removeCommandItems(4000000000u), kResultOk);
    EXPECT_EQ(file->countItems(), count + 1);
    EXPECT_EQ(narrow(file->getItem(count)->getName()), "7");

    void* container = nullptr;
    ASSERT_EQ(menus->queryInterface(IMenuBarContainer::iid, &container), kResultOk);
    EXPECT_EQ(static_cast<IMenuBarContainer*>(container)->countMenus(), bar->countMenus());
    static_cast<IMenuBarContainer*>(container)->release();

    // Without a menu bar the calls fail as a whole, a different code from the invalid argument
    // given for an unknown menu.
    UController::instance()->setMenuBar(nullptr);
    EXPECT_EQ(menus->insertCommandItem(7, "File", nullptr, 0, "Plug", "Late"), kResultFailed);
    EXPECT_EQ(menus->removeCommandItems(7), kResultFailed);
    menus->release();
}

TEST_F(ServicesFixture, TextsComeFromTheApplicationAndFitTheirBuffers)
{
    application->setVersion("2.5", "417");
    auto* texts = face<IApplicationService>();
    auto* wide = face<IApplicationServiceWide>();
    EXPECT_STREQ(texts->getApplicationName8(), "Editor Test");
    EXPECT_STREQ(texts->getVersion8(), "2.5");
    EXPECT_STREQ(texts->getBuild8(), "417");
    EXPECT_EQ(narrow(String(wide->getApplicationName16())), "Editor Test");
    EXPECT_EQ(narrow(String(wide->getVersion16())), "2.5");
    EXPECT_EQ(wide->getReserved(), 0);

    std::string folder = nativeOf(UController::instance()->getModuleFolder());
    // The folder must be longer than three characters, or the short buffers below would cut
    // nothing.
    ASSERT_GT(folder.size(), 3u);
    char8 full[1024];
    EXPECT_EQ(texts->copyModuleFolder8(full, sizeof(full)), kResultOk);
    EXPECT_EQ(std::string(full), folder);
    // Four characters hold three of the path and the terminator. The cut still counts as success,
    // so a caller cannot tell from the result that the path is incomplete.
    char8 cut[4];
    EXPECT_EQ(texts->copyModuleFolder8(cut, sizeof(cut)), kResultOk);
    EXPECT_EQ(std::string(cut), folder.substr(0, 3));
    EXPECT_EQ(texts->copyModuleFolder8(nullptr, 0), kResultOk);
    char16 wideCut[4];
    // The size is given in characters, not bytes, so this cut matches the narrow one.
    EXPECT_EQ(wide->copyModuleFolder16(wideCut, 4), kResultOk);
    EXPECT_EQ(narrow(String(wideCut)), folder.substr(0, 3));

    char8 translated[8] = "xyz";
    EXPECT_EQ(texts->translate("Undo", translated, sizeof(translated)), kResultOk);
    EXPECT_STREQ(translated, "Undo");
    // Unlike the folder, a text that does not fit is not cut: its 15 characters and terminator
    // exceed the 8 available, so the buffer is emptied while the result stays kResultOk.
    EXPECT_EQ(texts->translate("Too long for it", translated, sizeof(translated)), kResultOk);
    EXPECT_STREQ(translated, "");
    EXPECT_EQ(texts->translate(nullptr, translated, sizeof(translated)), kInvalidArgument);
    EXPECT_EQ(texts->translate("Undo", nullptr, 8), kInvalidArgument);
}

TEST_F(ServicesFixture, CommandsAreAskedAndPerformedThroughTheCommandService)
{
    auto* texts = face<IApplicationService>();
    EXPECT_NE(texts->doCommand("Edit", "Undo", false), kResultOk) << "nothing to undo";
    // Performing one action leaves exactly one step to undo.
    performOn(*editor().getDefaultProcessor(), u"Fade");
    // With false the command is only asked for, so the step is still there for the next call. With
    // true it is performed, after which asking again finds nothing to undo.
    EXPECT_EQ(texts->doCommand("Edit", "Undo", false), kResultOk);
    EXPECT_EQ(texts->doCommand("Edit", "Undo", true), kResultOk);
    EXPECT_NE(texts->doCommand("Edit", "Undo", false), kResultOk) << "undone";
}

TEST_F(ServicesFixture, FilesOpenAtOnceOnTheMainThreadAndLaterFromOthers)
{
    auto* opener = face<IApplicationFileOpener>();
    OPtr<FNPath> file = adoptRef(new FNPath(FNPath::kFile));
    file->setNativePath("/tmp/song.prj", FNPath::kFile);
    OPtr<FNPath> folder = adoptRef(new FNPath(FNPath::kFolder));
    folder->setNativePath("/tmp/projects", FNPath::kFolder);
    OPtr<CmString> text = adoptRef(new CmString("x"));
    // An object that is no path: as the folder it is ignored and the file opens without one, as
    // the file it is refused before the editor sees it.
    FUnknown* notAPath = static_cast<FObject*>(text.get());

    EXPECT_EQ(opener->openFile(file.get(), notAPath), kResultOk);
    editor().opens = false;
    // On the main thread the editor's own answer comes back: opens is false, so the result is
    // kResultFalse although the request was recorded.
    EXPECT_EQ(opener->openFile(file.get(), folder.get()), kResultFalse);
    EXPECT_EQ(opener->openFile(notAPath, nullptr), kResultFalse);
    ASSERT_EQ(editor().opened.size(), 2u);
    EXPECT_EQ(editor().opened[0], "/tmp/song.prj");
    EXPECT_EQ(editor().opened[1], "/tmp/song.prj in /tmp/projects");

    tresult fromThread = kResultFailed;
    // Off the main thread the request is only queued, so kResultOk means accepted, not opened:
    // opens is still false here. The join comes before fromThread is read.
    std::thread other([&] { fromThread = opener->openFile(file.get(), folder.get()); });
    other.join();
    EXPECT_EQ(fromThread, kResultOk);
    // postOpenFile queues even when called on the main thread.
    EXPECT_EQ(face<IApplicationService>()->postOpenFile("/tmp/posted.prj", nullptr), kResultOk);
    EXPECT_EQ(editor().opened.size(), 2u) << "posted, not yet opened";
    // Dispatching delivers both queued requests in the order they were posted, the thread's first.
    FMessenger::instance()->dispatchMessages();
    ASSERT_EQ(editor().opened.size(), 4u);
    EXPECT_EQ(editor().opened[2], "/tmp/song.prj in /tmp/projects");
    EXPECT_EQ(editor().opened[3], "/tmp/posted.prj");
}

TEST_F(ServicesFixture, FurtherInterfacesStartupTextsAndObjectsByClassId)
{
    auto* caller = face<IApplicationCaller>();
    // Starts non-null, so the null found after the refused query shows that the service cleared
    // it.
    void* obj = &obj;
    EXPECT_EQ(face<IApplicationService>()->queryApplication(IApplicationCall::iid, &obj), kResultFalse);
    EXPECT_EQ(obj, nullptr);
    // Without the interface there is nothing to call, and the caller answers with all bits set.
    EXPECT_EQ(caller->callApplicationInterface(21), 0xFFFFFFFFu);
    editor().offersCall = true;
    EXPECT_EQ(face<IApplicationService>()->queryApplication(IApplicationCall::iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IApplicationCall*>(&editor().doubler));
    // The value passes through the Doubler: 21 * 2 = 42.
    EXPECT_EQ(caller->callApplicationInterface(21), 42u);

    // The narrow and the wide text end in the same showStartupText of the application, in the
    // order of the calls.
    face<IStartupText>()->showStartupText8("Loading skin");
    face<IStartupTextWide>()->showStartupText16(u"Loading presets");
    EXPECT_EQ(editor().startupTexts, (std::vector<std::string> { "Loading skin", "Loading presets" }));

    FUnknown* made = nullptr;
    EXPECT_EQ(face<IInstanceCreator>()->createInstance(UHostMenuBar::kClassId, &made), kResultOk);
    ASSERT_NE(made, nullptr);
    made->release();
    // made still holds the address of the released object, so the null afterwards shows that a
    // failed creation resets it.
    EXPECT_EQ(face<IInstanceCreator>()->createInstance(FUID(1, 2, 3, 4), &made), kResultFalse);
    EXPECT_EQ(made, nullptr);

    void* unknown = nullptr;
    EXPECT_EQ(service.queryInterface(FUnknown::iid, &unknown), kResultOk);
    EXPECT_EQ(service.queryInterface(FUID(1, 2, 3, 4), &unknown), kNoInterface);
}
