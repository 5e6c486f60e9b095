/*
 * Checks the adapters through which a host embeds one of the framework's views, with the tests
 * playing the host. Attaching puts the page into a child window inside the host's native window,
 * sizes and keys then travel through the adapter to the page, and removing takes the child window
 * away again. Resize requests run the other way, from the adapter to the host's frame. Several
 * tests also count references, since adapter, page and frame hold on to each other only for a
 * limited time.
 */
#include "base/core/object/FObject.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/hostviews/UHostPlugView.h"
#include "ui/application/hostviews/UHostPlugViewObsolete.h"
#include "ui/application/native/UChildWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The host's side: a shown window whose native window the host hands over as the parent,
// and its frame, which notes the sizes the embedded view asks for.
class HostFrame : public FObject, public IEmbeddingFrame {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IEmbeddingFrame>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult resizeEmbeddedView(IEmbeddableView* view, Rect* newSize) override
    {
        // The request is only noted and accepted; nothing is resized. The rectangle is copied, so
        // later changes by the caller do not alter the record.
        asker = view;
        requested.push_back(*newSize);
        return kResultOk;
    }
    IEmbeddableView* asker = nullptr;
    std::vector<Rect> requested;
};

struct HostWindow {
    HostWindow()
        : window(adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(100, 100, 600, 500))))
    {
        window->show();
    }
    // Closing is explicit, since the window is on the desktop as well as held here.
    ~HostWindow() { window->closeNow(); }
    void* handle() { return window->getSystemWindow(); }

    OPtr<ViewTests::TestWindow> window;
};

// A page that notes the keys its window hands it.
class KeyView : public UBaseView {
public:
    KeyView()
        : UBaseView(URect(10, 20, 210, 120), 0, u"page")
    {
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        // Returning true marks the key as taken, which the adapter reports to the host as
        // kResultOk.
        keys.push_back(key.character);
        return true;
    }
    std::vector<char16> keys;
};

class HostKeyRecorder : public FObject, public IKeyHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override { return FObject::queryInterface(iid, obj); }
    bool onKeyDown(const UKeyCode& key) override
    {
        keys.push_back(key.character);
        return true;
    }
    bool onKeyUp(const UKeyCode&) override { return false; }
    std::vector<char16> keys;
};

// The host window is declared after the application, so it closes first, while the desktop still
// exists.
struct HostPlugViews : ::testing::Test {
    ApplicationFixture application;
    UDesktop& desktop = *application.controller.getDesktop();
    HostWindow host;
};

} // namespace

TEST_F(HostPlugViews, AttachingMakesAChildWindowInTheHostsWindowAndRemovingDestroysIt)
{
    OPtr<UView> page = adoptRef(new UView(URect(10, 20, 210, 120), u"page"));
    OPtr<UHostPlugView> plug = adoptRef(new UHostPlugView(page));
    // The page's frame is 10,20 to 210,120. The host sees it moved to the origin: 210-10 = 200
    // wide and 120-20 = 100 high.
    Rect size;
    EXPECT_EQ(plug->getSize(&size), kResultOk);
    EXPECT_EQ(size, Rect(0, 0, 200, 100)) << "detached, the view's own size";
    Rect wanted(0, 0, 300, 150);
    // Resizing and removing need an attached window, so both fail before attached(), while
    // getSize() already works.
    EXPECT_EQ(plug->onSize(&wanted), kResultFailed);
    EXPECT_EQ(plug->removed(), kResultFailed);
    EXPECT_EQ(plug->supportsPlatformType("anything"), kResultOk);

    ASSERT_EQ(plug->attached(host.handle(), "X11Window"), kResultOk);
    // The cast itself checks nothing; the type test two lines on confirms that the parent really
    // is a child window.
    auto* child = static_cast<UChildWindow*>(page->getParent());
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isTypeOf("UChildWindow", true));
    EXPECT_EQ(child->getParentHandle(), host.handle());
    EXPECT_TRUE(desktop.containsWindow(child));
    EXPECT_EQ(page->getAttach(), uint32(UView::kAttachMask));
    EXPECT_EQ(plug->attached(host.handle(), "X11Window"), kResultFailed) << "one window at a time";
    // The host's window and one child: the refused second attach left no window behind.
    EXPECT_EQ(desktop.countWindows(), 2);

    EXPECT_EQ(plug->onSize(&wanted), kResultOk);
    EXPECT_EQ(plug->getSize(&size), kResultOk);
    EXPECT_EQ(size, Rect(0, 0, 300, 150));
    EXPECT_EQ(plug->onSize(nullptr), kInvalidArgument);

    EXPECT_EQ(plug->removed(), kResultOk);
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(desktop.countWindows(), 1) << "no window stays behind";
    EXPECT_EQ(plug->attached(host.handle(), "X11Window"), kResultOk) << "and it attaches again";
    EXPECT_EQ(plug->removed(), kResultOk);
    // addRef() returns the new count, so 3 is the two lasting references plus this one. The
    // release afterwards restores the count.
    EXPECT_EQ(page->addRef(), 3u) << "the test's and the plug view's references only";
    page->release();
}

TEST_F(HostPlugViews, TheFrameResizesAndTheTemplateDecidesWhetherTheHostMay)
{
    // The inner adoptRef takes over the reference from creation. The temporary pointer gives it up
    // after the call, leaving the adapter to keep the view alive.
    OPtr<UHostPlugView> plug = adoptRef(new UHostPlugView(OPtr<UView>(adoptRef(new UView(URect(0, 0, 50, 50), u"p")))));
    EXPECT_EQ(plug->canResize(), kResultFalse);
    Rect rect(0, 0, 80, 90);
    // A view that is not resizable refuses with kResultFalse; once it is resizable, the same
    // rectangle is accepted unchanged.
    EXPECT_EQ(plug->constrainSize(&rect), kResultFalse);
    EXPECT_EQ(plug->requestResize(&rect), kResultFalse) << "no frame";
    plug->setResizable(true);
    EXPECT_EQ(plug->canResize(), kResultOk);
    EXPECT_EQ(plug->constrainSize(&rect), kResultOk);
    EXPECT_EQ(rect, Rect(0, 0, 80, 90));

    OPtr<HostFrame> frame = adoptRef(new HostFrame);
    EXPECT_EQ(plug->setFrame(frame), kResultOk);
    EXPECT_EQ(plug->requestResize(&rect), kResultOk);
    // The cast picks the same interface face that the frame recorded, so that like is compared
    // with like.
    EXPECT_EQ(frame->asker, static_cast<IEmbeddableView*>(plug.get()));
    EXPECT_EQ(frame->requested, (std::vector<Rect> { Rect(0, 0, 80, 90) }));
    EXPECT_EQ(plug->setFrame(nullptr), kResultOk);
    // 2 is the test's reference plus this one; an adapter still holding the frame would make it 3.
    EXPECT_EQ(frame->addRef(), 2u) << "the old frame was let go";
    frame->release();
}

TEST_F(HostPlugViews, AStandAloneViewTakesKeysThroughItsWindowAndABaseViewsControllerRulesIt)
{
    // A plain pointer, valid as long as the adapter created below holds the page.
    auto* page = new KeyView;
    OPtr<ViewTests::AnsweringController> controller = adoptRef(new ViewTests::AnsweringController);
    // Set before attaching, so the child window already has it as its window controller when
    // attached() returns.
    page->setController(controller);
    OPtr<UHostPlugView> plug = adoptRef(new UHostPlugView(OPtr<UView>(adoptRef(page))));
    ASSERT_EQ(plug->attached(host.handle(), "X11Window"), kResultOk);
    UChildWindow* child = plug->getView() ? static_cast<UChildWindow*>(page->getParent()) : nullptr;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getWindowController(), static_cast<IController*>(controller.get()));

    EXPECT_EQ(plug->onKeyDown(u'a', 0, 0), kResultOk);
    EXPECT_EQ(page->keys, (std::vector<char16> { u'a' }));
    EXPECT_EQ(plug->onFocus(true), kResultOk);
    // Once detached the two calls answer differently: focus fails, while a key is merely not
    // taken.
    plug->removed();
    EXPECT_EQ(plug->onFocus(true), kResultFailed);
    EXPECT_EQ(plug->onKeyDown(u'b', 0, 0), kResultFalse) << "detached, nothing takes it";
}

// Not on the shared fixture, because the application has to be made in plug-in mode. The adapter
// is never attached here, so the letter can only get to the recorder through the controller's list
// of key handlers.
TEST(HostPlugViewModule, InAPlugInModuleALetterReachesTheKeyHandlersWithoutAFocusedWindow)
{
    ApplicationFixture application(UApplication::kPlugInMode);
    HostWindow host;
    OPtr<HostKeyRecorder> recorder = adoptRef(new HostKeyRecorder);
    application.controller.addKeyHandler(recorder);
    OPtr<UHostPlugView> plug = adoptRef(new UHostPlugView(OPtr<UView>(adoptRef(new UView(URect(0, 0, 50, 50), u"p")))));
    // The last argument carries the modifiers: bit 0x1 stays in the controller's state from this
    // call until the matching onKeyUp().
    EXPECT_EQ(plug->onKeyDown(u'x', 0, 0x1), kResultOk);
    EXPECT_EQ(recorder->keys, (std::vector<char16> { u'x' }));
    EXPECT_EQ(application.controller.getModifierState() & 0x1, 0x1) << "held while the key is down";
    plug->onKeyUp(u'x', 0, 0x1);
    EXPECT_EQ(application.controller.getModifierState() & 0x1, 0);
    // Taken off the list before the recorder and the application go out of scope.
    application.controller.removeKeyHandler(recorder);
}

TEST_F(HostPlugViews, TheOldInterfaceWidensSignedCharactersAndIgnoresTheWheel)
{
    auto* field = new KeyView;
    OPtr<UHostPlugViewObsolete> plug = adoptRef(new UHostPlugViewObsolete(OPtr<UView>(adoptRef(field))));
    EXPECT_EQ(plug->onWheel(3.0f), kResultOk);
    EXPECT_EQ(plug->idle(), kResultOk);
    // The old interface takes only the parent handle, without a platform type.
    ASSERT_EQ(plug->attached(host.handle()), kResultOk);
    EXPECT_EQ(plug->attached(host.handle()), kResultFailed);
    // As a signed 8-bit value 0xE9 is 233-256 = -23. Widening keeps the sign, so the 16-bit
    // character is 65536-23 = 0xFFE9 and not 0x00E9.
    EXPECT_EQ(plug->onKeyDown(char8(0xE9), 0, 0), kResultOk);
    EXPECT_EQ(field->keys, (std::vector<char16> { char16(0xFFE9) }));
    void* face = nullptr;
    EXPECT_EQ(plug->queryInterface(IEmbeddableViewOld2::iid, &face), kResultOk);
    EXPECT_EQ(face, static_cast<IEmbeddableViewOld2*>(plug.get()));
    // Gives back the reference that the successful query added; without it the adapter would never
    // be destroyed.
    plug->release();
    EXPECT_EQ(plug->removed(), kResultOk);
}
