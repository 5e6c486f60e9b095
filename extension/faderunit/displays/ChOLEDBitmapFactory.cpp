/*
 * Keeps the picture of one strip's channel display current in the unit's shared state and asks the
 * ports to send it. Changes come in through update and notify, as messages and as timer ticks;
 * they alter a little state here, and renderAndPost then draws at once or, during a host
 * notification, leaves one drawing to a posted message. renderPicture gathers what the picture
 * shows into a scene, compares it with the scene last drawn and repaints the meter, the value's
 * text or the whole. Drawings are counted in the shared state, which tells a scene from a picture
 * painted on since. initialize comes before attachChannel, which uses its timers.
 */
#include "extension/faderunit/displays/ChOLEDBitmapFactory.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/faderunit/displays/ChOLED.h"
#include "extension/faderunit/displays/DisplayRequests.h"
#include "extension/faderunit/core/OLEDPixels.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/TextPictureCache.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

// Where the channel view's pieces stand in one display mode; a size of 0 is not drawn.
struct ChOLEDBitmapFactory::Layout {
    Point icon;
    Point mark;
    // Serves as the font's size and as the height of the number's text box, which runs from its
    // point to x 89.
    int32 numberSize;
    Point number;
    // The name shows a band 1.4 times this high, cut from a text picture twice this high.
    int32 nameSize;
    Point name;
};

// What a view drew on the picture after filling its field with the opaque ground colour:
// everywhere (the hatching), or the rectangles of its icons and texts. A rectangle that
// leaves the field, or meets a painted part, is not on the plain ground. A text on the plain
// ground is copied into the picture's pixels, which the port draws on.
struct ChOLEDBitmapFactory::Painted {
    explicit Painted(UBitmap& target)
        : picture(target)
    {
    }

    UBitmap& picture;
    // The black of the channel view; the parameter view sets white here, with its own field,
    // before it draws the unit.
    uint32 ground { UColor(kBlack).toArgb() };
    // By default all of it: what falls off the picture is not drawn.
    Rect field { std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min(),
        std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max() };
    bool everywhere { false };
    // Room for the four pieces of the channel view: icon, mark, number and name.
    std::array<Rect, 4> parts {};
    size_t count { 0 };

    // True means that a text must be blended through the port, since an opaque copy would wipe out
    // what is already there.
    bool meets(const Rect& rect) const
    {
        return everywhere || !field.rectInside(rect)
            || std::any_of(parts.begin(), parts.begin() + std::ptrdiff_t(count),
                [&rect](const Rect& part) { return part.intersects(rect); });
    }
    // A part too many gives up the exact bookkeeping: with everywhere set, later texts are
    // blended, which is slower but still right.
    void add(const Rect& rect)
    {
        if (count < parts.size())
            parts[count++] = rect;
        else
            everywhere = true;
    }
};

namespace {

// Texts end at x 89; the meter bar stands right of it.
constexpr int32 kOledTextRight = 89;
// The meter bar's columns, and the right edge of the parameter view's white field.
constexpr int32 kOledMeterLeft = 90;
// The right edge is exclusive, so the bar covers the columns 90 to 94.
constexpr int32 kOledMeterRight = 95;
constexpr int32 kOledFieldRight = 88;
// The parameter view's white field.
const Rect kOledField(0, 0, kOledFieldRight, StripMap::kPictureHeight);
// The interval of the meter timer, and also that of a step of the name's scroll; scrollName tells
// a step from a pause by it.
constexpr int32 kOledMeterTicks = 50;
// How long the parameter view stays after the fader is let go.
constexpr int32 kOledReleaseDelay = 1000;
// How long a name rests at its end before it jumps back.
constexpr int32 kOledNamePause = 1000;
// How long a newly bound parameter is shown without the fader being touched.
constexpr int32 kOledHoldDelay = 3000;
constexpr int32 kOledNameStep = 2;
// Text alignment of drawString.
constexpr int32 kOledAlignLeftTop = 0x11;
constexpr int32 kOledAlignRightTop = 0x12;
constexpr int32 kOledAlignBottom = 0x20;

// By the setting "OLEDDispMode" minus its minimum.
constexpr ChOLEDBitmapFactory::Layout kOledLayouts[] = {
    { { 0, 5 }, { 0, 20 }, 39, { 20, -3 }, 0, { 0, 0 } },
    { { 0, 3 }, { 15, 3 }, 28, { 30, -6 }, 14, { 0, 20 } },
    { { 0, 1 }, { 15, 1 }, 21, { 35, -4 }, 18, { 0, 16 } },
    { { 0, 0 }, { 15, 0 }, 15, { 40, -3 }, 22, { 0, 11 } },
    { { 0, 5 }, { 0, 20 }, 0, { 0, 0 }, 24, { 17, 5 } },
    { { 0, 24 }, { 15, 24 }, 15, { 40, 23 }, 22, { 0, -4 } },
    { { 0, 22 }, { 15, 22 }, 21, { 35, 18 }, 18, { 0, -3 } },
    { { 0, 21 }, { 15, 21 }, 28, { 30, 13 }, 14, { 0, -2 } },
};

// The position in this list is the kind: it picks the icon name in the two lists below and the
// bitmap in m_kindIcons, so the three lists must keep the same order.
constexpr const char8* kOledKindTypes[ChOLEDBitmapFactory::kKindCount] = { "AudioChannel", "InputChannel",
    "OutputChannel", "GroupChannel", "FxChannel", "Synth", "MidiChannel", "Rewire", "VCAChannel", "SamplerChannel" };
constexpr const char8* kOledTesslyIcons[ChOLEDBitmapFactory::kKindCount] = { "oled_audio", "oled_input",
    "oled_output", "oled_group", "oled_fx", "oled_inst", "oled_midi", "oled_rewire", "oled_vca", "oled_sample" };
// Differs from the list above in the audio and group icons.
constexpr const char8* kOledOtherHostIcons[ChOLEDBitmapFactory::kKindCount] = { "oled_audio_lumbra", "oled_input",
    "oled_output", "oled_group_lumbra", "oled_fx", "oled_inst", "oled_midi", "oled_rewire", "oled_vca",
    "oled_sample" };
// The mixer channels that are numbered (input and output channels are not).
constexpr const char8* kOledNumberedTypes[] = { "AudioChannel", "GroupChannel", "VCAChannel", "FxChannel", "Synth",
    "SamplerChannel", "Rewire", "MidiChannel" };

// Whether channels of the type are numbered; the first letter rules out most others.
bool oledIsNumbered(const char8* typeName)
{
    return std::any_of(std::begin(kOledNumberedTypes), std::end(kOledNumberedTypes),
        [typeName](const char8* type) { return typeName[0] == type[0] && std::strcmp(typeName, type) == 0; });
}

// Compares identities: an object may hand out different pointers for its interfaces, but its
// FUnknown is the same for all of them. Null equals nothing, not even null, so an unset member
// does not match a sender.
bool oledSameObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    OPtr<FUnknown> a = adoptRef(queryInterfaceOf<FUnknown>(left));
    OPtr<FUnknown> b = adoptRef(queryInterfaceOf<FUnknown>(right));
    return a && a == b;
}

// A missing value reads as 0, so the callers treat it like a switch that is off.
int32 oledValueOf(IValue* value)
{
    return value ? value->getValue() : 0;
}

bool oledIsValid(IValue* value)
{
    return value && value->isEnabled();
}

// The pointer comes back without a reference for the caller to release; the members that keep it
// have to be cleared when the value goes.
IValue* oledChannelValue(IMixerObject* channel, const char8* name)
{
    return channel ? channel->findValue(name) : nullptr;
}

// Solo listens unless the setting says otherwise.
bool oledSoloListens(IHostServiceDirectory* hostContext)
{
    // A setting that is not found, or lacks the interface, also counts as listening.
    kiv_setup::IKIV_SetupItem* item = findSetupItem("JLX-100", hostContext, "SoloListen");
    OPtr<kiv_setup::IKIV_SoloListen> setting = adoptRef(queryInterfaceOf<kiv_setup::IKIV_SoloListen>(item));
    return !setting || setting->getValue() != 0;
}

// Every pixel of the picture opaque white left of the column and opaque black from it on.
void oledClearPicture(UBitmap& picture, int32 whiteRight)
{
    // With 88 the columns 0 to 87 turn white and the rest black; with 0 the first rectangle is
    // empty and the whole picture turns black.
    const int32 width = picture.getWidth();
    const int32 height = picture.getHeight();
    oledFillPixels(picture, Rect(0, 0, whiteRight, height), UColor(kWhite).toArgb());
    oledFillPixels(picture, Rect(std::max(whiteRight, 0), 0, width, height), UColor(kBlack).toArgb());
}

// Sets the flag for its lifetime and then puts back what it was.
class OledFlagScope {
public:
    // Putting back the earlier state, and not simply false, lets update and notify nest: an inner
    // call leaves the flag set for the outer one.
    explicit OledFlagScope(bool& flag)
        : m_flag(flag)
        , m_was(std::exchange(flag, true))
    {
    }
    ~OledFlagScope() { m_flag = m_was; }
    // A copy would put the flag back a second time, at the wrong moment.
    OledFlagScope(const OledFlagScope&) = delete;
    OledFlagScope& operator=(const OledFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

// The update handler may be null; watch and unwatch then do nothing, and initialize skips the
// registrations.
ChOLEDBitmapFactory::ChOLEDBitmapFactory(IHostServiceDirectory* hostContext, int8 stripIndex,
    UnitValues& unitValues, StripMap& unitState)
    : m_hostContext(hostContext)
    , m_unitState(unitState)
    , m_stripIndex(stripIndex)
    , m_unitValues(unitValues)
    , m_updateHandler(queryHostService<IUpdateHandler>(hostContext))
{
}

ChOLEDBitmapFactory::~ChOLEDBitmapFactory()
{
    // A posted drawing or timer message must not reach the factory once it is gone, so its
    // messages are cancelled before its members are released.
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        for (int32 group : m_joinedGroups)
            messenger->removeFromGroup(group, this);
    }
    // The timers are null when initialize did not run.
    for (const OPtr<UTimer>* timer : { &m_meterTimer, &m_releaseTimer, &m_nameScrollTimer, &m_holdTimer }) {
        if (*timer)
            (*timer)->stop();
    }
    // Every registration at once: values held without a reference may be gone already.
    if (m_updateHandler)
        m_updateHandler->removeDependent(nullptr, this);
}

tresult ChOLEDBitmapFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDeviceDependent>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// Returns 1, also when there is no messenger to join groups with.
int32 ChOLEDBitmapFactory::initialize(bool tesslyHost)
{
    if (m_updateHandler) {
        const SharedValues& shared = SharedValues::getInstance();
        // The shared values and the unit's own are both registered. update compares the sender
        // with what the accessors give at that moment, so a change of a value not in use is
        // ignored.
        for (UnitValues::Role role : { UnitValues::paneSlot, UnitValues::flipMode, UnitValues::modifierKeys,
                 UnitValues::stripFlag1, UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::scrolling })
            m_unitWatched.emplace_back(shared.value(role));
        // Kept apart from the role values because the touch belongs to this strip; attachChannel
        // reads it too.
        m_faderTouchValue = m_unitValues.stripFlag(UnitValues::faderTouched, m_stripIndex);
        m_unitWatched.emplace_back(m_faderTouchValue.get());
        for (UnitValues::Role role : { UnitValues::paneSlot, UnitValues::flipMode, UnitValues::stripFlag1,
                 UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::modifierKeys, UnitValues::scrolling })
            m_unitWatched.emplace_back(m_unitValues.value(role));
        // A role without a value left a null entry, which must not be registered.
        std::erase(m_unitWatched, nullptr);
        for (const IPtr<FUnknown>& value : m_unitWatched)
            watch(value.get());
        // A change of it counts as a change of context and binds the parameter anew.
        m_controlRoom = findHostMixerObject(m_hostContext.get(), "PLX Control Room");
        watch(m_controlRoom.get());
    }
    m_meterTimer = adoptRef(new UTimer(this, meterTimerTag, kOledMeterTicks));
    m_releaseTimer = adoptRef(new UTimer(this, releaseTimerTag, kOledReleaseDelay));
    m_nameScrollTimer = adoptRef(new UTimer(this, nameScrollTimerTag, kOledMeterTicks));
    m_holdTimer = adoptRef(new UTimer(this, holdTimerTag, kOledHoldDelay));
    // They rest until something needs them: attachChannel starts the meter timer, a touch, a
    // selection or a new binding the others.
    for (const OPtr<UTimer>* timer : { &m_meterTimer, &m_releaseTimer, &m_nameScrollTimer, &m_holdTimer })
        (*timer)->stop();

    // The module's skin, loaded from its archive "KIV.qrf" when the module started.
    if (UIDescription* skin = UIWizard::instance().getDescription()) {
        // Without a skin the icons stay null, and drawIcon passes over them.
        const char8* const* names = tesslyHost ? kOledTesslyIcons : kOledOtherHostIcons;
        for (int32 kind = 0; kind < kKindCount; ++kind)
            m_kindIcons[size_t(kind)] = skin->getBitmap(names[kind]);
        m_listenIcon = skin->getBitmap("oled_listen");
        m_soloIcon = skin->getBitmap("oled_solo");
        m_defeatIcon = skin->getBitmap("oled_defeat");
    }

    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return 1;
    for (const char8* key : { "SoloListen", "OLEDDispMode" }) {
        if (kiv_setup::IKIV_SetupItem* item = findSetupItem("JLX-100", m_hostContext.get(), key))
            m_joinedGroups.push_back(item->getMessageGroup());
    }
    // The groups are noted in m_joinedGroups so that the destructor can leave the same ones again.
    for (UnitValues::Group group : { UnitValues::editGroup, UnitValues::parameterGroup, UnitValues::headAmpGroup })
        m_joinedGroups.push_back(m_unitValues.group(group));
    for (int32 group : m_joinedGroups)
        messenger->addToGroup(group, this);
    return 1;
}

// Null detaches the strip. The ties to the old channel are cut before m_channel changes, as its
// values are held without a reference.
int32 ChOLEDBitmapFactory::attachChannel(IMixerObject* channel)
{
    m_meterTimer->stop();
    m_nameScrollTimer->stop();
    m_nameOffset = 0;
    // The parameter may be the old channel's volume value, which is registered under this name
    // alone, so it is unwatched before the values are forgotten.
    unwatch(m_parameter.get());
    m_parameter = nullptr;
    forgetChannelValues();
    m_releaseTimer->stop();
    m_parameterView = false;
    m_holdTimer->stop();

    m_channel = channel;
    if (m_channel) {
        m_volumeValue = oledChannelValue(channel, "volume");
        m_meterValue = oledChannelValue(channel, "allMeter");
        m_meterScale = queryHostService<TrackMixer::IMeterScale>(m_hostContext.get());
        m_selectedValue = oledChannelValue(channel, "selected");
        m_soloValue = oledChannelValue(channel, "solo");
        m_soloDefeatValue = oledChannelValue(channel, "soloDefeat");
        m_listenValue = oledChannelValue(channel, "listen");
        // A fader already held when the channel arrives shows its parameter from the start.
        m_parameterView = oledValueOf(m_faderTouchValue.get()) != 0;
        if (m_selectedValue) {
            watch(m_selectedValue);
            // The name scrolls on a selected strip, and not while the slider is touched.
            if (oledValueOf(sliderTouchValue()) == 0 && m_selectedValue->getValue() != 0)
                m_nameScrollTimer->start(kOledMeterTicks);
        }
        watch(m_soloValue);
        watch(m_soloDefeatValue);
        watch(m_listenValue);
        // The meter is polled; its value is not registered for updates.
        m_meterTimer->start(kOledMeterTicks);
    }
    // Without a hold, a bank change does not flash the parameters. With edit row 0 this draws
    // nothing either, since the hold timer was stopped above.
    bindParameter(false);
    return 0;
}

void ChOLEDBitmapFactory::forgetChannelValues()
{
    // Volume and meter are left out: the volume is watched as m_parameter at most, and the meter
    // is not watched.
    for (IValue* value : { m_selectedValue, m_soloValue, m_soloDefeatValue, m_listenValue })
        unwatch(value);
    m_volumeValue = nullptr;
    m_meterValue = nullptr;
    m_selectedValue = nullptr;
    m_soloValue = nullptr;
    m_soloDefeatValue = nullptr;
    m_listenValue = nullptr;
}

// Like the accessors below, looked up at each call, so that the answer follows the unit index as
// it stands now.
IValue* ChOLEDBitmapFactory::slotValue() const
{
    return twinValue(m_unitValues, m_unitState.unitIndex, UnitValues::paneSlot);
}

IValue* ChOLEDBitmapFactory::editRowValue() const
{
    return twinValue(m_unitValues, m_unitState.unitIndex, UnitValues::flipMode);
}

IValue* ChOLEDBitmapFactory::stripFlagValue(UnitValues::Role role) const
{
    return twinValue(m_unitValues, m_unitState.unitIndex, role);
}

IValue* ChOLEDBitmapFactory::knobModeValue() const
{
    return twinValue(m_unitValues, m_unitState.unitIndex, UnitValues::modifierKeys);
}

IValue* ChOLEDBitmapFactory::sliderTouchValue() const
{
    return twinValue(m_unitValues, m_unitState.unitIndex, UnitValues::scrolling);
}

// The timer itself is the state: the parameter stays in view for as long as it runs. The null test
// covers calls before initialize.
bool ChOLEDBitmapFactory::isHolding() const
{
    return m_holdTimer && m_holdTimer->isRunning();
}

// With two focus channels the strips are split at 8: strip 3 takes A, strip 11 takes B. If B is
// set without A, the strips below 8 get null here, and there is no fall back to the own channel.
IMixerObject* ChOLEDBitmapFactory::contextChannel() const
{
    if (m_unitState.focusChannelB)
        return (m_stripIndex < 8 ? m_unitState.focusChannelA : m_unitState.focusChannelB).get();
    if (m_unitState.focusChannelA)
        return m_unitState.focusChannelA.get();
    return m_channel.get();
}

// Decides whether the picture shows anything and whether a volume may be shown as one. Off edit
// row 0 an open insert list goes before the focus channels, and the strip's own channel is the
// last resort.
IMixerObject* ChOLEDBitmapFactory::targetChannel() const
{
    if (oledValueOf(editRowValue()) == 0)
        return m_channel.get();
    if (m_unitState.openInsertList)
        return m_unitState.openInsertList.get();
    IMixerObject* focus = m_unitState.focusChannelB ? contextChannel() : m_unitState.focusChannelA.get();
    return focus ? focus : m_channel.get();
}

// In this state the picture is shown even when there is no target channel.
bool ChOLEDBitmapFactory::isScreenSetup() const
{
    return oledValueOf(editRowValue()) != 0 && oledValueOf(knobModeValue()) == 7;
}

void ChOLEDBitmapFactory::watch(FUnknown* object)
{
    if (object && m_updateHandler)
        m_updateHandler->addDependent(object, this);
}

void ChOLEDBitmapFactory::unwatch(FUnknown* object)
{
    if (object && m_updateHandler)
        m_updateHandler->removeDependent(object, this);
}

// Drops the registrations along with the pointers, so that a later removal of the old context
// channel matches nothing.
void ChOLEDBitmapFactory::unwatchContext()
{
    unwatch(m_pannerTypeValue);
    m_pannerTypeValue = nullptr;
    for (IValue*& value : m_effectTypeValues) {
        unwatch(value);
        value = nullptr;
    }
    m_contextChannel = nullptr;
}

// Lets go of the former context first, so calling it again for the same channel does not register
// twice. A change of the panner type or of an effect type leads back to bindParameter through
// isContextValue.
void ChOLEDBitmapFactory::watchContext()
{
    if (!m_updateHandler)
        return;
    unwatchContext();
    m_contextChannel = contextChannel();
    m_pannerTypeValue = oledChannelValue(findPannerChild(m_contextChannel), "pannerType");
    watch(m_pannerTypeValue);
    for (size_t slot = 0; slot < m_effectTypeValues.size(); ++slot) {
        m_effectTypeValues[slot] = oledChannelValue(findChildByName(m_contextChannel, kDynamicsSlots[slot]),
            "effectType");
        watch(m_effectTypeValues[slot]);
    }
}

// Draws just when it really ended a hold; otherwise the picture did not depend on it.
void ChOLEDBitmapFactory::stopHoldAndShow()
{
    if (!isHolding())
        return;
    m_holdTimer->stop();
    renderAndPostThree();
}

// Expects the former parameter to be unwatched and null, as attachChannel and rebindParameter
// leave it. Returns 0 when a parameter is bound and watched, 1 when there is none.
int32 ChOLEDBitmapFactory::bindParameter(bool startHold)
{
    watchContext();
    if (IValue* editRow = editRowValue()) {
        const int32 row = editRow->getValue();
        if (row == 0) {
            m_parameter = m_volumeValue;
            stopHoldAndShow();
        } else if (row == 1 || row == 2) {
            // Edit row 1 takes the first value set, row 2 the second; a row beyond these leaves
            // the parameter null.
            const auto& targets = row == 1 ? m_unitState.valueSet1 : m_unitState.valueSet2;
            m_parameter = m_stripIndex >= 0 && m_stripIndex < StripMap::kStripCount ? targets[size_t(m_stripIndex)]
                                                                                    : nullptr;
            IValue* shown = m_parameter.get();
            // A missing or disabled value has nothing to show, the strip's own volume needs no
            // announcement, and a touched slider wants the channel view: in these cases a running
            // hold ends.
            if (!shown || shown == m_volumeValue || !shown->isEnabled() || oledValueOf(sliderTouchValue()) != 0) {
                stopHoldAndShow();
            } else {
                // Started before the drawing, because readScene asks isHolding to choose the view.
                if (startHold)
                    m_holdTimer->start(kOledHoldDelay);
                renderAndPostThree();
            }
        }
    }
    if (!m_parameter)
        return 1;
    watch(m_parameter.get());
    return 0;
}

// The old value is unwatched while it is still known; afterwards its registration could not be
// found by name.
void ChOLEDBitmapFactory::rebindParameter()
{
    unwatch(m_parameter.get());
    m_parameter = nullptr;
    bindParameter(true);
}

// Used by handleMessage alone, to convert the picture right after a posted drawing; null leaves
// that step out.
void ChOLEDBitmapFactory::setDisplay(ChOLED* display)
{
    m_display = display;
}

// The index may be a neighbour's and is not checked against the unit: strip 0 also asks for -1.
// Returns 0 in either case.
int32 ChOLEDBitmapFactory::postUpdate(int32 index)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger || DisplayRequests::isWaiting(index, this))
        return 0;
    // Noted before the post, so that further changes see the request waiting and add no second
    // one.
    DisplayRequests::notePosted(index, this);
    // The request is never changed once made: the group's members share it, and it stays
    // the factory's for its next post.
    const IPtr<FMessage> message = updateMessage(index);
    // This reference goes with the post; the one held in m_updateMessages stays with the factory.
    message->addRef();
    messenger->postSharedToGroup(SharedValues::getInstance().group(SharedValues::displayGroup), message.get());
    return 0;
}

// Keeps the messages for the strip and its neighbours: strip 5 finds the indexes 4, 5 and 6 in the
// slots 0, 1 and 2. An index without a slot gets a new message that is not kept.
IPtr<FMessage> ChOLEDBitmapFactory::updateMessage(int32 index)
{
    const int32 slot = index - m_stripIndex + 1;
    const bool kept = slot >= 0 && slot < int32(m_updateMessages.size());
    if (kept && m_updateMessages[size_t(slot)])
        return m_updateMessages[size_t(slot)].get();
    OPtr<FMessage> message = adoptRef(new FMessage(ChOLED::kRequestMessage));
    // Type 0 asks the port for an update, and the redraw flag set below makes it lay its scroll
    // strip anew first.
    message->setInt(ChOLED::kRequestType, 0);
    message->setInt(ChOLED::kRequestIndex, index);
    message->setInt(ChOLED::kRequestRedraw, 1);
    if (kept)
        m_updateMessages[size_t(slot)] = message.get();
    return message.get();
}

// The neighbours' scroll strips contain this strip's picture, so their ports are asked as well.
void ChOLEDBitmapFactory::renderAndPostThree()
{
    renderAndPost(true);
}

// For changes such as a step of the scrolling name: the neighbours' scroll strips keep the older
// picture until they are next redrawn.
void ChOLEDBitmapFactory::renderAndPostOwn()
{
    renderAndPost(false);
}

// While the host tells its changes, the drawing is owed: one message to the factory, posted
// before the first request to the ports, draws the picture once in the module's idle pass,
// from the state the changes left, just before the ports send it.
void ChOLEDBitmapFactory::renderAndPost(bool neighbours)
{
    FMessenger* messenger = FMessenger::instance();
    // Outside a notification, or without a messenger to defer to, the picture is drawn now, before
    // the ports are asked to send it.
    if (!m_changing || !messenger) {
        renderPicture();
        postUpdate(m_stripIndex);
        if (neighbours) {
            postUpdate(m_stripIndex - 1);
            postUpdate(m_stripIndex + 1);
        }
        return;
    }
    // Further changes before the message is handled find the flag set and join the same drawing.
    if (!m_owesPicture) {
        m_owesPicture = true;
        if (!m_renderMessage)
            m_renderMessage = adoptRef(new FMessage(kRenderMessage));
        m_renderMessage->addRef();
        messenger->postMessage(static_cast<CmObject*>(this), m_renderMessage.get());
        postUpdate(m_stripIndex);
    }
    // Has a flag of its own, as a change for this strip alone may come first: it posts the own
    // index, and a later one in the same run adds just the two neighbours.
    if (neighbours && !m_owesNeighbours) {
        m_owesNeighbours = true;
        postUpdate(m_stripIndex - 1);
        postUpdate(m_stripIndex + 1);
    }
}

// These values decide which parameter is bound. Entries that are null match nothing.
bool ChOLEDBitmapFactory::isContextValue(FUnknown* changed) const
{
    for (FUnknown* value : std::initializer_list<FUnknown*> { editRowValue(), slotValue(), m_controlRoom.get(),
             stripFlagValue(UnitValues::stripFlag1), stripFlagValue(UnitValues::stripFlag2),
             stripFlagValue(UnitValues::stripFlag3), m_pannerTypeValue, knobModeValue() }) {
        if (oledSameObject(changed, value))
            return true;
    }
    return std::any_of(m_effectTypeValues.begin(), m_effectTypeValues.end(),
        [changed](IValue* value) { return oledSameObject(changed, value); });
}

// The order of the tests matters when one object plays two parts: the fader's touch goes first,
// then the bound parameter, then the context.
void ChOLEDBitmapFactory::update(FUnknown* changed, int32 message)
{
    const OledFlagScope told(m_changing);
    if (message == UValue::kChanged) {
        if (oledSameObject(changed, m_faderTouchValue.get())) {
            onFaderTouch(m_faderTouchValue->getValue() != 0);
        } else if (oledSameObject(changed, m_parameter.get())) {
            // In the channel view the parameter is not visible, so its changes cost no drawing.
            if (m_parameterView || isHolding())
                renderAndPostThree();
        } else if (isContextValue(changed)) {
            // The binding may have asked for a drawing already; as m_changing is set, the next
            // request joins that one when there is a messenger.
            rebindParameter();
            if (m_parameterView || isHolding())
                renderAndPostThree();
        } else if (m_selectedValue && sliderTouchValue()
            && (oledSameObject(changed, m_selectedValue) || oledSameObject(changed, sliderTouchValue()))) {
            onSelectionOrSlider();
        } else if (oledSameObject(changed, m_soloValue) || oledSameObject(changed, m_soloDefeatValue)
            || oledSameObject(changed, m_listenValue)) {
            renderAndPostThree();
        }
        return;
    }
    if (message == UValue::kDestroyed || message == IDeviceDependent::kDestroyed)
        forgetGone(changed);
}

// A touch shows the parameter at once, a release takes it away after a delay, and a touch within
// that delay keeps it in view.
void ChOLEDBitmapFactory::onFaderTouch(bool touched)
{
    if (!m_releaseTimer)
        return;
    if (!m_parameterView && touched) {
        m_releaseTimer->stop();
        m_parameterView = true;
        renderAndPostThree();
    } else if (m_parameterView && !touched) {
        // A repeated release does not prolong the delay.
        if (!m_releaseTimer->isRunning())
            m_releaseTimer->start(kOledReleaseDelay);
    } else if (m_parameterView && touched && m_releaseTimer->isRunning()) {
        m_releaseTimer->stop();
        renderAndPostThree();
    }
}

// Expects a selected value, which update has checked. A touched slider or a deselected strip puts
// the name back to its start and stops it.
void ChOLEDBitmapFactory::onSelectionOrSlider()
{
    if (oledValueOf(sliderTouchValue()) != 0) {
        m_nameScrollTimer->stop();
        m_nameOffset = 0;
        renderAndPostOwn();
        return;
    }
    m_nameOffset = 0;
    if (m_selectedValue->getValue() == 0) {
        m_nameScrollTimer->stop();
        renderAndPostOwn();
        return;
    }
    // Nothing is drawn here: the timer's first tick goes to scrollName, which draws.
    m_nameScrollTimer->start(kOledMeterTicks);
}

// The pointers are held without a reference, so the ones that match must be cleared before the
// next drawing reads them.
void ChOLEDBitmapFactory::forgetGone(FUnknown* changed)
{
    if (oledSameObject(changed, m_pannerTypeValue)) {
        unwatch(m_pannerTypeValue);
        m_pannerTypeValue = nullptr;
    }
    for (IValue*& value : m_effectTypeValues) {
        if (oledSameObject(changed, value)) {
            unwatch(value);
            value = nullptr;
        }
    }
    if (oledSameObject(changed, m_parameter.get())) {
        unwatch(m_parameter.get());
        m_parameter = nullptr;
        // At edit row 0 the parameter is the volume value itself, so the second pointer to it is
        // dropped with it.
        m_volumeValue = nullptr;
    }
    // Goes over the addresses of the members, so that the member itself is cleared and not a copy.
    for (IValue** value : { &m_selectedValue, &m_soloValue, &m_soloDefeatValue, &m_listenValue }) {
        if (oledSameObject(changed, *value)) {
            unwatch(*value);
            *value = nullptr;
        }
    }
}

void ChOLEDBitmapFactory::notify(FUnknown* object, int32 code)
{
    const OledFlagScope told(m_changing);
    // Such a change may be the channel's name, which readChannelView reads afresh.
    if (code == IDeviceDependent::kChanged && oledSameObject(object, m_channel.get())) {
        renderAndPostOwn();
        return;
    }
    if (code != IDeviceDependent::kRemoved)
        return;
    // The context channel and the strip's own may be the same object, so both tests are made.
    if (m_contextChannel && oledSameObject(object, m_contextChannel))
        unwatchContext();
    if (m_channel && oledSameObject(object, m_channel.get())) {
        // With the values gone the solo mark is empty and the meter reads 0, though the meter
        // timer keeps running.
        forgetChannelValues();
        m_channel = nullptr;
    }
}

// Returns 1 for a message it has dealt with and 0 for any other.
int32 ChOLEDBitmapFactory::handleMessage(FMessage& message)
{
    if (message.isMessage(kRenderMessage)) {
        // Cleared before the drawing, so that a change told from here on posts a new message
        // instead of relying on this one.
        m_owesPicture = false;
        m_owesNeighbours = false;
        renderPicture();
        if (m_display)
            m_display->convertOwnPicture();
        DisplayRequests::pictureDrawn();
        return 1;
    }
    // The timers share one message name and are told apart by the object that the message carries.
    if (message.isMessage("Timer")) {
        CmObject* timer = message.getObject("Timer");
        if (timer && timer == m_meterTimer.get()) {
            updateMeter();
        } else if (timer && timer == m_releaseTimer.get()) {
            // A timer goes on firing until it is stopped; left running, it would also make
            // onFaderTouch believe that a release is still pending.
            m_releaseTimer->stop();
            m_parameterView = false;
            renderAndPostThree();
        } else if (timer && timer == m_nameScrollTimer.get()) {
            scrollName();
        } else if (timer && timer == m_holdTimer.get()) {
            // Stopped before the drawing: while it runs, readScene would choose the parameter view
            // again.
            m_holdTimer->stop();
            renderAndPostThree();
        } else {
            return 0;
        }
        return 1;
    }
    if (message.isMessage("EditMessage") || message.isMessage("ChangeParameterMessage")
        || message.isMessage("UpdatePRAMParamMessage")) {
        rebindParameter();
        return 1;
    }
    if (message.isMessage("OLEDDispMode") || message.isMessage("SoloListen")) {
        renderAndPostThree();
        return 1;
    }
    return 0;
}

// The setting counts from its minimum: with a minimum of 1 the value 3 gives the layout at index
// 2. Null for a missing setting or a value off the table, and the channel view then shows nothing
// but its hatching and meter.
const ChOLEDBitmapFactory::Layout* ChOLEDBitmapFactory::currentLayout() const
{
    kiv_setup::IKIV_OLEDDispMode* mode = getOLEDDispModeSetup(m_hostContext.get());
    if (!mode)
        return nullptr;
    const int32 index = mode->getValue() - mode->getMinValue();
    if (index < 0 || index >= int32(std::size(kOledLayouts)))
        return nullptr;
    return &kOledLayouts[index];
}

// Returns 0 when the picture shows something, and 1 when it is blank or there is none for this
// strip.
int32 ChOLEDBitmapFactory::renderPicture()
{
    if (m_stripIndex < 0 || m_stripIndex >= StripMap::kStripCount)
        return 1;
    UBitmap* picture = m_unitState.pictures[size_t(m_stripIndex)].get();
    if (!picture)
        return 1;
    readScene(m_next, *picture);
    // Without anything shown the meter is not read.
    if (m_next.shown)
        m_meterLevel = m_next.meterLevel;
    // updateMeter raises this count too. If the last scene was drawn at 7 and a meter tick made it
    // 8, the scenes differ in their drawing number, none of the shortcuts below applies and the
    // whole picture is drawn, as number 9.
    uint32& drawings = m_unitState.pictureDrawings[size_t(m_stripIndex)];
    // Painted on since the last drawing, the picture is drawn again whatever it shows.
    m_next.drawing = drawings;
    if (m_next == m_drawn)
        return m_drawn.shown ? 0 : 1;
    // Only the meter's columns show nothing else, unless hatched; in the parameter view the
    // value's text may have changed with them.
    const int32 level = m_next.meterLevel;
    // To learn what else differs, the new scene borrows the old meter level, and then the old
    // value text, for the length of a comparison; both are put back below.
    m_next.meterLevel = m_drawn.meterLevel;
    // Hatching rules out the shortcut because its lines run through the meter's columns, and
    // blackening these would cut them.
    const bool meterOnly = m_next.shown && !m_next.hatched && m_next == m_drawn;
    std::u16string value = m_drawn.value;
    std::swap(m_next.value, value);
    const bool valueAndMeterOnly = !meterOnly && m_next.parameterField && m_next == m_drawn;
    std::swap(m_next.value, value);
    m_next.meterLevel = level;
    // Raised after the comparisons, which need the number of the last drawing.
    m_next.drawing = ++drawings;
    // The rows painted on, for the displays that convert the picture.
    SmallDisplayRows rows;
    Rect repainted;
    // redrawValueText may fail after it has painted something; drawScene then clears the picture
    // and starts over.
    if (meterOnly || (valueAndMeterOnly && redrawValueText(m_next, repainted))) {
        // A new level repaints the columns over the full height, so rows stays at its default, as
        // it does for a whole drawing.
        if (level != m_drawn.meterLevel) {
            oledFillPixels(*picture, Rect(kOledMeterLeft, 0, kOledMeterRight, StripMap::kPictureHeight),
                UColor(kBlack).toArgb());
            drawMeterBar(*picture, level);
        } else {
            // Reached with the value's text changed alone: had nothing but the meter differed, the
            // level could not be equal here.
            rows = { repainted.top, repainted.bottom };
        }
    } else {
        drawScene(m_next);
    }
    // The rows carry the number of their drawing, so that a reader can tell whether they belong to
    // the latest one.
    m_unitState.paintedRows[size_t(m_stripIndex)] = { m_next.drawing, rows };
    // The former scene becomes the scratch one for the next call, and its strings can be used
    // again.
    std::swap(m_drawn, m_next);
    return m_drawn.shown ? 0 : 1;
}

// Takes in whatever the drawing depends on, because two equal scenes count as equal pictures:
// something drawn without being in the scene would not be refreshed when it changes.
void ChOLEDBitmapFactory::readScene(Scene& scene, UBitmap& picture) const
{
    scene.picture = &picture;
    scene.shown = targetChannel() || isScreenSetup();
    scene.channelView = !m_parameterView && !isHolding();
    scene.parameterField = scene.shown && !scene.channelView && oledIsValid(m_parameter.get());
    // The scene still holds an earlier drawing's values, so the fields that the chosen view leaves
    // alone must be reset, or they would show up as differences.
    scene.hatched = false;
    scene.layout = nullptr;
    scene.icon = nullptr;
    scene.mark = nullptr;
    scene.number = 0;
    scene.named = false;
    scene.name.clear();
    scene.nameOffset = 0;
    scene.value.clear();
    scene.editRow = 0;
    scene.volume = false;
    scene.midi = false;
    scene.label.clear();
    scene.meterLevel = 0;
    if (!scene.shown)
        return;
    if (scene.channelView)
        readChannelView(scene);
    else if (scene.parameterField)
        readParameterView(scene);
    scene.meterLevel = readMeterLevel();
}

void ChOLEDBitmapFactory::readChannelView(Scene& scene) const
{
    scene.hatched = m_unitState.slotFlags[size_t(m_stripIndex)] != 0;
    scene.layout = currentLayout();
    if (!scene.layout)
        return;
    if (m_channel) {
        const int32 kind = kindOf(m_channel->getTypeName());
        scene.icon = kind >= 0 ? m_kindIcons[size_t(kind)].get() : nullptr;
        scene.mark = soloMark();
        scene.named = scene.layout->nameSize != 0;
    }
    // Finding the number means walking through the mixer, which is spared when the layout does not
    // show it.
    if (scene.layout->numberSize != 0)
        scene.number = channelNumber();
    // named is set just when there is a channel, so m_channel can be used here.
    if (scene.named) {
        scene.name.assign(m_channel->getObjectName());
        // Left at 0 without a name, so that the offset cannot force a drawing that shows no
        // difference.
        scene.nameOffset = m_nameOffset;
    }
}

void ChOLEDBitmapFactory::readParameterView(Scene& scene) const
{
    scene.value = valueText(m_parameter);
    scene.editRow = oledValueOf(editRowValue());
    // The volume has its own arrangement, with the unit below the text; another parameter gets its
    // label above.
    scene.volume = targetChannel() && m_parameter.get() == m_volumeValue;
    if (scene.volume) {
        // A MIDI channel's volume is shown without "dB".
        scene.midi = m_channel && std::strcmp(m_channel->getTypeName(), "MidiChannel") == 0;
    } else if (scene.editRow != 0) {
        const String label = scene.editRow == 1 ? m_unitState.nameA(m_stripIndex) : m_unitState.nameB(m_stripIndex);
        if (const char16* units = label.wideText())
            scene.label.assign(reinterpret_cast<const char16_t*>(units));
    }
}

void ChOLEDBitmapFactory::drawScene(const Scene& scene)
{
    // Stays false unless drawParameterView finds the value's text clear of the rest, so a picture
    // of another kind is not taken for one whose text can be exchanged.
    m_valueAlone = false;
    UBitmap& picture = *scene.picture;
    // The picture black, or at once the parameter view's white field on black.
    oledClearPicture(picture, scene.parameterField ? kOledFieldRight : 0);
    if (!scene.shown)
        return;
    if (scene.channelView || scene.parameterField) {
        UOffscreen port(&picture);
        if (scene.channelView)
            drawChannelView(port, scene);
        else
            drawParameterView(port, scene);
    }
    drawMeterBar(picture, scene.meterLevel);
}

void ChOLEDBitmapFactory::drawChannelView(UDrawDevice& port, const Scene& scene)
{
    Painted painted(*scene.picture);
    if (scene.hatched) {
        drawHatching(port);
        // From here on the pieces are blended, which keeps the lines visible around them.
        painted.everywhere = true;
    }
    if (!scene.layout)
        return;
    drawIcon(port, scene.icon, scene.layout->icon, painted);
    drawIcon(port, scene.mark, scene.layout->mark, painted);
    drawChannelNumber(port, scene, painted);
    drawChannelName(port, scene, painted);
}

// Lines five rows apart: on a picture 39 rows high they lie at 0, 5 and so on to 35, eight in
// number.
void ChOLEDBitmapFactory::drawHatching(UDrawDevice& port)
{
    port.setPenColor(kWhite);
    for (int32 y = 0; y < StripMap::kPictureHeight; y += 5) {
        port.moveTo(Point(0, y));
        port.lineTo(Point(StripMap::kPictureWidth, y));
    }
}

// An unknown type gives -1, for which readChannelView takes no icon.
int32 ChOLEDBitmapFactory::kindOf(const char8* typeName)
{
    for (int32 kind = 0; kind < kKindCount; ++kind) {
        if (std::strcmp(typeName, kOledKindTypes[kind]) == 0)
            return kind;
    }
    return -1;
}

void ChOLEDBitmapFactory::drawIcon(UDrawDevice& port, UBitmap* icon, const Point& place, Painted& painted)
{
    if (!icon)
        return;
    port.drawBitmapAt(icon, place, 0);
    // Recorded so that a text reaching into the icon is blended over it instead of copied opaque.
    painted.add(Rect(place.x, place.y, place.x + icon->getWidth(), place.y + icon->getHeight()));
}

UBitmap* ChOLEDBitmapFactory::soloMark() const
{
    // Without solo, defeat or listen no mark shows, whatever the setting says.
    const bool listened = oledValueOf(m_listenValue) != 0;
    if (!listened && oledValueOf(m_soloDefeatValue) == 0 && oledValueOf(m_soloValue) == 0)
        return nullptr;
    // When solo listens, defeat goes before solo and a listen on its own shows no mark; otherwise
    // listen is the one state that shows.
    if (oledSoloListens(m_hostContext.get())) {
        if (oledValueOf(m_soloDefeatValue) != 0)
            return m_defeatIcon.get();
        if (oledValueOf(m_soloValue) != 0)
            return m_soloIcon.get();
        return nullptr;
    }
    return listened ? m_listenIcon.get() : nullptr;
}

// The place among the numbered channels, counted from 1 in the mixer's order: with the children
// input, audio, MIDI and this one, the number is 3. 0 means no number.
int32 ChOLEDBitmapFactory::channelNumber() const
{
    if (!m_channel || !oledIsNumbered(m_channel->getTypeName()))
        return 0;
    const OPtr<IMixerObject> mixer = findHostMixerObject(m_hostContext.get(), "Mixer");
    if (!mixer)
        return 0;
    // The channel is looked for by its pointer first, which costs a comparison a child; a
    // channel handed over through another interface pointer is then found by identity.
    IMixerObject* own = m_channel.get();
    const auto numberOf = [&mixer](const auto& isOwn) {
        int32 before = 0;
        for (int32 index = 0; index < mixer->countChildren(); ++index) {
            IMixerObject* child = mixer->getChild(index);
            if (!child)
                continue;
            // Asked before the type is counted, so that the channel does not count itself.
            if (isOwn(child))
                return before + 1;
            if (oledIsNumbered(child->getTypeName()))
                ++before;
        }
        return 0;
    };
    if (const int32 number = numberOf([own](IMixerObject* child) { return child == own; }))
        return number;
    return numberOf([own](IMixerObject* child) { return oledSameObject(child, own); });
}

void ChOLEDBitmapFactory::drawChannelNumber(UDrawDevice& port, const Scene& scene, Painted& painted)
{
    const Layout& layout = *scene.layout;
    const int32 number = scene.number;
    if (number == 0)
        return;
    // As "%03d" writes it: the digits, zero-padded to three.
    char8 written[12];
    const std::ptrdiff_t count = std::to_chars(written, written + sizeof(written), number).ptr - written;
    char8 digits[16] = "000";
    // The 7 is copied to the third place and gives "007"; 1234 is copied to the start and gives
    // "1234", ended after its fourth digit.
    std::memcpy(digits + std::max<std::ptrdiff_t>(3 - count, 0), written, size_t(count));
    digits[std::max<std::ptrdiff_t>(count, 3)] = 0;
    const String text(digits);
    UFont font(kSansFont, layout.numberSize, UFont::kBold);
    font.setColor(UColor(kWhite));
    port.setFont(font);
    const Rect rect(layout.number.x, layout.number.y, kOledTextRight, layout.number.y + layout.numberSize);
    // The halo goes beneath the text and sets it off from the lines. It has its own kept picture,
    // so the two do not push each other out.
    if (scene.hatched)
        drawTextHalo(port, text, rect, m_numberHalo);
    drawTextClipped(port, text, rect, kOledAlignLeftTop, m_numberText, &painted);
}

void ChOLEDBitmapFactory::drawChannelName(UDrawDevice& port, const Scene& scene, Painted& painted)
{
    if (!scene.named)
        return;
    const Layout& layout = *scene.layout;
    const String name(scene.name.c_str());
    UFont font(kSansFont, layout.nameSize, UFont::kBold);
    font.setColor(UColor(kWhite));
    port.setFont(font);
    const bool halo = scene.hatched;
    // The size is left empty in the key, because the picture's size follows from the name and the
    // font.
    if (!m_nameText.holds(name, font, Point(), halo)) {
        // Drawn from a wide copy: the kept name stays as narrow as the names it is compared
        // with, which a comparison across widths would convert each time.
        const String drawn(name);
        const int32 nameWidth = port.getStringWidth(drawn.wideText());
        // A name 100 pixels wide gets a box of 110 and a picture 114 wide: the two pixels on
        // either side are for the halo, which reaches that far out. scrollName uses the same
        // factor.
        const auto wide = int32(1.1f * float(nameWidth));
        const int32 height = 2 * layout.nameSize;
        OPtr<UBitmap> text = adoptRef(new UBitmap(Point(wide + 4, height), 0));
        {
            UOffscreen textPort(text.get());
            textPort.setFont(font);
            const Rect rect(2, 2, wide + 2, height + 2);
            if (halo)
                drawTextHalo(textPort, name, rect, m_nameHalo);
            textPort.drawString(drawn.wideText(), rect, kOledAlignLeftTop, 0);
        }
        m_nameText.keep(name, font, Point(), halo, std::move(text));
        // Set after keep, which does not touch it; the width is thus at hand when the picture is
        // reused without measuring.
        m_nameText.textWidth = nameWidth;
    }
    m_nameWidth = m_nameText.textWidth;
    const auto shown = int32(1.4 * layout.nameSize);
    const int32 width = kOledTextRight - layout.name.x;
    // Scrolling moves the part cut out of the kept picture, so the text itself need not be drawn
    // again.
    m_nameText.draw(port, Rect(scene.nameOffset, 0, scene.nameOffset + width, shown), layout.name, &painted);
}

// The volume's text stands higher, to leave room for the unit below it; any other value stands
// lower, beneath the label's line.
ChOLEDBitmapFactory::ValueText ChOLEDBitmapFactory::valueTextOf(const Scene& scene)
{
    UFont font(kSansFont, 18, UFont::kBold);
    font.setColor(UColor(kBlack));
    return { String(reinterpret_cast<const char16*>(scene.value.c_str())), font,
        scene.volume ? Rect(5, 4, 85, 22) : Rect(5, 15, 85, 35) };
}

Rect ChOLEDBitmapFactory::drawValueText(UDrawDevice& port, const Scene& scene)
{
    const ValueText value = valueTextOf(scene);
    // The value's text is the first thing drawn on the white field unless a label is.
    const TextPictureCache::Ground white { *scene.picture, UColor(kWhite).toArgb(), kOledField };
    // A label may already lie on the field, and null then tells the cache not to count on plain
    // white.
    const bool onGround = scene.volume || scene.editRow == 0;
    return SharedState::instance().valueTexts().draw(
        port, value.text, value.font, value.rect, kOledAlignRightTop, onGround ? &white : nullptr);
}

void ChOLEDBitmapFactory::drawParameterView(UDrawDevice& port, const Scene& scene)
{
    // The label's case leaves m_valueAlone false, so a changed value there leads to a whole
    // drawing.
    if (!scene.volume && scene.editRow != 0) {
        const String label(reinterpret_cast<const char16*>(scene.label.c_str()));
        UFont font(kSansFont, 14, UFont::kBold);
        font.setColor(UColor(kBlack));
        port.setFont(font);
        drawTextClipped(port, label, Rect(5, 1, 85, 17), kOledAlignLeftTop, m_labelText);
        drawValueText(port, scene);
        return;
    }
    m_valueInked = drawValueText(port, scene);
    // Empty until a unit is drawn, so a value without one finds nothing to run into.
    m_unitInked = Rect();
    if (scene.volume && !scene.midi) {
        UFont font(kSansFont, 14, UFont::kBold);
        font.setColor(UColor(kBlack));
        port.setFont(font);
        // The unit lies on the white field unless the value's text reached it.
        Painted painted(*scene.picture);
        painted.ground = UColor(kWhite).toArgb();
        painted.field = kOledField;
        painted.add(m_valueInked);
        drawTextClipped(port, String(u"dB"), Rect(65, 20, kOledTextRight, StripMap::kPictureHeight),
            kOledAlignBottom, m_unitText, &painted);
        // The value's own part came first, so a second one is the unit's; with no ink drawn there
        // is none.
        if (painted.count > 1)
            m_unitInked = painted.parts[painted.count - 1];
    }
    // The condition for redrawValueText: the ink lies wholly in the white field and apart from the
    // unit.
    m_valueAlone = kOledField.rectInside(m_valueInked) && !m_valueInked.intersects(m_unitInked);
}

// Exchanges the value's text without clearing the picture. False asks the caller for a whole
// drawing, even if pixels have been changed by then.
bool ChOLEDBitmapFactory::redrawValueText(const Scene& scene, Rect& repainted)
{
    if (!m_valueAlone)
        return false;
    // The old text was laid opaque on the white field, apart from the unit: the new one is laid
    // opaque over its own part, and what the old one inked outside it turns white again, so
    // that the field holds only the unit, which the new text must not reach either.
    const Rect old = m_valueInked;
    const ValueText value = valueTextOf(scene);
    const TextPictureCache::Ground white { *scene.picture, UColor(kWhite).toArgb(), kOledField };
    if (!SharedState::instance().valueTexts().drawOnGround(
            value.text, value.font, value.rect, kOledAlignRightTop, white, m_valueInked)) {
        m_valueAlone = false;
        return false;
    }
    // If the old ink covered the columns 20 to 79 and the new covers 40 to 79, the columns 20 to
    // 39 are made white.
    oledFillPixelsOutside(*scene.picture, old, m_valueInked, white.argb);
    // The rows of both texts count as painted, since the old one was wiped where the new one does
    // not cover it.
    repainted = old;
    repainted.join(m_valueInked);
    // A longer text may have run over the unit, and just a whole drawing can put that right.
    m_valueAlone = !m_valueInked.intersects(m_unitInked);
    return m_valueAlone;
}

int32 ChOLEDBitmapFactory::readMeterLevel() const
{
    if (!m_meterValue || !m_meterScale)
        return 0;
    const double fraction
        = m_meterScale->fractionOfLevel(m_meterValue->getFloatValue(), TrackMixer::IMeterScale::kDisplayBar);
    // The fraction is cut, not rounded: 0.5 of 39 rows gives 19. The clamp keeps the bar within
    // the picture for fractions outside 0 to 1.
    return std::clamp(int32(fraction * StripMap::kPictureHeight), 0, StripMap::kPictureHeight);
}

void ChOLEDBitmapFactory::drawMeterBar(UBitmap& picture, int32 level)
{
    if (level <= 0)
        return;
    // The bar grows from the bottom: at level 10 it fills the rows 29 to 38.
    oledFillPixels(picture,
        Rect(kOledMeterLeft, StripMap::kPictureHeight - level, kOledMeterRight, StripMap::kPictureHeight),
        UColor(kWhite).toArgb());
}

void ChOLEDBitmapFactory::updateMeter()
{
    const SliderStore& store = m_unitState.sliderStore();
    UBitmap* picture = m_unitState.pictures[size_t(m_stripIndex)].get();
    // The bar is left alone unless the store's start is -1, the value for no scroll in progress.
    if (store.start != -1.0 || !picture)
        return;
    const int32 level = readMeterLevel();
    // An unchanged level costs neither a painting nor a post.
    if (level == m_meterLevel)
        return;
    m_meterLevel = level;
    // Tells renderPicture that the picture no longer matches its last scene, and sets this
    // painting apart from the rows noted for the one before.
    ++m_unitState.pictureDrawings[size_t(m_stripIndex)];
    oledFillPixels(*picture, Rect(kOledTextRight, 0, StripMap::kPictureWidth, StripMap::kPictureHeight),
        UColor(kBlack50).toArgb());
    oledFillPixels(*picture,
        Rect(kOledMeterLeft, StripMap::kPictureHeight - level, kOledMeterRight, StripMap::kPictureHeight),
        UColor(kWhite).toArgb());
    postUpdate(m_stripIndex);
}

// Moves a selected strip's name along until its end is in view, lets it rest there, then returns
// it to the start and stops.
void ChOLEDBitmapFactory::scrollName()
{
    const Layout* layout = currentLayout();
    const int32 left = layout ? layout->name.x : 0;
    // With the name at x 0 and 100 pixels wide, 110 less the offset must come down to 89, which
    // the steps of 2 reach at offset 22. A short name passes at offset 0 and just waits out the
    // pause.
    if (left + int32(1.1f * float(m_nameWidth)) - m_nameOffset <= kOledTextRight) {
        // The interval tells the two visits apart: the step interval means that the end was just
        // reached, the longer one that the pause is over.
        if (m_nameScrollTimer->getInterval() == kOledMeterTicks) {
            m_nameScrollTimer->start(kOledNamePause);
        } else {
            m_nameOffset = 0;
            m_nameScrollTimer->stop();
        }
    } else {
        m_nameOffset += kOledNameStep;
        m_nameScrollTimer->start(kOledMeterTicks);
    }
    renderAndPostOwn();
}

// The form holds the alignment flags or, for the name, whether there is a halo. The text is
// compared last, after the cheaper tests.
bool ChOLEDBitmapFactory::TextPicture::holds(const String& otherText, const UFont& otherFont, const Point& otherSize,
    int32 otherForm) const
{
    return bitmap && form == otherForm && size == otherSize && font.equals(otherFont)
        && text.compare(otherText, ConstString::kCaseSensitive) == 0;
}

void ChOLEDBitmapFactory::TextPicture::keep(const String& newText, const UFont& newFont, const Point& newSize,
    int32 newForm, OPtr<UBitmap> newBitmap)
{
    text = newText;
    font = newFont;
    size = newSize;
    form = newForm;
    bitmap = std::move(newBitmap);
    // The opaque copy was made from the former bitmap and must not outlive it.
    onGround = nullptr;
    // Worked out once here, so that each draw can leave out the margins without ink.
    inked = oledInkedArea(*bitmap);
}

// Handles just the inked part. With the source from (22, 0) to (111, 30), ink from (24, 5) to
// (100, 20) and the place (0, 11), it lands at (2, 16) and reaches to (78, 31).
void ChOLEDBitmapFactory::TextPicture::draw(UDrawDevice& port, const Rect& source, const Point& place,
    Painted* painted) const
{
    Rect part;
    if (!Rect::getIntersection(source, inked, part) || part.isEmpty())
        return;
    const Point at(place.x + part.left - source.left, place.y + part.top - source.top);
    const Rect destination(at.x, at.y, at.x + part.right - part.left, at.y + part.bottom - part.top);
    const bool onPlainGround = painted && !painted->meets(destination);
    // The opaque copy is made when first needed and again when the ground's colour changes.
    if (onPlainGround && (!onGround || groundArgb != painted->ground)) {
        onGround = oledLaidOnGround(*bitmap, painted->ground);
        groundArgb = painted->ground;
    }
    if (onPlainGround)
        oledCopyPixels(*onGround, part, painted->picture, at);
    else
        port.drawBitmap(bitmap.get(), part, destination, 0);
    // Added after the choice above; done earlier, the text would meet itself and always be
    // blended.
    if (painted)
        painted->add(destination);
}

// The text goes through a bitmap of the rectangle's size, so nothing can spill over its edges. An
// empty rectangle draws nothing and leaves the kept picture as it is.
void ChOLEDBitmapFactory::drawTextClipped(UDrawDevice& port, const String& text, const Rect& rect, int32 flags,
    TextPicture& kept, Painted* painted)
{
    const int32 width = rect.right - rect.left;
    const int32 height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    const Point size(width, height);
    if (!kept.holds(text, port.getFont(), size, flags)) {
        OPtr<UBitmap> clip = adoptRef(new UBitmap(size, 0));
        {
            // Drawn from a wide copy, as the name is.
            const String drawn(text);
            UOffscreen clipPort(clip.get());
            clipPort.setFont(port.getFont());
            clipPort.drawString(drawn.wideText(), Rect(0, 0, width, height), flags, 0);
        }
        kept.keep(text, port.getFont(), size, flags, std::move(clip));
    }
    kept.draw(port, Rect(0, 0, width, height), Point(rect.left, rect.top), painted);
}

// Draws the text in the opposite colour, shifted by one and two pixels in four directions, for the
// caller to lay the real text on top.
void ChOLEDBitmapFactory::drawTextHalo(UDrawDevice& port, const String& text, const Rect& rect, TextPicture& kept)
{
    UFont font = port.getFont();
    const bool blackText = font.getColor().toArgb() == UColor(kBlack).toArgb();
    font.setColor(UColor(blackText ? kWhite : kBlack));
    port.setFont(font);
    static constexpr Point kOledHaloOffsets[] = { { -1, 0 }, { 0, -1 }, { 1, 0 }, { 0, 1 }, { -2, 0 }, { 0, -2 },
        { 2, 0 }, { 0, 2 } };
    for (const Point& offset : kOledHaloOffsets) {
        const Rect moved(rect.left + offset.x, rect.top + offset.y, rect.right + offset.x, rect.bottom + offset.y);
        // The shifts leave the size alone, so the picture made for the first is reused for the
        // other seven.
        drawTextClipped(port, text, moved, kOledAlignLeftTop, kept);
    }
    // Leaves the port's font white, the colour in which both callers then draw their text.
    font.setColor(UColor(kWhite));
    port.setFont(font);
}

} // namespace JLU
