/*
 * Writes the lock value of one side while the button is held and shows how the current selection
 * relates to that side's zone. A press writes the value first and then posts "UpdateLockMessage"
 * to the shared lock group; each member that hears it works out its LED again through
 * selectionState. A button takes part in this only after joinLockGroup.
 */
#include "extension/faderunit/buttons/channelview/CVLockButton.h"

#include "extension/faderunit/core/ChannelViewRecords.h"
#include "extension/faderunit/core/SharedValues.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CVLockButton::CVLockButton(IHostServiceDirectory* hostContext, IControlDevice* device, Side side,
    IConsoleDevice* consoleDevice)
    : KIV_Button(hostContext, device, side == kRight ? 14 : 13, 4, 255, 165, 0, nullptr, nullptr)
    , m_side(side)
    , m_consoleDevice(consoleDevice)
{
}

CVLockButton::~CVLockButton()
{
    setLedState(kLedOff, 0);
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        // Leaving the group keeps later posts from going to a destroyed button.
        if (m_joined)
            messenger->removeFromGroup(SharedValues::getInstance().group(SharedValues::lockGroup), this);
    }
}

void CVLockButton::joinLockGroup()
{
    FMessenger* messenger = FMessenger::instance();
    // m_joined keeps the result of the call, so a failed attempt can be repeated and a call after
    // a success adds nothing.
    if (messenger && !m_joined)
        m_joined = messenger->addToGroup(SharedValues::getInstance().group(SharedValues::lockGroup), this);
}

void CVLockButton::refresh()
{
    // Without a mixer there is no state to send and the LED stays as it was.
    if (const std::optional<int32> state = selectionState())
        setLedState(*state, 0);
}

std::optional<int32> CVLockButton::selectionState() const
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return std::nullopt;
    const char8* zone = m_side == kRight ? "rightZone" : "leftZone";
    bool anySelected = false;
    bool inZone = false;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        IValue* selected = channel ? channel->findValue("selected") : nullptr;
        if (!selected || selected->getValue() == 0)
            continue;
        anySelected = true;
        // Without a console device no zone can be tested, so a selection alone ends as dim.
        if (!m_consoleDevice)
            continue;
        if (ChannelViewRecords::isHidden(m_consoleDevice, channel))
            return kLedOff;
        // A testChannel result of 0 counts as lying in the zone. One such channel is enough for
        // lit, but the loop goes on because a later hidden channel still turns the result dark.
        inZone = inZone || m_consoleDevice->testChannel(channel, zone) == 0;
    }
    if (!anySelected)
        return kLedOff;
    return inZone ? kLedOn : kLedDim;
}

void CVLockButton::input(int32 value, uint8)
{
    // The modal test applies to presses only, so a modal state that begins during a hold does not
    // by itself keep the release from writing 0.
    if (ledState() == kLedOff || (value && isModal()))
        return;
    IValue* lock = m_consoleDevice ? m_consoleDevice->findValue(m_side == kRight ? "lock-right" : "lock-left") : nullptr;
    if (!lock)
        return;
    lock->setValueNotify(value ? 1 : 0, true);
    if (value) {
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postToGroup(SharedValues::getInstance().group(SharedValues::lockGroup),
                new FMessage("UpdateLockMessage"));
    }
}

int32 CVLockButton::handleMessage(FMessage& message)
{
    // Every unit's lock buttons hear it, at each strip's select refresh of any unit: the
    // unit hears of the LED only when it changes.
    if (message.isMessage("UpdateLockMessage")) {
        if (const std::optional<int32> state = selectionState())
            changeLedState(*state, 0);
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
