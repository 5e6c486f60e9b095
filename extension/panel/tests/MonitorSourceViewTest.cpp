/*
 * Exercises the monitor source page against a simulated control room whose channels, returns and
 * sources each test chooses. SetUp hangs the control room into the host's object tree, build()
 * adds the channels, and show() then opens the page on them. From there a test changes one side, a
 * host value or a button's value, and checks the other, calling settle() where the change needs
 * time to pass through. Changes to the set of objects after show() reach the page through an
 * explicit update() on the control room.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/monitor/MonitorSourceView.h"
#include "extension/panel/pages/monitor/UMonSwitch.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/trackmixer/IMonitorSourceList.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;
using Quillmark::TrackMixer::IMonitorSourceList;

namespace {

// The control room with its monitor sources, named "Source 1" on.
class SourcedControlRoom final : public MixerObject, public IMonitorSourceList {
public:
    SourcedControlRoom()
        : MixerObject("PLX Control Room", "ControlRoom")
    {
    }
    // Both bases bring in reference counting; sending it to MixerObject keeps one count for the
    // object, whichever interface a reference was taken through.
    uint32 addRef() override { return MixerObject::addRef(); }
    uint32 release() override { return MixerObject::release(); }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // With offerSources false the query falls through to MixerObject, so the control room
        // looks like one from a host that has no source list.
        if (offerSources && answerInterface<IMonitorSourceList>(iid, this, obj))
            return kResultOk;
        return MixerObject::queryInterface(iid, obj);
    }
    int32 countSources() override { return int32(sources.size()); }
    FUnknown* getSource(int32 index) override
    {
        return index >= 0 && index < countSources() ? sources[size_t(index)]->face() : nullptr;
    }
    tresult getDisplayName(int32 index, char16* name, int32 size) override
    {
        // A size below 1 is refused because not even the terminator would fit, and size - 1 below
        // would turn negative.
        if (index < 0 || index >= countSources() || size < 1)
            return kResultFalse;
        const std::string text = "Source " + std::to_string(index + 1);
        // size includes the terminator, so at most size - 1 characters are copied: with size 5,
        // "Source 1" becomes "Sour" and the zero goes to name[4].
        const size_t length = std::min(text.size(), size_t(size - 1));
        std::copy(text.begin(), text.begin() + std::ptrdiff_t(length), name);
        name[length] = 0;
        return kResultOk;
    }
    void setSources(int32 count)
    {
        // The sources are replaced, never reused: even with an unchanged count, getSource() hands
        // out new objects afterwards.
        sources.clear();
        for (int32 index = 0; index < count; ++index)
            sources.push_back(adoptRef(new MixerObject("Source" + std::to_string(index + 1))));
    }

    bool offerSources = true;
    std::vector<OPtr<MixerObject>> sources;
};

class MonitorSourcePage : public PanelPageTest<MonitorSourceView> {
protected:
    void SetUp() override
    {
        PanelPageTest::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so without this check
        // the lines below would go on with a panel that is not set up.
        if (HasFatalFailure())
            return;
        panel.host.objectTree().add(controlRoom->getObjectName(), controlRoom->face());
        // Starts at 2, so the third return button is the lit one until a test changes it; the
        // picture test relies on this too.
        returnSelect = &controlRoom->addInt("returnSelect", 0, 5, 2);
        for (int32 k = 1; k <= 8; ++k)
            controlRoom->addInt("monitorSourceSelect" + std::to_string(k), 0, 1, 0);
        controlRoom->addInt("multipleMonitorSource", 0, 1, 0);
        controlRoom->setSources(8);
        channels = controlRoom->addChild("Channels", "Channels");
    }

    // Adds a channel whose values are switches from 0 to 1, all off. The pointer returned is not
    // an owning one: the channel is held by its parent, so it must not be used after
    // removeChild().
    MixerObject* addInputChannel(const std::string& name, const std::vector<const char*>& values)
    {
        MixerObject* channel = channels->addChild(name);
        for (const char* value : values)
            channel->addInt(value, 0, 1, 0);
        return channel;
    }
    // The control room, the phones, cues studio channels and returns external returns.
    void build(int32 cues, int32 returns)
    {
        // All six values are made whatever the number of cues. With two cues "inputStudioProxy3"
        // still exists, so a test can tell whether the page goes by the studio channels or merely
        // by the values.
        const std::vector<const char*> destination { "inputExtReturnProxy", "inputMixProxy", "inputStudioProxy1",
            "inputStudioProxy2", "inputStudioProxy3", "inputStudioProxy4" };
        room = addInputChannel("ControlRoomChannel", destination);
        phones = addInputChannel("HeadphoneChannel", destination);
        for (int32 n = 1; n <= cues; ++n)
            studio.push_back(
                addInputChannel("StudioChannel" + std::to_string(n), { "inputExtReturnProxy", "inputAuxProxy", "inputMixProxy" }));
        // The title's digit is a single character counted up from '0', so returns must stay at 9
        // or fewer.
        for (int32 k = 1; k <= returns; ++k)
            channels->addChild("ExternalReturnChannel" + std::to_string(k))->setTitle(u"Return " + std::u16string(1, char16(u'0' + k)));
    }
    std::vector<int32> returnsLit()
    {
        std::vector<int32> lit;
        for (int32 k = 0; k < MonitorSourceView::kReturnCount; ++k)
            lit.push_back(page->returnButton(k)->getValueObject()->getValue());
        return lit;
    }
    // Compares objects, not numbers: the button must hold the very control value that the page
    // bound to the channel's value. Two values that both happen to be 0 would prove nothing.
    bool bound(USwitch* button, MixerObject* channel, const char* name)
    {
        return page->boundControlValue(channel->value(name)) == button->getValueObject();
    }

    OPtr<SourcedControlRoom> controlRoom = adoptRef(new SourcedControlRoom);
    UIntValue* returnSelect = nullptr;
    MixerObject* channels = nullptr;
    MixerObject* room = nullptr;
    MixerObject* phones = nullptr;
    std::vector<MixerObject*> studio;
};

// "returnSelect" lights one return button; a touch on another writes its place and turns
// the others off; a touch on the lit one changes nothing.
TEST_F(MonitorSourcePage, TheReturnButtonsSelectOneReturn)
{
    build(4, 6);
    show();
    EXPECT_EQ(returnsLit(), (std::vector<int32> { 0, 0, 1, 0, 0, 0 }));
    returnSelect->setValueNotify(0, true);
    settle();
    EXPECT_EQ(returnsLit(), (std::vector<int32> { 1, 0, 0, 0, 0, 0 }));

    page->returnButton(3)->getValueObject()->setValueNotify(1, true);
    settle();
    EXPECT_EQ(returnSelect->getValue(), 3);
    EXPECT_EQ(returnsLit(), (std::vector<int32> { 0, 0, 0, 1, 0, 0 }));
    // The button already holds 1, so this stands for a touch on the lit one; the selection must
    // neither move nor go out.
    page->returnButton(3)->getValueObject()->setValueNotify(1, true);
    settle();
    EXPECT_EQ(returnSelect->getValue(), 3);
    EXPECT_EQ(returnsLit(), (std::vector<int32> { 0, 0, 0, 1, 0, 0 }));
}

// Every input button mirrors its channel's value; a channel or return the host lacks
// disables the buttons that need it.
TEST_F(MonitorSourcePage, BindsTheInputsAndDisablesWhatTheHostLacks)
{
    // Two of the four cues and three of the six returns exist, so each loop below meets both
    // present and absent objects.
    build(2, 3);
    show();
    for (int32 k = 0; k < MonitorSourceView::kReturnCount; ++k)
        EXPECT_EQ(page->returnButton(k)->isValueEnabled(), k < 3) << k;
    const char* cueValues[] { "inputExtReturnProxy", "inputAuxProxy", "inputMixProxy" };
    for (int32 cue = 0; cue < 2; ++cue) {
        for (int32 place = 0; place < 3; ++place) {
            EXPECT_TRUE(bound(page->columnButton(cue, place), studio[size_t(cue)], cueValues[place])) << cue << place;
            EXPECT_TRUE(page->columnButton(cue, place)->isValueEnabled()) << cue << place;
        }
    }
    for (int32 cue = 2; cue < 4; ++cue) {
        for (int32 place = 0; place < 3; ++place)
            EXPECT_FALSE(page->columnButton(cue, place)->isValueEnabled()) << cue << place;
    }
    const char* destination[] { "inputExtReturnProxy", "inputMixProxy", "inputStudioProxy1", "inputStudioProxy2" };
    for (int32 column : { MonitorSourceView::kPhonesColumn, MonitorSourceView::kControlRoomColumn }) {
        MixerObject* channel = column == MonitorSourceView::kPhonesColumn ? phones : room;
        for (int32 place = 0; place < 4; ++place)
            EXPECT_TRUE(bound(page->columnButton(column, place), channel, destination[place])) << column << place;
        // Places 4 and 5 belong to studio channels 3 and 4, which build(2, 3) did not make.
        for (int32 place = 4; place < 6; ++place) {
            EXPECT_FALSE(page->columnButton(column, place)->isValueEnabled()) << column << place;
            EXPECT_EQ(page->boundControlValue(channel->value("inputStudioProxy3")), nullptr);
        }
    }

    // A touch on a cue's mix button writes the channel's value.
    page->columnButton(1, 2)->getValueObject()->setValueNotify(1, true);
    // Read without settle(), so the write has to reach the channel within setValueNotify() itself.
    EXPECT_EQ(studio[1]->value("inputMixProxy")->getValue(), 1);
}

TEST_F(MonitorSourcePage, WithoutReturnsNoExtButtonWorks)
{
    build(4, 0);
    show();
    for (int32 cue = 0; cue < 4; ++cue)
        EXPECT_FALSE(page->columnButton(cue, 0)->isValueEnabled()) << cue;
    for (int32 column : { MonitorSourceView::kPhonesColumn, MonitorSourceView::kControlRoomColumn }) {
        EXPECT_FALSE(page->columnButton(column, 0)->isValueEnabled());
        EXPECT_EQ(page->boundControlValue(room->value("inputExtReturnProxy")), nullptr);
    }
    // "returnSelect" still holds 2 here, so the page must not light a button from that number
    // alone when the return is absent.
    EXPECT_EQ(returnsLit(), (std::vector<int32> { 0, 0, 0, 0, 0, 0 })) << "no return, nothing lit";
    EXPECT_FALSE(page->returnButton(2)->isValueEnabled());
}

// Eight source buttons at most; one source hides the multiple button; without the list
// eight sources are assumed.
TEST_F(MonitorSourcePage, BindsOneSourceButtonPerMonitorSource)
{
    build(4, 6);
    struct Case {
        int32 sources;
        bool offered;
        int32 bound;
        bool multiple;
    };
    controlRoom->setSources(12);
    show();
    // The cases share one open page, so each must also undo the one before: eight buttons bound,
    // then one, then eight again. The last has 0 sources but withholds the list, so its eight can
    // only come from the assumed count.
    for (const Case& c : { Case { 12, true, 8, true }, Case { 1, true, 1, false }, Case { 0, false, 8, true } }) {
        controlRoom->setSources(c.sources);
        controlRoom->offerSources = c.offered;
        // setSources() and offerSources tell nobody, so the page is given the control room's
        // change by hand.
        page->update(controlRoom->face(), 1);
        for (int32 k = 0; k < MonitorSourceView::kSourceCount; ++k) {
            const std::string name = "monitorSourceSelect" + std::to_string(k + 1);
            EXPECT_EQ(page->boundControlValue(controlRoom->value(name.c_str())) != nullptr, k < c.bound)
                << c.sources << " " << k;
            EXPECT_EQ(page->sourceButton(k)->isValueEnabled(), k < c.bound) << c.sources << " " << k;
        }
        EXPECT_EQ(page->multipleButton()->isVisible(), c.multiple) << c.sources;
    }
}

// The host removes a studio channel and a return without notices: the control room's change
// rebinds, and the gone objects are only forgotten (ASan would see a call).
TEST_F(MonitorSourcePage, ForgetsWhatTheHostRemoved)
{
    build(4, 6);
    show();
    channels->removeChild("StudioChannel4");
    channels->removeChild("ExternalReturnChannel6");
    controlRoom->setSources(7);
    // The removed channel was the last in studio; its raw pointer goes too, so nothing here can
    // reach the freed object.
    studio.pop_back();
    page->update(controlRoom->face(), 1);
    EXPECT_FALSE(page->columnButton(3, 0)->isValueEnabled());
    // Place 5 of the phones column is "inputStudioProxy4". The phones channel still has that
    // value, but studio channel 4 is gone.
    EXPECT_FALSE(page->columnButton(MonitorSourceView::kPhonesColumn, 5)->isValueEnabled());
    EXPECT_FALSE(page->returnButton(5)->isValueEnabled());
    EXPECT_FALSE(page->sourceButton(7)->isValueEnabled());
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    panel.runIdleOnce();
    // Closing and reopening the page makes it release and bind everything once more, which would
    // touch a removed object if the page still kept one.
    page->deactivate();
    page->activate();
    EXPECT_TRUE(bound(page->columnButton(0, 0), studio[0], "inputExtReturnProxy"));
}

// Not live: black and no touch reaches a button; live again redraws the whole panel.
TEST_F(MonitorSourcePage, BlanksWhileThePanelIsNotLive)
{
    build(4, 6);
    show();
    page->setAvailable(false);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    // Draws the blank page and uses up the redraw request, so that the check after the second
    // setAvailable(false) starts from a panel that is not dirty.
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(30, 220), 0x000000u);
    UPoint mix(640, 260);
    page->onMouseDown(mix);
    page->onMouseUp(mix);
    settle();
    EXPECT_EQ(phones->value("inputMixProxy")->getValue(), 0);
    // Repeating the current state must not ask for another redraw; only a real change does.
    page->setAvailable(false);
    EXPECT_FALSE(panel.manager->wholePanelDirty());
    page->setAvailable(true);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    // The same point as before now sets the phones' mix value, which shows that the earlier touch
    // was blocked and had not simply missed the button.
    page->onMouseDown(mix);
    page->onMouseUp(mix);
    settle();
    EXPECT_EQ(phones->value("inputMixProxy")->getValue(), 1);
}

// Three cues (the first named), four returns, five sources.
TEST_F(MonitorSourcePage, ThePageMatchesItsGoldenPicture)
{
    build(3, 4);
    studio[0]->keep("name", adoptRef(new UStringValue(u"Drums")));
    controlRoom->setSources(5);
    // Lights the second source before the page opens, so the picture holds a lit source button
    // beside unlit ones.
    controlRoom->value("monitorSourceSelect2")->setValueNotify(1, true);
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    // A return's and a source's label, lit or not, black.
    for (USwitch* button : { page->returnButton(0), page->returnButton(2), page->sourceButton(0), page->sourceButton(1) })
        EXPECT_TRUE(panel.holdsColour(button->getFrame(), 0x000000));
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "monitorsource", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
