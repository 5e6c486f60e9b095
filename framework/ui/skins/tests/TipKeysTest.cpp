/*
 * Checks how a view gets its tip key without one being written by hand, and which views the two
 * tip filters accept. A fake controller answers the value ID and class ID messages,
 * autoAssignTipexId builds a key from the answers or from the view's command, and the case reads
 * the key back from the view. The automatic switch is global state: the fixture turns it on around
 * a case, and two cases turn it off themselves. Controllers are detached from their views before a
 * case ends.
 */
#include "base/objects/object/CmObjectFilter.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/tooltips/TipKeys.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

// A controller that answers the tip-key messages with the texts the case sets.
class TipAnswering {
public:
    int32 answer(FMessage& message)
    {
        // The reply goes back through the string object that the message carries, so an asker of
        // either ID has to supply one under "String".
        auto* text = static_cast<CmString*>(message.getObject("String"));
        std::string name = message.getName();
        // Logged before the name is examined, so an unknown message shows up in asked too, in
        // order of arrival.
        asked.push_back(name);
        if (name == "Get Value ID") {
            if (expectedValue) {
                EXPECT_EQ(message.getObject("Value"), expectedValue);
            }
            text->assign(valueId);
        } else if (name == "Get Class ID") {
            text->assign(classId);
        }
        // Unknown messages also count as handled; their text stays as it was.
        return 1;
    }
    const char8* valueId = "";
    const char8* classId = "";
    // Compared by address and not owned. Null turns the check off, as in the cases that look at
    // something else.
    UValue* expectedValue = nullptr;
    std::vector<std::string> asked;
};

// The class name is test data: where no class ID takes its place, the key's first part comes from
// it, so UMixerController gives "Mixer".
class UMixerController : public CmObject, public TipAnswering {
    QM_CLASS(UMixerController, CmObject)
public:
    int32 handleMessage(FMessage& message) override { return answer(message); }
};

// Based on FController because it is set on a base view, while the mixer one serves as the target
// of a control.
class UDeskController : public FController, public TipAnswering {
    QM_CLASS(UDeskController, FController)
public:
    int32 handleMessage(FMessage& message) override { return answer(message); }
};

// Automatic keys on for the case.
struct TipKeyFixture : ::testing::Test {
    TipKeyFixture() { setTipExAutoAssign(true); }
    // Runs after a failed assertion too, so the switch does not stay on for later tests.
    ~TipKeyFixture() override { setTipExAutoAssign(false); }

    // A control on a value whose target is target (may be null).
    static OPtr<UControl> control(CmObject* target)
    {
        OPtr<UValue> value = adoptRef(new UValue);
        OPtr<UControl> made = adoptRef(new UControl(URect(0, 0, 10, 10), nullptr, value, 0));
        made->setTarget(target, 0);
        return made;
    }
    static void bindCommand(UView& view, const char8* category, const char8* name)
    {
        view.setString(UControl::kCommandCategory, category, false);
        view.setString(UControl::kCommandName, name, false);
    }
    static std::string keyOf(UView& view)
    {
        const char8* key = view.getTipexId();
        return key ? key : "<none>";
    }
};

using TipKeys = TipKeyFixture;

TEST_F(TipKeys, TheControllersAnswersMakeTheKey)
{
    struct Case {
        const char8* valueId;
        const char8* classId;
        const char8* expected;
    };
    // "gain" becomes "Gain" behind the slash. The first row takes "Mixer" from the controller's
    // class, the second takes "Desk" from the class ID. The class ID "CmObject" and the one-letter
    // value ID "g" both leave the view without a key.
    const Case cases[] = {
        { "gain", "", "Mixer/Gain" },
        { "gain", "Desk", "Desk/Gain" },
        { "gain", "CmObject", "<none>" },
        { "g", "", "<none>" },
    };
    for (const Case& c : cases) {
        // Controller and view are new for each row, because a view that got no key is marked and
        // would be skipped on a second try.
        OPtr<UMixerController> controller = adoptRef(new UMixerController);
        controller->valueId = c.valueId;
        controller->classId = c.classId;
        OPtr<UControl> view = control(controller);
        controller->expectedValue = view->getValueObject();
        EXPECT_EQ(autoAssignTipexId(view), std::string(c.expected) != "<none>") << c.expected;
        EXPECT_EQ(keyOf(*view), c.expected);
        view->setTarget(nullptr, 0);
    }
}

TEST_F(TipKeys, WithoutAControllerKeyTheCommandNamesTheKeyElseTheViewIsMarked)
{
    OPtr<UMixerController> controller = adoptRef(new UMixerController);
    controller->valueId = "m";
    OPtr<UControl> shortId = control(controller);
    bindCommand(*shortId, "Mixer", "Mute");
    EXPECT_TRUE(autoAssignTipexId(shortId)) << "a one-character value ID falls back to the command";
    EXPECT_EQ(keyOf(*shortId), "Mixer/Mute");
    shortId->setTarget(nullptr, 0);

    OPtr<UView> plain = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    EXPECT_FALSE(autoAssignTipexId(plain));
    EXPECT_TRUE(plain->find(kNoTipExAutoAssignAttribute));
    bindCommand(*plain, "Mixer", "Solo");
    EXPECT_FALSE(autoAssignTipexId(plain)) << "a marked view is not tried again";

    OPtr<UView> keyed = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    // A key set by hand counts as success and is kept, although this view has neither controller
    // nor command.
    keyed->setTipexId("Own/Key");
    EXPECT_TRUE(autoAssignTipexId(keyed));
    EXPECT_EQ(keyOf(*keyed), "Own/Key");

    setTipExAutoAssign(false);
    OPtr<UView> off = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    EXPECT_FALSE(autoAssignTipexId(off));
    EXPECT_FALSE(off->find(kNoTipExAutoAssignAttribute)) << "nothing happens while the switch is off";
}

// A control the mouse passes through, as a drag-transparent switch.
class PassThroughControl : public UControl {
public:
    using UControl::UControl;
    // This answer is what makes the key search pass over the controller and go straight to the
    // command.
    bool isInteractive() override { return false; }
};

TEST_F(TipKeys, AControlTheMousePassesThroughTakesOnlyItsCommand)
{
    OPtr<UMixerController> controller = adoptRef(new UMixerController);
    // Asking the controller would lead to "Mixer/Gain", so the expected "Mixer/Gain Reset" can
    // come from nowhere but the command.
    controller->valueId = "gain";
    OPtr<UValue> value = adoptRef(new UValue);
    OPtr<UControl> control = adoptRef<UControl>(new PassThroughControl(URect(0, 0, 10, 10), nullptr, value, 0));
    control->setTarget(controller, 0);
    bindCommand(*control, "Mixer", "Gain Reset");
    EXPECT_TRUE(autoAssignTipexId(control));
    EXPECT_EQ(keyOf(*control), "Mixer/Gain Reset");
    EXPECT_TRUE(controller->asked.empty());
    control->setTarget(nullptr, 0);
}

TEST_F(TipKeys, AnAncestorsControllerAndTheViewNameServeAControlWithoutTarget)
{
    OPtr<UDeskController> controller = adoptRef(new UDeskController);
    OPtr<UBaseView> base = adoptRef(new UBaseView(URect(0, 0, 100, 100), 0, nullptr));
    base->setController(controller.get());
    OPtr<UControl> level = control(nullptr);
    // The name fills in for the value ID, which this controller leaves unset; "level" becomes
    // "Level" in the key.
    setTipExViewName(level, "level");
    base->addSubview(level.get());
    // The parent takes over the reference it is given while the OPtr still holds one of its own.
    // Without this extra reference both would release the same one.
    level->addRef();

    EXPECT_TRUE(autoAssignTipexId(level));
    EXPECT_EQ(keyOf(*level), "Desk/Level") << "the class name without Controller and its prefix";
    // The order matters as well: the value is asked for first, then the class.
    EXPECT_EQ(controller->asked, (std::vector<std::string> { "Get Value ID", "Get Class ID" }));
    base->setController(nullptr);
}

TEST_F(TipKeys, TheFiltersTellKeyedViewsFromViewsWithATip)
{
    // Off for the whole case, since the check on the view name further down depends on it.
    setTipExAutoAssign(false);
    OPtr<UView> tipped = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    tipped->setTooltip(u"Volume");
    OPtr<UView> keyed = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    keyed->setTipexId("Mixer/Volume");
    OPtr<UView> bare = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    // Either a tooltip text or a key satisfies the first filter; the second one wants a key, so
    // the view with just a text fails it.
    EXPECT_TRUE(hasTipFilter().matches(tipped));
    EXPECT_TRUE(hasTipFilter().matches(keyed));
    EXPECT_FALSE(hasTipFilter().matches(bare));
    EXPECT_FALSE(tipKeyFilter().matches(tipped));
    EXPECT_TRUE(tipKeyFilter().matches(keyed));

    setTipExViewName(bare, "ignored");
    EXPECT_FALSE(bare->find(kTipExViewNameAttribute)) << "names are kept only while the switch is on";
    // Unlike the view name, this mark is stored even while the switch is off.
    disableTipExAutoAssign(bare);
    EXPECT_TRUE(bare->find(kNoTipExAutoAssignAttribute));
}

} // namespace
} // namespace Quillmark
