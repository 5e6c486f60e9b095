#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/paths/UPathSelectorView.h"
#include "ui/controls/popups/UPopupOverlayGadget.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/controls/scales/UBitmapDisplay.h"
#include "ui/controls/scales/UBitmapScale.h"
#include "ui/controls/scales/UDrawnScale.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/controls/textures/UTexture.h"
#include "ui/controls/textures/UTextureImageView.h"
#include "ui/controls/textures/UTextureView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::SpecialViewBuildTests {

class PublishingController : public FController {
public:
    void publish(const char8* name, CmObject* object) { setObject(name, object, true); }
};

FNPath nativePath(const std::string& text)
{
    String wide(text.c_str());
    wide.toWideString(kCodePageUtf8);
    return FNPath(wide.wideText(), FPath::kFile);
}

std::string nameOf(const UView& view) { return String(view.getName()).narrowText(); }

// The fixture skin of the elements, loaded from its folder or from the archive packed
// from that folder at build time.
struct SpecialViews : ::testing::TestWithParam<std::string> {
    void SetUp() override
    {
        const std::string file = GetParam() == "folder" ? std::string(QM_FIXTURE_DIR) + "/elements/skin.xml"
                                                        : std::string(QM_ELEMENTS_ARCHIVE);
        ASSERT_TRUE(holder.loadFromPath(nativePath(file))) << holder.getErrorText().narrowText();
        level->setValue(2);
        peak->setValue(5);
        for (auto [name, object] : std::vector<std::pair<const char8*, CmObject*>> {
                 { "level", level.get() }, { "peak", peak.get() }, { "text", text.get() }, { "path", path.get() } })
            controller->publish(name, object);
    }
    void TearDown() override { UIElement::setConditionTest(nullptr); }

    // The first view of the template, or null.
    UView* build(const char8* templateName)
    {
        page = holder.createView(templateName, controller.get());
        return page && page->getSubviewCount() > 0 ? page->getFirstSubview() : nullptr;
    }

    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<PublishingController> controller = adoptRef(new PublishingController);
    OPtr<UIntValue> level = ViewTests::immediateValue(0, 3);
    OPtr<UIntValue> peak = ViewTests::immediateValue(0, 10);
    OPtr<UStringValue> text = adoptRef(new UStringValue);
    OPtr<UStringValue> path = adoptRef(new UStringValue);
    OPtr<UView> page;
};

INSTANTIATE_TEST_SUITE_P(Sources, SpecialViews, ::testing::Values("folder", "archive"));

// A template, the class of the view it must become (empty: no view, its children left
// out too) and what else the view must show.
struct SpecialCase {
    const char8* templateName;
    const char* viewClass;
    std::function<void(UView&, SpecialViews&)> check = nullptr;
};

TEST_P(SpecialViews, EachKindBecomesItsClassWithTheElementsArguments)
{
    const std::vector<SpecialCase> cases = {
        { "LitScale", "UBitmapScale",
            [](UView& view, SpecialViews& test) {
                auto& scale = static_cast<UBitmapScale&>(view);
                EXPECT_EQ(scale.getValueObject(), test.level.get());
                EXPECT_FLOAT_EQ(scale.getPeakLevel(), 0.5f) << "the maximum is the controller's peak value";
                EXPECT_EQ(scale.getStep(), 4);
                EXPECT_EQ(scale.getStyle() & UDrawnScale::kDraggable, UDrawnScale::kDraggable);
                EXPECT_EQ(nameOf(view), "meter");
            } },
        { "DrawnScale", "UDrawnScale",
            [](UView& view, SpecialViews&) {
                EXPECT_TRUE(static_cast<UDrawnScale&>(view).isVertical()) << "no background: drawn";
            } },
        { "Display", "UBitmapDisplay",
            [](UView& view, SpecialViews& test) {
                auto& display = static_cast<UBitmapDisplay&>(view);
                EXPECT_EQ(display.getValueObject(), test.level.get());
                EXPECT_EQ(display.overlayOffset, UPoint(1, 2));
                EXPECT_EQ(display.getStyle() & UBitmapDisplay::kBlink, UBitmapDisplay::kBlink);
                EXPECT_EQ(nameOf(view), "lamp");
            } },
        { "NoDisplay", "" },
        { "Editor", "UTextEditorView",
            [](UView& view, SpecialViews& test) {
                auto& editor = static_cast<UTextEditorView&>(view);
                EXPECT_EQ(editor.getValueObject(), test.text.get());
                EXPECT_EQ(editor.getBackgroundColor(), UColor(0xFF102030));
                EXPECT_EQ(editor.getStyle() & UTextEditorView::kWrapLines, UTextEditorView::kWrapLines);
            } },
        { "Selector", "UPathSelectorView",
            [](UView& view, SpecialViews& test) {
                auto& selector = static_cast<UPathSelectorView&>(view);
                EXPECT_EQ(selector.getTextValue(), test.path.get());
                EXPECT_TRUE(selector.isFolderMode());
                EXPECT_FALSE(selector.hasPath());
            } },
        { "Memo", "UKeyCommandMemo" },
        { "Gadget", "UPopupOverlayGadget",
            [](UView& view, SpecialViews&) {
                auto& gadget = static_cast<UPopupOverlayGadget&>(view);
                EXPECT_EQ(gadget.getTemplateName(), String("Overlay"));
                EXPECT_EQ(gadget.getMaskColor(), UColor(0xFFFF00FF));
            } },
        { "Texture", "UTextureView",
            [](UView& view, SpecialViews&) {
                UTexture* texture = static_cast<UTextureView&>(view).getTexture();
                ASSERT_NE(texture, nullptr);
                EXPECT_EQ(texture->getBitmap()->getWidth(), 8);
                EXPECT_EQ(texture->getAlignment(), UTexture::kWindow);
                EXPECT_EQ(texture->getAlpha(), 128);
                EXPECT_TRUE(view.isA("UTextureView"));
            } },
        { "NoTexture", "" },
        { "HalfRender", "UTextureImageView",
            [](UView& view, SpecialViews&) {
                EXPECT_EQ(view.getFrame(), URect(5, 6, 55, 26)) << "scale 50 of a 100 x 40 template at the position";
                UBitmap* picture = static_cast<UTextureView&>(view).getTexture()->getBitmap();
                EXPECT_EQ(ViewTests::pixelAt(*picture, 25, 10), 0xFF00FF00u) << "the template's content";
            } },
        { "ClippedRender", "UTextureImageView",
            [](UView& view, SpecialViews&) {
                EXPECT_EQ(view.getFrame(), URect(0, 0, 10, 10)) << "the clip cut to the template's picture";
                EXPECT_EQ(static_cast<UTextureView&>(view).getTexture()->getAlpha(), 100);
            } },
        { "NoRender", "" },
        { "NoCustomView", "" },
        { "NoExtensible", "" },
        { "NoComposer", "" },
        { "NoDependentContent", "" },
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.templateName);
        UView* view = build(c.templateName);
        ASSERT_TRUE(page);
        if (!*c.viewClass) {
            EXPECT_EQ(page->getSubviewCount(), 0) << "neither the view nor its children";
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->getClassName(), c.viewClass);
        if (c.check && std::strcmp(view->getClassName(), c.viewClass) == 0)
            c.check(*view, *this);
    }
}

TEST(PreferenceValueNames, AControlBindsThePreferenceItsPrefNameReachesUnlessTheControllerHasTheName)
{
    OPtr<GPreferenceManager> manager = adoptRef(new GPreferenceManager);
    GPreferenceManager::setInstance(manager);
    auto* level = new GPreferenceValue(GPreferenceValue::kValueBox, u"Level", nullptr);
    const char16* path[] = { u"Skin Test", nullptr };
    ASSERT_TRUE(manager->addPreference(level, path, nullptr, false));
    UIWizard holder;
    OPtr<PublishingController> controller = adoptRef(new PublishingController);
    OPtr<CmObject> found = holder.resolveValue("pref:Skin Test:Level", controller.get());
    EXPECT_EQ(found.get(), level->getValue());
    OPtr<UIntValue> own = ViewTests::immediateValue(0, 1);
    controller->publish("pref:Skin Test:Level", own.get());
    EXPECT_EQ(holder.resolveValue("pref:Skin Test:Level", controller.get()).get(), own.get()) << "the controller first";
    controller->publish("pref:Skin Test:Level", nullptr);
    GPreferenceManager::setInstance(nullptr);
    EXPECT_EQ(holder.resolveValue("pref:Skin Test:Level", controller.get()), nullptr) << "no manager";
}

} // namespace Quillmark::SpecialViewBuildTests
