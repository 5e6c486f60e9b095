#include "ui/skins/containers/UExtensibleView.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/FController.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

constexpr const char8* kExtensionSkin = R"(<skin>
<templates>
  <template name="Side" size="0,0,50,100"/>
  <template name="Wide" size="0,0,150,100"/>
</templates>
</skin>)";

// Records the messages the extensible view sends.
class ExtensionController : public FController {
public:
    int32 handleMessage(FMessage& message) override
    {
        std::string name = message.getName();
        if (name == UExtensibleView::kViewAddedMessage) {
            const char16* text = message.getString16("Template");
            added.emplace_back(text ? String(text).narrowText() : "");
        } else if (name == UExtensibleView::kResetStateMessage) {
            resets++;
        }
        return 0;
    }
    std::vector<std::string> added;
    int32 resets = 0;
};

struct ExtensibleFixture : ::testing::Test {
    ExtensibleFixture()
    {
        holder.loadDescriptionFromText(kExtensionSkin, int32(std::strlen(kExtensionSkin)));
        state->setImmediate(true);
    }

    // A 100 x 100 view over a base of its size, its wizard the test's holder.
    OPtr<UExtensibleView> make(uint32 style, const char8* extension, UValue* state)
    {
        OPtr<UExtensibleView> view = adoptRef(new UExtensibleView(URect(0, 0, 100, 100), state, style,
            new UView(URect(), u"base"), controller.get(), extension, -1, -1, 5));
        view->setWizard(IPtr<UIWizard>(&holder));
        return view;
    }

    // Dependents are kept by the update handler: it must exist before the views watch.
    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<ExtensionController> controller = adoptRef(new ExtensionController);
    OPtr<UValue> state = adoptRef(new UValue);
};

using ExtensibleView = ExtensibleFixture;

TEST_F(ExtensibleView, AStateValueSwitchesTheExtensionAndTheSharedBaseKeepsTenPixels)
{
    OPtr<UExtensibleView> view = make(UExtensibleView::kRight, "Wide", state.get());
    EXPECT_EQ(view->getExtension(), nullptr) << "the value is 0";
    EXPECT_EQ(view->getBase()->getFrame(), Rect(0, 0, 100, 100));

    state->setValueNotify(1, true);
    UView* extension = view->getExtension();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(controller->added, std::vector<std::string> { "Wide" });
    EXPECT_EQ(extension->getFrame(), Rect(10, 0, 100, 100)) << "share mode: the base keeps 10 pixels";
    EXPECT_EQ(view->getBase()->getFrame(), Rect(0, 0, 10, 100));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 100));
    EXPECT_EQ(view->getMemberAttributes().getInt64Value(UExtensibleView::kDefSize), 90);

    state->setValueNotify(0, true);
    EXPECT_EQ(view->getExtension(), nullptr);
    EXPECT_EQ(controller->resets, 1);
    EXPECT_EQ(view->getBase()->getFrame(), Rect(0, 0, 100, 100));
    EXPECT_FALSE(view->getMemberAttributes().hasAttribute(UExtensibleView::kDefSize));

    OPtr<UExtensibleView> missing = make(UExtensibleView::kRight, "Missing", nullptr);
    EXPECT_EQ(missing->getSubviewCount(), 1) << "an unbuildable template leaves the base alone";
}

TEST_F(ExtensibleView, GrowModePlacesTheExtensionOnEachSide)
{
    struct Case {
        uint32 side;
        Rect view;
        Rect extension;
        Rect base;
    };
    const Case cases[] = {
        { UExtensibleView::kRight, Rect(0, 0, 150, 100), Rect(100, 0, 150, 100), Rect(0, 0, 100, 100) },
        { UExtensibleView::kLeft, Rect(0, 0, 150, 100), Rect(0, 0, 50, 100), Rect(50, 0, 150, 100) },
        { UExtensibleView::kBottom, Rect(0, 0, 100, 200), Rect(0, 100, 100, 200), Rect(0, 0, 100, 100) },
        { UExtensibleView::kTop, Rect(0, 0, 100, 200), Rect(0, 0, 100, 100), Rect(0, 100, 100, 200) },
    };
    for (const Case& c : cases) {
        OPtr<UExtensibleView> view = make(c.side | UExtensibleView::kResize, "Side", nullptr);
        ASSERT_NE(view->getExtension(), nullptr);
        EXPECT_EQ(view->getFrame(), c.view) << c.side;
        EXPECT_EQ(view->getExtension()->getFrame(), c.extension) << c.side;
        EXPECT_EQ(view->getBase()->getFrame(), c.base) << c.side;
        view->retract();
        EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 100)) << "shrinks back: " << c.side;
    }
}

TEST_F(ExtensibleView, RemembersBothFramesFromOneExtensionToTheNextAndAcrossTheStoredState)
{
    constexpr uint32 kStyle = UExtensibleView::kRight | UExtensibleView::kResize | UExtensibleView::kSeparator
        | UExtensibleView::kRememberExt;
    OPtr<UExtensibleView> view = make(kStyle, "Side", state.get());
    state->setValueNotify(1, true);
    ASSERT_NE(view->getSeparator(), nullptr);
    view->getSeparator()->moveBy(-20, false);
    const Rect base = view->getBase()->getFrame();
    const Rect extension = view->getExtension()->getFrame();
    EXPECT_NE(extension, Rect(100, 0, 150, 100)) << "the separator moved it";

    state->setValueNotify(0, true);
    EXPECT_EQ(view->getSubviewCount(), 1) << "the separator goes too";
    state->setValueNotify(1, true);
    ASSERT_NE(view->getExtension(), nullptr);
    EXPECT_EQ(view->getExtension()->getFrame(), extension);
    EXPECT_EQ(view->getBase()->getFrame(), base);

    state->setValueNotify(0, true);
    FAttributes stored;
    ASSERT_TRUE(view->storeAttributes(stored));
    ASSERT_NE(stored.getAttributes(UExtensibleView::kAddedMembers), nullptr);
    OPtr<UValue> otherState = adoptRef(new UValue);
    otherState->setImmediate(true);
    OPtr<UExtensibleView> other = make(kStyle, "Side", otherState.get());
    ASSERT_TRUE(other->restoreAttributes(stored));
    otherState->setValueNotify(1, true);
    ASSERT_NE(other->getExtension(), nullptr);
    EXPECT_EQ(other->getExtension()->getFrame(), extension) << "through AddedMembers";
    EXPECT_EQ(other->getBase()->getFrame(), base);
}

TEST_F(ExtensibleView, ResetPositionGivesTheExtensionItsDefSizeOnEitherSide)
{
    for (uint32 side : { UExtensibleView::kRight, UExtensibleView::kLeft }) {
        OPtr<UExtensibleView> view
            = make(side | UExtensibleView::kResize | UExtensibleView::kSeparator, "Side", nullptr);
        USeparatorView* separator = view->getSeparator();
        ASSERT_NE(separator, nullptr);
        const int32 defSize = int32(view->getMemberAttributes().getInt64Value(UExtensibleView::kDefSize));
        separator->moveBy(side == UExtensibleView::kRight ? -15 : 15, false);
        const Rect moved = view->getExtension()->getFrame();
        EXPECT_EQ(moved.right - moved.left, defSize + 15) << side;

        FMessage reset(UExtensibleView::kResetPositionMessage);
        reset.setObject("Separator", separator, false);
        EXPECT_EQ(view->handleMessage(reset), 1);
        const Rect back = view->getExtension()->getFrame();
        EXPECT_EQ(back.right - back.left, defSize) << side;

        view->getMemberAttributes().removeAttribute(UExtensibleView::kDefSize);
        EXPECT_EQ(view->handleMessage(reset), 0) << "without defSize the separator resets itself";
    }
}

} // namespace
} // namespace Quillmark
