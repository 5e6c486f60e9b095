/*
 * Toggles one bit of the channel filter and keeps a set of watched values in step with it. Changes
 * arrive by two paths: a press writes the filter through input, while update reacts either to the
 * filter, by refreshing the LED and pushing the bit to the kept values, or to a kept value, by
 * writing its state into the filter. The filter is looked up at each use, because linking changes
 * which copy counts. attach has to run before presses have an effect, since it is what first finds
 * the kinds.
 */
#include "extension/faderunit/buttons/channelview/CVChFilterButton.h"

#include "extension/faderunit/core/ChannelKinds.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace {

// Both codes are compared for equality, so any other modifier state, combinations included, falls
// back to the plain toggle.
constexpr int32 kFilterControlAlone = 2;
constexpr int32 kFilterAltAlone = 4;
// Groups 1 to 6 together.
constexpr int32 kAllFilterGroups = 126;

} // namespace

namespace JLU {

CVChFilterButton::CVChFilterButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 element,
    uint8 filterBit, UnitValues* unitValues, StripMap* stripMap)
    : WatchingButton(hostContext, device, element, 4, 255, 0, 0)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_filterBit(filterBit)
{
    QM_ASSERT(unitValues && stripMap, "a filter button needs its unit's records");
    // Exactly one bit must be set, because group searches for its position.
    QM_ASSERT(filterBit >= 2 && filterBit <= 64 && (filterBit & (filterBit - 1)) == 0, "a filter bit is 2 to 64");
}

CVChFilterButton::~CVChFilterButton()
{
    setChFilterReceiver(hostContext(), false, this);
    clearValues();
    // Both copies are unwatched, matching attach, whichever of them is in use now.
    unwatch(SharedValues::getInstance().value(UnitValues::channelFilter));
    unwatch(m_unitValues->value(UnitValues::channelFilter));
    if (FMessenger* messenger = FMessenger::instance()) {
        // Queued messages name this object as their target and must not arrive after it is gone.
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined)
            messenger->removeFromGroup(m_unitValues->group(UnitValues::linkGroup), this);
    }
    setLedState(kLedOff, 0);
}

int32 CVChFilterButton::group() const
{
    int32 position = 0;
    // Finds the position of the single bit: 8 is 1 << 3, so the group is 3. The loop ends only
    // because the bit is one of those the constructor accepts.
    while ((1 << position) != m_filterBit)
        ++position;
    return position;
}

IValue* CVChFilterButton::channelFilterValue() const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::channelFilter);
}

IValue* CVChFilterButton::knobModeValue() const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::modifierKeys);
}

void CVChFilterButton::attach()
{
    if (hasUpdateHandler()) {
        // Both copies are watched from the start, so linking later needs no change of watches;
        // update ignores the copy not in use.
        for (IValue* filter :
            { SharedValues::getInstance().value(UnitValues::channelFilter), m_unitValues->value(UnitValues::channelFilter) }) {
            if (!filter)
                continue;
            watch(filter);
            filter->setValueNotify(filter->getValue() | m_filterBit, false);
        }
    }
    // Comes after the bit was switched on, so that a button without kinds can take it back out of
    // the filter in use.
    refreshKinds();
    if (FMessenger* messenger = FMessenger::instance())
        m_joined = messenger->addToGroup(m_unitValues->group(UnitValues::linkGroup), this);
    setChFilterReceiver(hostContext(), true, this);
}

void CVChFilterButton::refreshKinds()
{
    m_hasKinds = false;
    // One kind assigned to this group is enough to make the button usable.
    for (const ChannelKind& kind : kChannelKinds)
        m_hasKinds = m_hasKinds || kind.setting(hostContext()) == group();
    IValue* filter = channelFilterValue();
    if (!m_hasKinds && filter && (filter->getValue() & m_filterBit) != 0)
        filter->setValueNotify(filter->getValue() & ~m_filterBit, true);
    showState();
}

void CVChFilterButton::showState()
{
    IValue* filter = channelFilterValue();
    if (!m_hasKinds || !filter) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState((filter->getValue() & m_filterBit) != 0 ? kLedOn : kLedDim, 0);
}

int32 CVChFilterButton::addValue(IValue* value)
{
    // Without the update handler the value could not be watched, so it is not kept either.
    if (!hasUpdateHandler() || !value)
        return 1;
    m_values.emplace_back(value);
    watch(value);
    return 0;
}

void CVChFilterButton::clearValues()
{
    // One unwatch per entry balances the one watch in addValue, even if a value was added twice.
    for (const IPtr<IValue>& value : m_values)
        unwatch(value.get());
    m_values.clear();
}

int32 CVChFilterButton::pushState()
{
    IValue* filter = channelFilterValue();
    if (!filter)
        return 1;
    const int32 state = (filter->getValue() & m_filterBit) != 0 ? 1 : 0;
    for (const IPtr<IValue>& value : m_values) {
        // Equal values are left alone, which keeps the two-way coupling from sending a change
        // round again.
        if (value->getValue() != state)
            value->setValueNotify(state, true);
    }
    return 0;
}

void CVChFilterButton::input(int32 value, uint8)
{
    IValue* filter = channelFilterValue();
    if (!value || !filter || isModal() || !m_hasKinds)
        return;
    const int32 before = filter->getValue();
    // With the filter at 126 and bit 8, a plain press gives 118 and the next one 126 again.
    // Control alone gives 8; Alt alone adds 126 and leaves bits outside the six groups as they
    // were.
    int32 after = before ^ m_filterBit;
    IValue* keys = knobModeValue();
    const int32 modifiers = keys ? keys->getValue() : 0;
    if (modifiers == kFilterControlAlone)
        after = m_filterBit;
    else if (modifiers == kFilterAltAlone)
        after = before | kAllFilterGroups;
    // Nothing is written when the press changes nothing, as with Control when this group is
    // already the only one.
    if (after != before)
        filter->setValueNotify(after, true);
}

void CVChFilterButton::update(FUnknown* changed, int32 message)
{
    IValue* filter = channelFilterValue();
    if (message != UValue::kChanged || !filter)
        return;
    // Identities are compared instead of pointers, since the sender may be passed through another
    // interface than the one kept here.
    const FUnknown* identity = identityOf(changed);
    if (identity == identityOf(filter)) {
        showState();
        pushState();
        return;
    }
    bool matched = false;
    for (const IPtr<IValue>& value : m_values) {
        if (identity != identityOf(value.get()))
            continue;
        matched = true;
        // Read again for every match, so only this button's bit changes and the other groups' bits
        // survive.
        const int32 bits = filter->getValue();
        filter->setValueNotify(value->getValue() != 0 ? bits | m_filterBit : bits & ~m_filterBit, false);
    }
    if (matched)
        showState();
}

int32 CVChFilterButton::handleMessage(FMessage& message)
{
    if (message.isMessage("LinkMessage")) {
        showState();
        pushState();
        return 1;
    }
    if (message.isMessage("ChFilter")) {
        refreshKinds();
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
