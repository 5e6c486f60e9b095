/*
 * Runs the bridge between skins and a plug-in's controller against the fakes of PlugSideFakes.h.
 * UPluginController looks up names on the plug-in side and wraps what it finds in UPluginValue
 * objects, which pass edits on and bring changes back to their dependents. Further tests follow
 * messages, presets, state, dialogs, custom views, files and whole skins along the same way. A
 * test usually sets the fake's fields, acts on the bridge and then compares the fake's log, so the
 * order of calls is checked along with the results.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/plugins/IUIElementAccess.h"
#include "ui/skins/plugins/PluginViews.h"
#include "ui/skins/plugins/UPlugFileSys.h"
#include "ui/skins/plugins/UPluginController.h"
#include "ui/skins/plugins/UPluginValue.h"
#include "ui/skins/tests/PlugSideFakes.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/view/UView.h"

#include "ui/controls/presets/IPresetDataHandler.h"
#include "ui/controls/presets/UPresetListValue.h"

#include "ui/skins/tests/DialogMakers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Quillmark::PluginBridgeTests {

using PlugSideFakes::FakeController;
using PlugSideFakes::FakeRef;
using PlugSideFakes::FakeValue;
using Calls = std::vector<std::string>;

// Records the change messages a value tells its dependents.
class ChangeRecorder : public FObject {
public:
    // Keeps the messages alone; who sent them does not matter to the tests.
    void update(FUnknown*, int32 message) override { messages.push_back(message); }
    std::vector<int32> messages;
};

// Answers null for an unknown name and also for an object of another kind, such as a framework
// value that the bridge hands through unwrapped.
UPluginValue* pluginValue(UPluginController& controller, const char8* name)
{
    CmObject* object = controller.getObject(name);
    return object && object->isTypeOf("UPluginValue", true) ? static_cast<UPluginValue*>(object) : nullptr;
}

// Sets up two values that differ in one point: "gain" has the parameter interface, "plain" has no
// optional one. The controller side starts with no optional interfaces either, and tests add the
// ones they need.
struct PluginBridge : ::testing::Test {
    PluginBridge()
    {
        gain->enabled = { "parameter" };
        gain->value = 10;
        plain->value = 3;
        side->values = { { "gain", gain.get() }, { "plain", plain.get() } };
    }

    // Makes a new controller with its own set of values on each call, so a test keeps the one it
    // got.
    OPtr<UPluginController> bridge() { return adoptRef(new UPluginController(side.get(), nullptr)); }

    FakeRef<FakeValue> gain;
    FakeRef<FakeValue> plain;
    FakeRef<FakeController> side;
};

TEST_F(PluginBridge, OneValuePerNameAndFrameworkValuesUnwrapped)
{
    OPtr<UIntValue> framework = adoptRef(new UIntValue(0, 5));
    // The map takes IPlugValue pointers, so the framework value goes in by the address of its
    // FObject part. The fake calls nothing but addRef on it before handing it out.
    side->values["framework"] = reinterpret_cast<IPlugValue*>(static_cast<FObject*>(framework.get()));
    OPtr<UPluginController> controller = bridge();

    UPluginValue* first = pluginValue(*controller, "gain");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(controller->getObject("gain"), first);
    // Checked before the names "framework" and "missing" are asked for, as those raise the count
    // too.
    EXPECT_EQ(side->valueRequests, 1) << "the second request is answered from the values made";
    EXPECT_EQ(String(first->getName()).narrowText(), std::string("gain"));
    EXPECT_TRUE(first->isTypeOf("UValue", true));
    EXPECT_EQ(controller->getObject("framework"), framework.get());
    EXPECT_EQ(controller->getObject("missing"), nullptr);

    OPtr<FController> fallback = adoptRef(new FController);
    OPtr<UIntValue> published = adoptRef(new UIntValue(0, 1));
    fallback->setObject("gain", published, true);
    controller->setFallback(fallback);
    // The value for "gain" was already made above, yet the fallback set afterwards takes
    // precedence over it.
    EXPECT_EQ(controller->getObject("gain"), published.get()) << "the fallback is asked first";
    // A controller without a plug-in side answers null instead of failing.
    EXPECT_EQ(OPtr<UPluginController>(adoptRef(new UPluginController(nullptr, nullptr)))->getObject("gain"), nullptr);
}

TEST_F(PluginBridge, ValuesForwardToTheParameterFaceOrTheValueObject)
{
    OPtr<UPluginController> controller = bridge();
    UPluginValue* withParameter = pluginValue(*controller, "gain");
    UPluginValue* without = pluginValue(*controller, "plain");
    ASSERT_TRUE(withParameter && without);

    // 10 and 3 are the numbers the fakes started with, so nothing has changed.
    withParameter->setValue(10);
    without->setValue(3);
    EXPECT_TRUE(gain->calls.empty() && plain->calls.empty()) << "an unchanged value is not forwarded";

    // Both numbers lie outside 0 to 100. The bridge limits 250 to 100 and -4 to 0 before passing
    // them on, as the logs below show.
    withParameter->setValue(250);
    without->setValue(-4);
    EXPECT_EQ(withParameter->getValue(), 100) << "constrained to the range";
    withParameter->setMin(5);
    // Leaves no entry in the log of "plain", which has no parameter interface to take a new limit.
    without->setMax(7);
    withParameter->setNormalized(0.5f);
    // Without the parameter interface the position is turned into a number: half of the plug
    // side's 0 to 100 is 50. "gain" gets the position 0.5 itself.
    without->setNormalized(0.5f);
    EXPECT_EQ(gain->calls, (Calls { "parameter setValue 100 0", "setMinimum 5", "setNormalized 0.500000 0" }));
    EXPECT_EQ(plain->calls, (Calls { "setValue 0", "setValue 50" }));

    gain->calls.clear();
    // Added after the value was made and still found, so the bridge does not settle this interface
    // at creation.
    plain->enabled.insert("enable");
    withParameter->beginEdit();
    EXPECT_TRUE(withParameter->isEditing());
    withParameter->endEdit(true);
    withParameter->setEnabled(false);
    without->setEnabled(true);
    EXPECT_EQ(gain->calls, (Calls { "edit 1", "edit 0", "parameter setEnabled 0" }));
    EXPECT_EQ(plain->calls.back(), "enable 1 1");
    EXPECT_FALSE(withParameter->isEnabled());

    // One text comes from the parameter's getText, the other from the value's own toString.
    String text;
    withParameter->toText(text);
    EXPECT_EQ(std::string(text.narrowText()), "ten");
    without->toText(text);
    EXPECT_EQ(std::string(text.narrowText()), "plain");
}

TEST_F(PluginBridge, AParameterTextLongerOnTheSecondCallIsCut)
{
    // The first answer makes room for 3 characters. The second writes 3 and claims 45, and a
    // bridge that believed the 45 would read past its buffer.
    gain->text = u"abc";
    gain->secondText = u"a much longer text than the first answer said";
    OPtr<UPluginController> controller = bridge();
    String text;
    pluginValue(*controller, "gain")->toText(text);
    EXPECT_EQ(std::string(text.narrowText()), "a m");

    // One character above the limit. The text still holds "a m" from before, so finding it empty
    // shows that a refusal clears it.
    gain->text = std::u16string(UPluginValue::kMaxTextLength + 1, u'x');
    gain->secondText.clear();
    pluginValue(*controller, "gain")->toText(text);
    EXPECT_TRUE(text.isEmpty()) << "an absurd length is refused";
}

TEST_F(PluginBridge, PlugSideChangesReachTheValuesDependents)
{
    // Set before the value is made, because the value registers itself with the plug side when it
    // is created.
    plain->enabled = { "controllers" };
    OPtr<UPluginController> controller = bridge();
    UPluginValue* viaControllers = pluginValue(*controller, "plain");
    // "gain" lacks the interface for controllers, so its changes come through the UpdateHandler.
    UPluginValue* viaHandler = pluginValue(*controller, "gain");
    ASSERT_EQ(plain->controllers.size(), 1u);

    IPlugValue* answered = nullptr;
    EXPECT_EQ(plain->controllers[0]->getValue("plain", &answered), kResultOk);
    EXPECT_EQ(answered, static_cast<IPlugValue*>(plain.get()));
    // The fake added a reference when it answered. The controller that a value registers knows
    // that value's own name and refuses others.
    answered->release();
    EXPECT_EQ(plain->controllers[0]->getValue("gain", &answered), kResultFalse);
    EXPECT_EQ(answered, nullptr);

    OPtr<ChangeRecorder> first = adoptRef(new ChangeRecorder);
    OPtr<ChangeRecorder> second = adoptRef(new ChangeRecorder);
    // Makes the values tell their dependents within the call, so the messages can be checked right
    // after it.
    viaControllers->setImmediate(true);
    viaHandler->setImmediate(true);
    viaControllers->addDependent(first);
    viaHandler->addDependent(second);
    plain->tellControllers();
    // The change is reported for the IPlugValue face of the fake, the same address the controller
    // was given.
    UpdateHandler::instance()->triggerUpdates(static_cast<IPlugValue*>(gain.get()), UValue::kChanged);
    EXPECT_EQ(first->messages, (std::vector<int32> { UValue::kChanged }));
    EXPECT_EQ(second->messages, (std::vector<int32> { UValue::kChanged }));

    // Releasing the controller destroys its values. They must leave the plug side's list, or the
    // fake would keep a pointer to a dead object.
    controller = nullptr;
    EXPECT_TRUE(plain->controllers.empty()) << "the registration goes with the value";
    UpdateHandler::instance()->triggerUpdates(static_cast<IPlugValue*>(gain.get()), UValue::kChanged);
    // The two messages are the earlier kChanged and kDestroyed; the change triggered after the
    // value's end adds none.
    EXPECT_EQ(second->messages.size(), 2u) << "told kDestroyed, then nothing more";
}

TEST_F(PluginBridge, AValueAnswersOnlyItsOwnFacesWithAnInertCount)
{
    OPtr<UPluginController> controller = bridge();
    UPluginValue* value = pluginValue(*controller, "gain");
    // Both calls answer 1 because the controller owns the value. References taken by the plug side
    // can neither keep it alive nor end it.
    EXPECT_EQ(value->addRef(), 1u);
    EXPECT_EQ(value->release(), 1u);
    void* face = nullptr;
    // Refused although the value is an FObject; the plug side gets no more than the dependent and
    // controller faces checked below.
    EXPECT_EQ(value->queryInterface(FObject::iid, &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(value->queryInterface(IValue::iid, &face), kNoInterface);
    EXPECT_EQ(value->queryInterface(IDependent::iid, &face), kResultOk);
    EXPECT_EQ(face, static_cast<IDependent*>(value));
    EXPECT_EQ(value->queryInterface(IPlugController::iid, &face), kResultOk);
    EXPECT_NE(face, nullptr);

    // The copy shares the plug side's value and the name but belongs to the caller, so here the
    // count is real: it starts at 1, and the release below takes back the one added.
    OPtr<CmObject> copy = adoptRef(value->clone());
    auto* copied = static_cast<UPluginValue*>(copy.get());
    EXPECT_EQ(copied->getPlugValue(), value->getPlugValue());
    EXPECT_EQ(String(copied->getName()).narrowText(), std::string("gain"));
    EXPECT_EQ(copied->addRef(), 2u) << "no controller owns a copy: it is counted";
    copied->release();
}

TEST_F(PluginBridge, SubControllersAndConditions)
{
    FakeRef<FakeController> mixer;
    side->subControllers["mixer"] = mixer.get();
    OPtr<UPluginController> controller = bridge();
    EXPECT_EQ(controller->getSubController("mixer"), nullptr) << "no IPlugController3";
    EXPECT_EQ(controller->getSubController(UPluginController::kPresetName), nullptr);
    // Asked a second time because a failed attempt must not leave anything behind that the next
    // request would return.
    EXPECT_EQ(controller->getSubController(UPluginController::kPresetName), nullptr) << "no IPlugState: every time";

    // "mixer" was refused above and is found now, so a miss is not remembered. A hit is: the same
    // object comes back on the second request.
    side->enabled = { "controllers", "conditions" };
    IController* sub = controller->getSubController("mixer");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(controller->getSubController("mixer"), sub);
    EXPECT_EQ(static_cast<UPluginController*>(sub)->getPlugController(), static_cast<IPlugController*>(mixer.get()));
    EXPECT_EQ(controller->getSubController("other"), nullptr);

    side->conditions = { "stereo" };
    EXPECT_TRUE(controller->checkCondition("stereo"));
    EXPECT_FALSE(controller->checkCondition("mono"));
    // "stereo" still stands in the fake's set; what is gone is the interface to ask through.
    side->enabled.clear();
    EXPECT_FALSE(controller->checkCondition("stereo")) << "no condition interface";
}

TEST_F(PluginBridge, TheStateFaceGoesThroughIPlugState)
{
    OPtr<UPluginController> controller = bridge();
    EXPECT_FALSE(controller->getState()) << "no IPlugState";
    side->enabled = { "state" };
    side->level = 12;
    OPtr<FAttributes> state = controller->getState();
    ASSERT_TRUE(state);
    // Cleared so that the 12 found afterwards can only have come from the saved attributes.
    side->level = 0;
    EXPECT_TRUE(controller->setState(state));
    EXPECT_EQ(side->level, 12);
    OPtr<UIntValue> other = adoptRef(new UIntValue(0, 1));
    EXPECT_FALSE(controller->setState(other)) << "not attributes";
    // The refusal of the plug side comes through as a null state.
    side->stateAnswer = kResultFalse;
    EXPECT_FALSE(controller->getState());
}

TEST_F(PluginBridge, PresetsOfAPlugSideWithStateStoreAndApplyItsState)
{
    side->enabled = { "state" };
    OPtr<UPluginController> controller = bridge();
    // The fake publishes no sub-controller by this name and has "controllers" disabled. The bridge
    // makes the preset controller itself, as the plug side offers a state.
    IController* presets = controller->getSubController(UPluginController::kPresetName);
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(controller->getSubController(UPluginController::kPresetName), presets) << "made once";
    auto* value = static_cast<UPresetListValue*>(presets->getObject("preset list"));
    ASSERT_NE(value, nullptr);
    // The value's presets are the plug-in side's state.
    IPresetDataHandler* handler = value->getHandler();
    ASSERT_NE(handler, nullptr);
    // The data is taken at level 21 and applied at level 3, so a return to 21 shows that the
    // preset carries the plug side's state.
    side->level = 21;
    OPtr<CmObject> data = adoptRef(handler->createPresetData(controller));
    ASSERT_TRUE(data);
    side->level = 3;
    handler->applyPresetData(controller, data);
    EXPECT_EQ(side->level, 21);
}

// A fallback controller that answers every message with 7.
class AnsweringController : public FController {
public:
    // 7 is a number the bridge does not give by itself, so it marks an answer from the fallback.
    int32 handleMessage(FMessage&) override { return 7; }
};

TEST_F(PluginBridge, MessagesGoToThePlugSideThenTheFallback)
{
    OPtr<UPluginController> controller = bridge();
    OPtr<GAction> action = adoptRef(new GAction("Edit", "Undo"));
    // Adds the action to every message, although only the two Interpret messages make use of it.
    auto send = [&](const char8* name) {
        FMessage message(name);
        message.setObject("Action", action, false);
        return controller->interpret(message);
    };
    EXPECT_EQ(send("Apply"), 0) << "nobody answers";
    controller->setFallback(OPtr<AnsweringController>(adoptRef(new AnsweringController)));
    EXPECT_EQ(send("Apply"), 7);

    side->enabled = { "apply", "actions", "selection" };
    struct Case {
        const char8* message;
        tresult answer;
        int32 expected;
    };
    // An apply that answers kResultFalse still counts as handled and gives 1, while an action with
    // the same answer goes on to the fallback and gives 7. kResultFailed gives -1 in both cases
    // and stops there.
    for (const Case& c : { Case { "modal apply", kResultFailed, -1 }, Case { "Apply", kResultFalse, 1 },
             Case { "Interpret", kResultOk, 1 }, Case { "CanInterpret", kResultFailed, -1 },
             Case { "Interpret", kResultFalse, 7 }, Case { "Selection Changed", kResultOk, 1 },
             Case { "Other", kResultOk, 7 } }) {
        // Both answers are set each time, as the message decides which of them is used.
        side->applyAnswer = c.answer;
        side->actionAnswer = c.answer;
        EXPECT_EQ(send(c.message), c.expected) << c.message;
    }
    // Seven messages leave six entries: "Other" goes to the fallback without reaching the plug
    // side.
    EXPECT_EQ(side->heard, (Calls { "apply", "apply", "run Edit/Undo", "check Edit/Undo", "run Edit/Undo", "selection" }));
}

using SkinTests::DialogMakers;

constexpr const char8* kBridgeSkin = R"(<skin>
<templates>
  <template name="Asked" size="0,0,60,40" buttons="ok|cancel"><view name="Custom" title="Made" size="1,2,30,20">
    <property name="depth" value="3"/><property name="wide" value="true"/></view></template>
</templates>
</skin>)";

// Adds a loaded skin to the bridge. The application comes before the holder, so it is there while
// the skin is loaded and goes last.
struct PluginSkins : PluginBridge {
    PluginSkins() { holder.loadDescriptionFromText(kBridgeSkin, int32(std::strlen(kBridgeSkin))); }

    ViewTests::SchemeApplication application;
    UIWizard holder;
};

TEST_F(PluginSkins, ARefusedApplyKeepsThePlugDialogOpen)
{
    DialogMakers makers;
    side->enabled = { "apply" };
    // 0 stands for the confirmed dialog and 1 for the cancelled one. A template that does not
    // exist answers 1 as well.
    EXPECT_EQ(runPlugDialog("Asked", side.get(), &holder), 0) << "confirmed by its default button";
    side->applyAnswer = kResultFailed;
    EXPECT_EQ(runPlugDialog("Asked", side.get(), &holder), 1) << "kept open, then cancelled";
    EXPECT_EQ(runPlugDialog("Unknown", side.get(), &holder), 1);
}

TEST_F(PluginSkins, CustomViewsComeFromTheViewFactoryWithTheElementToRead)
{
    OPtr<UView> made = adoptRef(new UView(URect(0, 0, 5, 5), u"made"));
    side->enabled = { "views" };
    side->madeView = static_cast<FObject*>(made.get());
    std::vector<std::string> read;
    // Runs inside the plug side's createView and copies all it reads into strings, since the
    // access object need not live beyond that call.
    side->onCreateView = [&](FUnknown* object) {
        // The query hands over a reference, which adoptRef takes without adding another.
        OPtr<IUIElementAccess> access = adoptRef(queryInterfaceOf<IUIElementAccess>(object));
        ASSERT_TRUE(access);
        // Property 1 is "wide", as the count starts at 0 in the order of the skin. The missing
        // "none" gives the default 9 as a number and null as text.
        read = { String(access->getName()).narrowText(), String(access->getTitle()).narrowText(),
            String(access->getAttribute("size")).narrowText(), std::to_string(access->countProperties()),
            access->getPropertyNameAt(1), std::to_string(access->getPropertyInt("depth", 0)),
            std::to_string(access->getPropertyBool("wide", false)), std::to_string(access->getPropertyInt("none", 9)),
            access->getPropertyValue("none") ? "found" : "null" };
    };
    OPtr<UView> view;
    EXPECT_EQ(createPlugView("Asked", side.get(), view, &holder), kResultOk);
    ASSERT_TRUE(view);
    // The plug side's own view is put into the template, not a wrapper around it.
    EXPECT_EQ(view->getSubviewAt(0), made.get());
    // The size 1,2,30,20 becomes edges: 1 + 30 = 31 and 2 + 20 = 22.
    EXPECT_EQ(side->viewRect, Rect(1, 2, 31, 22));
    EXPECT_EQ(read, (Calls { "Custom", "Made", "1,2,30,20", "2", "wide", "3", "1", "9", "null" }));

    // The factory now succeeds without making a view. The bridge must notice that the object is
    // still the access object, and builds a view named by the element's title.
    side->madeView = nullptr;
    EXPECT_EQ(createPlugView("Asked", side.get(), view, &holder), kResultOk);
    EXPECT_EQ(String(view->getSubviewAt(0)->getName()).narrowText(), std::string("Made")) << "a plain view";
    EXPECT_EQ(createPlugView("Unknown", side.get(), view, &holder), kResultFalse);
    // The view from the successful call above is cleared when the template is unknown.
    EXPECT_FALSE(view);
}

TEST_F(PluginBridge, PlugFilesAreReadWholeAndBounded)
{
    side->enabled = { "files" };
    side->files["skin\\a.png"] = "12345";
    OPtr<UPlugFileSys> files = adoptRef(new UPlugFileSys(side.get()));
    FPath path(u"skin\\a.png", FPath::kFile);
    EXPECT_TRUE(files->exists(&path));
    EXPECT_EQ(files->getFileSize(&path), 5);

    OPtr<FStream> stream = adoptRef(files->openStream(&path, FFileSystem::kReadShared, nullptr));
    ASSERT_TRUE(stream && stream->isTypeOf("FMemoryStream", true));
    EXPECT_EQ(files->getStreamSize(stream), 5);
    // The length is given because the five bytes carry no terminator of their own.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(static_cast<FMemoryStream*>(stream.get())->getData()), 5), "12345");
    // take hands the reference to closeStream, so the pointer does not release the stream again.
    EXPECT_TRUE(files->closeStream(stream.take()));

    // Any request to write is refused, even together with reading.
    EXPECT_EQ(files->openStream(&path, FFileSystem::kRead | FFileSystem::kWrite, nullptr), nullptr);
    FPath missing(u"other", FPath::kFile);
    EXPECT_EQ(files->openStream(&missing, FFileSystem::kRead, nullptr), nullptr);
    EXPECT_EQ(files->getFileSize(&missing), 0);

    // The second answer now claims 1005 bytes after writing 5, and the stream must keep to the
    // size it made room for.
    side->fileSurplus = 1000;
    stream = adoptRef(files->openStream(&path, FFileSystem::kRead, nullptr));
    ASSERT_TRUE(stream);
    EXPECT_EQ(files->getStreamSize(stream), 5) << "a longer second answer is cut";
    files->closeStream(stream.take());

    // One byte above the limit, claimed by the fake without holding such a file, so the refusal
    // has to come from the size alone.
    side->claimedSize = UPlugFileSys::kMaxFileSize + 1;
    EXPECT_EQ(files->openStream(&path, FFileSystem::kRead, nullptr), nullptr) << "above 64 MiB";
}

constexpr const char8* kOwnSkin = R"(<skin><templates>
  <template name="Own" size="0,0,30,20"><view title="inner" size="1,1,5,5"/></template>
</templates></skin>)";

TEST_F(PluginBridge, APluginsOwnSkinBuildsWithItsControllerAndFiles)
{
    ViewTests::SchemeApplication application;
    side->enabled = { "skin", "files" };
    side->skinTemplate = "Own";
    side->skinText = kOwnSkin;
    // Claims 100000 bytes more than the text has; the skin must still be read from the bytes that
    // were really written.
    side->skinSurplus = 100000;
    UIWizard* before = UIWizard::current();
    OPtr<UView> view = createPluginSkinView(side->unknown(), "page", nullptr);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getFrame(), URect(0, 0, 30, 20));
    // Building uses a holder of its own, and the current one has to be put back afterwards.
    EXPECT_EQ(UIWizard::current(), before);
    // The skin is asked for twice, for its length and then its text, and after that the controller
    // for the page.
    EXPECT_EQ(side->heard, (Calls { "skin page", "skin page", "controller page" }));

    // The failures come one by one: a template the skin lacks, an empty skin, and no skin
    // interface at all. Each ends in a null view.
    side->skinTemplate = "Missing";
    EXPECT_FALSE(createPluginSkinView(side->unknown(), "page", nullptr));
    side->skinText.clear();
    EXPECT_FALSE(createPluginSkinView(side->unknown(), "page", nullptr));
    side->enabled.clear();
    EXPECT_FALSE(createPluginSkinView(side->unknown(), "page", nullptr));
}

} // namespace Quillmark::PluginBridgeTests
