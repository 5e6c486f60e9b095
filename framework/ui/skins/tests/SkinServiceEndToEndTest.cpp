/*
 * Runs the skin service as a host would, from loading an archive to comparing painted pixels with
 * stored pictures. The fixture sets up a headless screen and an application, makes the service by
 * class id and offers a fake controller; its panel helper opens, paints and closes one window per
 * call. The test loads the skin, paints it plain, applies a hue transform once and again, then
 * changes a colour, and compares the picture after each step. The steps build on one another
 * through the one service, so their order matters.
 */
#include "base/core/object/ClassFactory.h"
#include "platform/loop/EventLoop.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/skins/colors/IColorTransformProvider.h"
#include "ui/skins/colors/UColorTransform.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/service/USkinService.h"
#include "ui/skins/tests/PlugSideFakes.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Quillmark::SkinServiceEndToEndTests {

// Registered during static initialization, before the tests run, so the fonts are set up ahead of
// the first test. GoogleTest takes ownership of the environment, so nothing here deletes it.
const testing::Environment* const serviceFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

using PlugSideFakes::FakeController;
using PlugSideFakes::FakeRef;
using PlugSideFakes::FakeValue;

// A channel may differ by 2, on at most 0.5 % of the pixels.
constexpr int32 kChannelTolerance = 2;
constexpr int32 kDifferingPerMille = 5;

// The host's transforms: one hue change of the chassis group.
class HueTransforms : public FObject, public IColorTransformProvider {
    QM_REFCOUNT_METHODS(FObject)
public:
    HueTransforms()
    {
        transform->setGroupMask(UScheme::kGroupChassis);
        transform->setHue(120);
        transform->setEnabled(true);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Answers its own interface first and leaves the remaining ids to FObject, whose answer
        // also covers the base interfaces.
        if (answerInterface<IColorTransformProvider>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getCount(int32& count) override
    {
        count = 1;
        return kResultOk;
    }
    // The index is ignored because getCount reports a single entry. The added reference belongs to
    // the caller, whose release then leaves the one held in the member intact.
    tresult getTransform(int32, IColorTransform** out) override
    {
        *out = transform.get();
        (*out)->addRef();
        return kResultOk;
    }

    OPtr<UColorTransform> transform = adoptRef(new UColorTransform);
};

// A host of the skin service: the component made by class id over the skin archive that
// this program carries as a module resource, on a headless screen; its plug-in controller
// offers the value "gain" at 50.
struct SkinServiceEndToEnd : ::testing::Test {
    SkinServiceEndToEnd()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1280, 1024) });
        application.application.createDefaultSchemes();
        gain->value = 50;
        side->values["gain"] = gain.get();
        // The query adds a second reference, which service adopts, and the release then gives back
        // the one from createObject. Releasing before the query could destroy the component while
        // it is still needed.
        FUnknown* made = ClassFactory::instance()->createObject(ISkinService::iid);
        service = adoptRef(queryInterfaceOf<ISkinService>(made));
        made->release();
    }
    ~SkinServiceEndToEnd() override
    {
        // The service goes first, while the application still exists, so that the tick after it
        // can handle what its end leaves pending. Left to the member destructors, the service
        // would go only after that tick.
        service = nullptr;
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }

    // Opens the panel template in a document window, runs the idle pass until its platform
    // window has painted, paints the views, hands its back buffer to look and closes it again.
    void withPanel(const std::function<void(UBitmap&)>& look)
    {
        IWindow* made = nullptr;
        // A failed ASSERT returns from this helper only: look is not called then, and the test
        // body goes on with its next step.
        ASSERT_EQ(service->openTemplateWindowType1("Panel", side.get(), &made), kResultOk);
        ASSERT_NE(made, nullptr);
        OPtr<IWindow> window = adoptRef(made);
        auto* opened = static_cast<UWindow*>(window.get());
        CmObject* platformWindow = CmObject::fromInterface(opened->getPlatformWindow());
        // The type name is checked before the downcast, because static_cast itself would accept a
        // window of another class without notice.
        ASSERT_TRUE(platformWindow && platformWindow->isTypeOf("OffscreenWindow", true));
        auto* offscreen = static_cast<OffscreenWindow*>(platformWindow);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        application.platform.tick();
        while (!offscreen->getPendingUpdates().empty() && std::chrono::steady_clock::now() < deadline)
            platform::EventLoop::current().runOnce(50);
        // The loop above ends either when no update is pending or when ten seconds are over; this
        // line tells the two apart, so a stuck paint fails the test and does not hang it.
        ASSERT_TRUE(offscreen->getPendingUpdates().empty()) << "the panel never painted";
        // The paint the platform asks for, as a shown window gets it.
        const URect client(0, 0, opened->getWidth(), opened->getHeight());
        OPtr<UScreen> screen = adoptRef(new UScreen(opened, nullptr, &client));
        opened->paint(client);
        look(*offscreen->getBackBufferBitmap());
        opened->closeNow();
    }

    bool matches(UBitmap& bitmap, const char8* golden, bool update)
    {
        // Multiplying before dividing keeps the integer result useful: 200 by 100 pixels give
        // 20000 * 5 / 1000 = 100 pixels that may differ, while 5 / 1000 taken first would be 0. A
        // bitmap under 200 pixels allows none.
        const int32 allowed = bitmap.getWidth() * bitmap.getHeight() * kDifferingPerMille / 1000;
        return ViewTests::matchesGoldenPicture(
            bitmap, std::string(QM_FIXTURE_DIR) + "/golden", golden, kChannelTolerance, allowed, update);
    }
    void expectGolden(UBitmap& bitmap, const char8* golden)
    {
        // Only the presence of the variable counts, so even an empty value asks for an update.
        EXPECT_TRUE(matches(bitmap, golden, std::getenv("QM_UPDATE_GOLDEN") != nullptr))
            << golden << " differs from its golden picture";
    }

    AppTest::ApplicationFixture application;
    FakeRef<FakeValue> gain;
    FakeRef<FakeController> side;
    OPtr<ISkinService> service;
};

TEST_F(SkinServiceEndToEnd, TheArchivedSkinRendersItsGoldenPanelAndTakesAHueTransformOnce)
{
    if (!ViewTests::canCompareGoldenPictures())
        GTEST_SKIP() << "python3 with PIL is needed";
    ASSERT_EQ(service->loadSkinArchiveFromResource(nullptr, u"ServiceSkin.qrf"), kResultOk);
    FUnknown* picture = nullptr;
    ASSERT_EQ(service->getBitmap("picture", &picture), kResultOk) << "read from the archive";
    OPtr<FUnknown> pictureHeld = adoptRef(picture);
    withPanel([&](UBitmap& bitmap) { expectGolden(bitmap, "service-panel"); });

    OPtr<ISkinColorTransforms> transforms = adoptRef(queryInterfaceOf<ISkinColorTransforms>(service.get()));
    ASSERT_TRUE(transforms);
    OPtr<HueTransforms> hue = adoptRef(new HueTransforms);
    EXPECT_EQ(transforms->applyColorTransforms(hue, nullptr, 0), kResultOk);
    std::string once;
    withPanel([&](UBitmap& bitmap) {
        // This picture is painted after one application of the transform; its pixels are kept as
        // the reference for the second application.
        expectGolden(bitmap, "service-panel-hue");
        once = ViewTests::rgbOverWhite(bitmap);
    });
    // The second application must start from the untransformed colours. If it built on the result
    // of the first, a hue of 120 would add up to 240 and the pixels would differ from those kept.
    transforms->applyColorTransforms(hue, nullptr, 0);
    withPanel([&](UBitmap& bitmap) { EXPECT_TRUE(ViewTests::rgbOverWhite(bitmap) == once) << "twice equals once"; });

    OPtr<FObject> holder = adoptRef(queryInterfaceOf<FObject>(service.get()));
    // The FObject answered by the service is its UIWizard holder, so the cast goes down in two
    // steps, by way of CmObject.
    auto* wizard = static_cast<UIWizard*>(static_cast<CmObject*>(holder.get()));
    wizard->getDescription()->setColor("plate", UColor(0xFF20C020));
    // The new colour is set in the description; applying it to the default scheme comes before the
    // next panel is opened, so that the panel paints with it.
    wizard->getDescription()->applyScheme(wizard->getDefaultScheme());
    // Passes false for the update, since a run that refreshes the golden pictures must not
    // overwrite the hue picture with this deliberately different one.
    withPanel([&](UBitmap& bitmap) { EXPECT_FALSE(matches(bitmap, "service-panel-hue", false)) << "a changed colour shows"; });
}

} // namespace Quillmark::SkinServiceEndToEndTests
