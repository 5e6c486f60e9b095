/*
 * Tests the skin service through its public interfaces: identity of its faces, loading and its
 * alerts, colour lookup, and the views, windows and popups built from templates. A base fixture
 * makes the service by class id and redirects alerts into a list; a derived one adds an
 * application and a headless monitor for the tests that open windows. Most tests first add the
 * same small skin text and then ask for its templates by name. The alert list and the probed
 * holder are shared by the whole process, because plain functions without a context argument fill
 * them.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNPath.h"
#include "ui/application/hostviews/UHostPlugView.h"
#include "ui/application/hostviews/UHostPlugViewObsolete.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/service/USkinService.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/tests/PlugSideFakes.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::SkinServiceTests {

using PlugSideFakes::FakeController;
using PlugSideFakes::FakeRef;

// Plain has a fixed size, Limited adds the sizelimit that makes its host view resizable, and
// Probed names a view class that must be registered before the template is built. No template is
// called "Unknown", which the tests use as a failing name.
constexpr const char8* kServiceSkin = R"(<skin>
<scheme><color name="back" value="#102030" group="display|hue"/></scheme>
<templates>
  <template name="Plain" size="0,0,40,30"><view title="inner" size="1,1,5,5"/></template>
  <template name="Probed" size="0,0,40,30"><view name="ServiceProbe" size="1,1,5,5"/></template>
  <template name="Limited" size="0,0,40,30" sizelimit="40,30,400,300"/>
</templates>
</skin>)";

// The list outlives the single test, so the fixture empties it before each one.
std::vector<std::string>& alerts()
{
    static std::vector<std::string> shown;
    return shown;
}

void recordAlert(const char16* text)
{
    alerts().emplace_back(String(text).narrowText());
}

// Returns a reference to the stored pointer, so that the factory below can write it and the test
// can read it back.
UIWizard*& probedHolder()
{
    static UIWizard* holder = nullptr;
    return holder;
}

OPtr<UView> makeServiceProbe(UIViewElement& element, IController*)
{
    // The current holder is recorded at this moment because it is set only for the time of the
    // build; after createPlugView returns, the earlier one is current again.
    probedHolder() = UIWizard::current();
    return adoptRef(new UView(element.getSize(), u"probe"));
}

// A service made by class id, with the alerts recorded.
struct SkinService : ::testing::Test {
    SkinService()
    {
        alerts().clear();
        // The handler is global to the process, so the earlier one is kept here and put back by
        // the destructor.
        previousHandler = setAlertHandler(recordAlert);
        FUnknown* made = ClassFactory::instance()->createObject(ISkinService::kThirdIid);
        // The query takes its own reference before the first one is released, so the component
        // survives the exchange and service ends up holding the only reference taken here.
        ISkinService* face = queryInterfaceOf<ISkinService>(made);
        made->release();
        service = adoptRef(face);
    }
    ~SkinService() override { setAlertHandler(previousHandler); }

    // The cast holds because the class id creates a USkinService. The reference is usable only
    // while service holds the component, so not after a test has set service to null.
    USkinService& component() { return *static_cast<USkinService*>(service.get()); }
    tresult addText(const char8* text) { return service->addSkinText(text); }

    AlertHandler previousHandler = nullptr;
    OPtr<ISkinService> service;
    FakeRef<FakeController> side;
};

TEST_F(SkinService, TheServiceIdsGiveOneInterfaceAndTheFObjectIdItsHolder)
{
    ASSERT_TRUE(service);
    for (const FUID& iid : { ISkinService::iid, ISkinService::kSecondIid, ISkinService::kThirdIid, ISkinService::kFourthIid }) {
        void* face = nullptr;
        ASSERT_EQ(service->queryInterface(iid, &face), kResultOk);
        EXPECT_EQ(face, service.get());
        // Each successful query adds a reference. Releasing it right away keeps the count level,
        // and the fixture's own reference keeps the component alive.
        service->release();
    }
    OPtr<FObject> holder = adoptRef(queryInterfaceOf<FObject>(service.get()));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->isTypeOf("UIWizard", false));
    EXPECT_EQ(static_cast<CmObject*>(holder.get()), &component().getWizard());

    OPtr<ISkinColorTransforms> transforms = adoptRef(queryInterfaceOf<ISkinColorTransforms>(service.get()));
    ASSERT_TRUE(transforms);
    // Starts at 5 to show that the call writes 0 even though it answers kResultFalse.
    int32 state = 5;
    EXPECT_EQ(transforms->getTransformState(&state), kResultFalse);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(transforms->commitTransformState(), kResultFalse);
    OPtr<FUnknown> lookup = adoptRef(queryInterfaceOf<FUnknown>(service.get()));
    // The FUnknown id answers with the colour lookup face, not with the ISkinService one. The
    // colour test below relies on this when it casts the result.
    EXPECT_EQ(lookup.get(), static_cast<ISkinColorLookup*>(&component()));
    void* none = nullptr;
    EXPECT_EQ(service->queryInterface(FUID(1, 2, 3, 4), &none), kNoInterface);
}

TEST_F(SkinService, FailedLoadsAlertAndKeepTheSkinMalformedTextIsSilent)
{
    EXPECT_EQ(addText(kServiceSkin), kResultOk);
    // Text that breaks off inside a tag still answers kResultOk and raises no alert, unlike a
    // resource that cannot be loaded.
    EXPECT_EQ(addText("<skin><templates><template name="), kResultOk);
    EXPECT_TRUE(alerts().empty());

    // Taken before the failing loads, to show that they leave the global skin options as they
    // were.
    const uint32 options = SkinOptions::get();
    EXPECT_EQ(service->loadSkinArchiveFromResource(nullptr, u"Missing.qrf"), kResultFalse);
    EXPECT_EQ(service->loadSkinFromResource(nullptr, u"Missing.xml"), kResultFalse);
    ASSERT_EQ(alerts().size(), 2u);
    // rfind with position 0 can match only at the start, so this checks that the alert begins with
    // the fixed text; the line break looked for next may stand anywhere.
    EXPECT_EQ(alerts()[0].rfind(USkinService::kLoadFailedText, 0), 0u) << alerts()[0];
    EXPECT_NE(alerts()[0].find('\n'), std::string::npos);
    EXPECT_EQ(SkinOptions::get(), options);
    FUnknown* view = nullptr;
    EXPECT_EQ(service->createPlugView("Plain", side.get(), &view), kResultOk) << "the old skin stays";
    OPtr<FUnknown> kept = adoptRef(view);

    OPtr<FNPath> folder = adoptRef(new FNPath);
    // An object that is no path and a null are refused as arguments, without an alert. The empty
    // FNPath after them is a valid argument whose load fails, which brings the count from 2 to 3.
    EXPECT_EQ(service->loadSkinFromPath(side->unknown()), kInvalidArgument);
    EXPECT_EQ(service->loadSkinFromPath(nullptr), kInvalidArgument);
    EXPECT_EQ(service->loadSkinFromPath(static_cast<FObject*>(folder.get())), kResultFalse);
    EXPECT_EQ(alerts().size(), 3u);
}

TEST_F(SkinService, ColoursAreLookedUpInTheSchemeWithTheirGroup)
{
    OPtr<ISkinColorLookup> lookup;
    {
        void* face = nullptr;
        ASSERT_EQ(service->queryInterface(FUnknown::iid, &face), kResultOk);
        // A cast from void* adjusts no pointer, so the way leads over FUnknown* first and then
        // down to the lookup interface.
        lookup = adoptRef(static_cast<ISkinColorLookup*>(static_cast<FUnknown*>(face)));
    }
    uint32 color = 0;
    uint32 group = 0;
    EXPECT_EQ(lookup->getColor("back", &color), kResultFalse) << "no skin yet";
    EXPECT_EQ(lookup->getColorAndGroup("back", &color, &group), kResultFalse);
    addText(kServiceSkin);
    EXPECT_EQ(lookup->getColor("back", &color), kResultOk);
    // The skin writes #102030 without alpha, and the lookup gives it as opaque: FF in the top
    // byte, then 10, 20 and 30.
    EXPECT_EQ(color, 0xFF102030u);
    EXPECT_EQ(lookup->getColorAndGroup("back", &color, &group), kResultOk);
    EXPECT_EQ(group, uint32(SkinSyntax::parseGroup("display|hue")));
    FUnknown* bitmap = nullptr;
    EXPECT_EQ(service->getBitmap("none", &bitmap), kResultFalse);
    EXPECT_EQ(bitmap, nullptr);
}

TEST_F(SkinService, BuildsWithItsOwnHolderCurrent)
{
    // A static local registers the class once per process, so repeating the test does not register
    // it again and still sees the first result.
    static const bool registered = SkinClassRegistry::registerViewClass("ServiceProbe", makeServiceProbe);
    ASSERT_TRUE(registered);
    addText(kServiceSkin);
    UIWizard* before = UIWizard::current();
    FUnknown* made = nullptr;
    ASSERT_EQ(service->createPlugView("Probed", side.get(), &made), kResultOk);
    OPtr<FUnknown> view = adoptRef(made);
    EXPECT_EQ(probedHolder(), &component().getWizard());
    EXPECT_EQ(UIWizard::current(), before);
    // made still holds the pointer of the view built before, so the null seen next was written by
    // the failing call. The view itself stays owned by view.
    EXPECT_EQ(service->createPlugView("Unknown", side.get(), &made), kResultFalse);
    EXPECT_EQ(made, nullptr);
}

TEST_F(SkinService, PlugViewsWrapTheTemplatesViewForAHost)
{
    addText(kServiceSkin);
    FUnknown* made = nullptr;
    ASSERT_EQ(service->createHostPlugView("Limited", side.get(), &made), kResultOk);
    OPtr<IEmbeddableView> limited = adoptRef(queryInterfaceOf<IEmbeddableView>(made));
    // The query gave limited a reference of its own, so the one from the create call is returned
    // here; the later blocks follow the same pattern.
    made->release();
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->canResize(), kResultOk) << "the template has a size limit";
    ASSERT_EQ(service->createHostPlugView("Plain", side.get(), &made), kResultOk);
    OPtr<IEmbeddableView> fixed = adoptRef(queryInterfaceOf<IEmbeddableView>(made));
    made->release();
    EXPECT_EQ(fixed->canResize(), kResultFalse);
    EXPECT_EQ(static_cast<UHostPlugView*>(fixed.get())->getView()->getFrame(), URect(0, 0, 40, 30));

    ASSERT_EQ(service->createPlugViewObsolete("Plain", side.get(), &made), kResultOk);
    OPtr<IEmbeddableViewOld2> older = adoptRef(queryInterfaceOf<IEmbeddableViewOld2>(made));
    made->release();
    EXPECT_TRUE(older);
    // Both create functions share one signature, so a loop over member pointers checks that each
    // refuses an unknown template in the same way.
    for (auto create : { &ISkinService::createHostPlugView, &ISkinService::createPlugViewObsolete }) {
        EXPECT_EQ((service.get()->*create)("Unknown", side.get(), &made), kResultFalse);
        EXPECT_EQ(made, nullptr);
    }
}

// Counts the windows it hears close.
class CloseCounter : public ICloseWindowNotification {
public:
    // The window is not looked at, so telling two windows apart takes one counter for each.
    void windowClosed(IWindow*) override { ++closed; }
    int32 closed = 0;
};

struct SkinServiceWindows : SkinService {
    SkinServiceWindows()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1280, 1024) });
        application.application.createDefaultSchemes();
        addText(kServiceSkin);
    }
    ~SkinServiceWindows() override
    {
        // service lives in the base fixture, which is destroyed after application. Dropping it
        // here lets its windows close while the application and the monitors still exist, and the
        // tick then runs before the monitors are removed.
        service = nullptr;
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }

    AppTest::ApplicationFixture application;
};

TEST_F(SkinServiceWindows, WindowsStillOpenCloseWithTheServiceOnlyOnce)
{
    IWindow* first = nullptr;
    IWindow* second = nullptr;
    ASSERT_EQ(service->openTemplateWindowType1("Plain", side.get(), &first), kResultOk);
    ASSERT_EQ(service->openTemplateWindowType2("Plain", side.get(), &second), kResultOk);
    ASSERT_TRUE(first && second);
    // These references keep both window objects valid after they close, and the counters below
    // stay alive until the service has closed the second one.
    OPtr<IWindow> userClosed = adoptRef(first);
    OPtr<IWindow> left = adoptRef(second);
    EXPECT_TRUE(static_cast<UWindow*>(userClosed.get())->isA("UDocWindow"));
    EXPECT_TRUE(static_cast<UWindow*>(left.get())->isA("UPanel"));
    CloseCounter firstCount;
    CloseCounter secondCount;
    userClosed->addCloseListener(&firstCount);
    left->addCloseListener(&secondCount);

    static_cast<UWindow*>(userClosed.get())->closeNow();
    EXPECT_EQ(firstCount.closed, 1);
    // Dropping the service closes the window still open and skips the one already closed: both
    // counters then stand at 1, where a second notice would bring the first to 2.
    service = nullptr;
    EXPECT_EQ(firstCount.closed, 1) << "not closed again";
    EXPECT_EQ(secondCount.closed, 1);
    IWindow* none = nullptr;
    FakeRef<FakeController> other;
    // A service made directly, without any skin text, has no template to build from. The cast
    // picks one interface among the several that USkinService implements.
    OPtr<ISkinService> fresh = adoptRef(static_cast<ISkinService*>(new USkinService));
    EXPECT_EQ(fresh->openTemplateWindowType1("Plain", other.get(), &none), kResultFalse) << "no skin";
    EXPECT_EQ(none, nullptr);
}

TEST_F(SkinServiceWindows, PopupsTakeTheirClosingRules)
{
    IWindow* made = nullptr;
    ASSERT_EQ(service->openPopup("Plain", side.get(), true, &made), kResultOk);
    OPtr<IWindow> popup = adoptRef(made);
    ASSERT_TRUE(popup && static_cast<UWindow*>(popup.get())->isA("UPopupWindow"));
    // The true passed to openPopup shows up as the flag that closes the popup on deactivation. The
    // popup with a timeout lacks that flag and carries its 500 as the closing time.
    EXPECT_TRUE(static_cast<UPopupWindow*>(popup.get())->hasPopupFlags(UPopupWindow::kCloseOnDeactivate));

    ASSERT_EQ(service->openPopupWithTimeout("Plain", side.get(), 500, &made), kResultOk);
    OPtr<IWindow> timed = adoptRef(made);
    ASSERT_TRUE(timed);
    EXPECT_FALSE(static_cast<UPopupWindow*>(timed.get())->hasPopupFlags(UPopupWindow::kCloseOnDeactivate));
    EXPECT_EQ(static_cast<UPopupWindow*>(timed.get())->getAutoCloseTimeout(), 500);
}

} // namespace Quillmark::SkinServiceTests
