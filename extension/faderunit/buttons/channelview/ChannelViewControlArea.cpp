/*
 * Creates the buttons of the channel-view area and keeps them in step with the console device, the
 * filter settings and the strips. build makes every element, binds the filter buttons and then
 * registers the area for filter changes; refresh hands a new device to the existing buttons and
 * binds again. Each channel kind's setting decides whether a filter button or a fixed value
 * controls its filter. assignSlot passes the strips on to the agent buttons, which keep the first
 * and last channel of their range.
 */
#include "extension/faderunit/buttons/channelview/ChannelViewControlArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/channelview/CVBankButton.h"
#include "extension/faderunit/buttons/channelview/CVChAgentButton.h"
#include "extension/faderunit/buttons/channelview/CVChFilterButton.h"
#include "extension/faderunit/buttons/channelview/CVChHideButton.h"
#include "extension/faderunit/buttons/channelview/CVChScrollButton.h"
#include "extension/faderunit/buttons/channelview/CVLinkButton.h"
#include "extension/faderunit/buttons/channelview/CVLockButton.h"
#include "extension/faderunit/buttons/channelview/CVMemoryButton.h"
#include "extension/faderunit/buttons/channelview/CVShowAllButton.h"
#include "extension/faderunit/core/ChannelKinds.h"
#include "extension/settings/SetupAccessors.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// Pairs a button's element number with the agent it is created for; build and refresh both walk
// this table, so an entry added here is created and refreshed without further code.
struct ChannelViewAgent {
    Quillmark::uint8 element;
    const char8* name;
};
// In the order of their creation.
constexpr std::array<ChannelViewAgent, 5> kChannelViewAgents { { { 18, "ShowConnected" }, { 10, "ShowUsed" },
    { 11, "ShowCycle" }, { 17, "ShowSelected" }, { 12, "ShowPlaying" } } };
// In the order the strips' assignments reach them.
constexpr std::array<Quillmark::uint8, 5> kChannelViewRangeOrder { 10, 11, 12, 17, 18 };
// Six buttons from element 4 take the elements 4 to 9, so the agents can begin at 10.
constexpr Quillmark::uint8 kFirstFilterElement = 4;
constexpr Quillmark::int32 kFilterButtons = 6;
constexpr Quillmark::uint8 kMemoryButtons = 4;
constexpr Quillmark::uint8 kScrollFirstElement = 20;
constexpr Quillmark::uint8 kScrollLastElement = 22;
// The strip flag that keeps a strip out of the agents' ranges.
constexpr Quillmark::int32 kOutOfRangeFlag = 2;
// The settings of the kinds that belong to no filter button.
constexpr Quillmark::int32 kShownKinds = 0;
// The filter buttons are numbered 1 to 6, so 0 and 7 lie just outside and no button can claim a
// kind with either setting.
constexpr Quillmark::int32 kHiddenKinds = 7;

template<class Button>
Button* channelViewButton(const KIV_Area& area, Quillmark::uint8 element)
{
    // Null both for a missing element and for one of another class, so callers test the result
    // before using it.
    return dynamic_cast<Button*>(area.findElement(element));
}

} // namespace

namespace JLU {

ChannelViewControlArea::ChannelViewControlArea(IHostServiceDirectory* hostContext, KIV_Device* device,
    UnitValues* unitValues, StripMap* stripMap, IConsoleDevice* consoleDevice)
    : m_hostContext(hostContext)
    , m_device(device)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_consoleDevice(consoleDevice)
{
}

ChannelViewControlArea::~ChannelViewControlArea()
{
    // Undoes the registration made at the end of build, so that no filter change is sent to a
    // destroyed area.
    setChFilterReceiver(m_hostContext, false, this);
}

// Puts a new button into the area unless the element is taken. In that case the new button is
// given up and the existing one is returned, so callers must use the result and not the pointer
// they passed in.
KIV_Command* ChannelViewControlArea::add(uint8 element, KIV_Command* button)
{
    // Adopting the pointer at once means the reference from new is dropped on every path, also
    // when the area does not take the button.
    const OPtr<KIV_Command> made = adoptRef(button);
    if (!findElement(element))
        addElement(element, made.get());
    return findElement(element);
}

void ChannelViewControlArea::build()
{
    for (uint8 memory = 0; memory < kMemoryButtons; ++memory) {
        if (auto* button = dynamic_cast<KIV_Button*>(add(memory,
                new CVMemoryButton(m_hostContext, m_device, memory, m_unitValues, m_consoleDevice, m_stripMap))))
            button->setLedState(KIV_Button::kLedDim, 0);
    }
    for (int32 number = 1; number <= kFilterButtons; ++number) {
        // Number 3 gives element 4 + 3 - 1 = 6 and the mask 1 << 3 = 8. The masks run from 2 to
        // 64; bit 0 is not used.
        const uint8 element = uint8(kFirstFilterElement + number - 1);
        if (auto* button = dynamic_cast<CVChFilterButton*>(add(element,
                new CVChFilterButton(m_hostContext, m_device, element, uint8(1 << number), m_unitValues, m_stripMap))))
            button->attach();
    }
    for (const ChannelViewAgent& agent : kChannelViewAgents) {
        if (auto* button = dynamic_cast<KIV_Button*>(add(agent.element,
                new CVChAgentButton(
                    m_hostContext, m_device, agent.element, agent.name, m_unitValues, m_consoleDevice, m_stripMap))))
            button->setLedState(KIV_Button::kLedDim, 0);
    }
    // showLed asks the mixer for hidden channels, so this LED starts from the real state and not
    // from a fixed dim.
    if (auto* showAll = dynamic_cast<CVShowAllButton*>(add(CVShowAllButton::kElement,
            new CVShowAllButton(m_hostContext, m_device, m_unitValues, m_consoleDevice, m_stripMap))))
        showAll->showLed();
    for (CVLockButton::Side side : { CVLockButton::kRight, CVLockButton::kLeft }) {
        if (auto* lock = dynamic_cast<CVLockButton*>(add(side == CVLockButton::kRight ? 14 : 13,
                new CVLockButton(m_hostContext, m_device, side, m_consoleDevice))))
            lock->joinLockGroup();
    }
    if (auto* link = dynamic_cast<CVLinkButton*>(add(CVLinkButton::kElement, new CVLinkButton(m_hostContext, m_device))))
        link->setHostDevice(m_consoleDevice);
    if (auto* hide = dynamic_cast<KIV_Button*>(
            add(CVChHideButton::kElement, new CVChHideButton(m_hostContext, m_device, m_consoleDevice))))
        hide->setLedState(KIV_Button::kLedDim, 0);
    if (auto* scroll = dynamic_cast<CVChScrollButton*>(add(kScrollFirstElement,
            new CVChScrollButton(
                m_hostContext, m_device, kScrollFirstElement, 1, m_unitValues, m_consoleDevice, m_stripMap))))
        scroll->attach();
    if (auto* bank = dynamic_cast<CVBankButton*>(
            add(CVBankButton::kElement, new CVBankButton(m_hostContext, m_device, m_unitValues, m_stripMap))))
        bank->attach();
    if (auto* scroll = dynamic_cast<CVChScrollButton*>(add(kScrollLastElement,
            new CVChScrollButton(m_hostContext, m_device, kScrollLastElement, 0, m_unitValues, m_consoleDevice, m_stripMap))))
        scroll->attach();
    // Binding looks the filter buttons up by element, so it has to follow their creation.
    // Registering comes last, when a filter change finds the whole area built.
    bindFilters();
    setChFilterReceiver(m_hostContext, true, this);
}

// Distributes the channel kinds by their settings: 1 to 6 go to the button of that number, 0 has
// its filter value set to 1 and 7 has it set to 0. It can be repeated at any time, because each
// button's values are cleared before they are collected again.
void ChannelViewControlArea::bindFilters()
{
    for (int32 number = 1; number <= kFilterButtons; ++number)
        bindFilterButton(uint8(kFirstFilterElement + number - 1), number);
    applyFixedKinds(1, kShownKinds);
    applyFixedKinds(0, kHiddenKinds);
}

// Gives a filter button the filter values of the kinds whose setting equals its number. Returns 1
// when the element holds no such button, otherwise what pushState returns.
int32 ChannelViewControlArea::bindFilterButton(uint8 element, int32 filterNumber)
{
    auto* button = channelViewButton<CVChFilterButton>(*this, element);
    if (!button)
        return 1;
    // Without this a kind that has moved to another number would stay with its old button too.
    button->clearValues();
    for (const ChannelKind& kind : kChannelKinds) {
        // Several kinds may share a number, and then one button drives all their values. Without a
        // console device the button is left with none, but its state is still pushed.
        if (!m_consoleDevice || kind.setting(m_hostContext) != filterNumber)
            continue;
        if (IValue* value = m_consoleDevice->findValue(kind.filterValue))
            button->addValue(value);
    }
    return button->pushState();
}

// Writes one value to the filters of all kinds with the given setting. A kind whose filter value
// the device lacks is skipped.
void ChannelViewControlArea::applyFixedKinds(int32 value, int32 setting)
{
    if (!m_consoleDevice)
        return;
    for (const ChannelKind& kind : kChannelKinds) {
        if (kind.setting(m_hostContext) != setting)
            continue;
        if (IValue* filter = m_consoleDevice->findValue(kind.filterValue))
            filter->setValueNotify(value, true);
    }
}

int32 ChannelViewControlArea::refresh(IConsoleDevice* consoleDevice)
{
    // Stored first because bindFilters reads the member and not the parameter. Buttons already
    // created keep their own device pointer, so each one that uses the device is told separately
    // below.
    m_consoleDevice = consoleDevice;
    for (uint8 memory = 0; memory < kMemoryButtons; ++memory) {
        if (auto* button = channelViewButton<CVMemoryButton>(*this, memory)) {
            button->setConsoleDevice(consoleDevice);
            button->setLedState(KIV_Button::kLedDim, 0);
        }
    }
    bindFilters();
    for (const ChannelViewAgent& agent : kChannelViewAgents) {
        if (auto* button = channelViewButton<CVChAgentButton>(*this, agent.element)) {
            button->setConsoleDevice(consoleDevice);
            button->setLedState(KIV_Button::kLedDim, 0);
        }
    }
    if (auto* showAll = channelViewButton<CVShowAllButton>(*this, CVShowAllButton::kElement)) {
        // The device must be set before the LED is worked out, since the hidden test asks it; the
        // lock buttons below need the same order.
        showAll->setConsoleDevice(consoleDevice);
        showAll->showLed();
    }
    for (uint8 element : { uint8(14), uint8(13) }) {
        if (auto* lock = channelViewButton<CVLockButton>(*this, element)) {
            lock->setConsoleDevice(consoleDevice);
            lock->refresh();
        }
    }
    // Handing over the device is enough here, because the link button's setter sends its LED
    // itself.
    if (auto* link = channelViewButton<CVLinkButton>(*this, CVLinkButton::kElement))
        link->setConsoleDevice(consoleDevice);
    if (auto* hide = channelViewButton<CVChHideButton>(*this, CVChHideButton::kElement)) {
        hide->setConsoleDevice(consoleDevice);
        hide->setLedState(KIV_Button::kLedDim, 0);
    }
    // The bank button was created without a console device, so it only has to refresh.
    if (auto* bank = channelViewButton<CVBankButton>(*this, CVBankButton::kElement))
        bank->refresh();
    for (uint8 element : { kScrollFirstElement, kScrollLastElement }) {
        if (auto* scroll = channelViewButton<CVChScrollButton>(*this, element)) {
            scroll->setConsoleDevice(consoleDevice);
            scroll->setLedState(KIV_Button::kLedDim, 0);
        }
    }
    return 0;
}

int32 ChannelViewControlArea::shutdown()
{
    for (uint8 element : { kScrollFirstElement, kScrollLastElement }) {
        // Value 0 is a release. Scrolling repeats while a button is held, so a button still down
        // at shutdown is let go here.
        if (KIV_Command* scroll = findElement(element))
            scroll->input(0, 0);
    }
    return 0;
}

void ChannelViewControlArea::assignSlot(int32 slot, IMixerObject* channel, int32 flags)
{
    // Slot 0 marks the start of a new assignment of the strips. The show-all button then shows the
    // present hidden state and forgets an earlier press, so its next press records afresh.
    if (slot == 0) {
        if (auto* showAll = channelViewButton<CVShowAllButton>(*this, CVShowAllButton::kElement)) {
            showAll->showLed();
            showAll->refresh();
        }
    }
    for (uint8 element : kChannelViewRangeOrder)
        updateAgentRange(slot, channel, flags, element);
}

// Widens one agent's channel range by a strip. Strips must come in ascending order beginning with
// 0, because strip 0 clears the range and each later one overwrites its end. With flags 2, 0, 0, 2
// for strips 0 to 3, the range runs from strip 1's channel to strip 2's.
void ChannelViewControlArea::updateAgentRange(int32 strip, IMixerObject* channel, int32 flags, uint8 element)
{
    auto* agent = channelViewButton<CVChAgentButton>(*this, element);
    if (!agent)
        return;
    // The reset stands before the flag test, so a strip 0 that is itself out of range still clears
    // the old range.
    if (strip == 0) {
        agent->setFirstChannel(nullptr);
        agent->setLastChannel(nullptr);
    }
    if (flags & kOutOfRangeFlag)
        return;
    // The first channel stays until the next strip 0, while the last one moves on with each strip
    // in range.
    if (!agent->getFirstChannel())
        agent->setFirstChannel(channel);
    agent->setLastChannel(channel);
}

int32 ChannelViewControlArea::handleMessage(FMessage& message)
{
    if (message.isMessage("ChFilter")) {
        // The settings are read again during binding, so a kind can move between buttons or to a
        // fixed value without the buttons being rebuilt.
        bindFilters();
        return 1;
    }
    return ButtonArea::handleMessage(message);
}

} // namespace JLU
