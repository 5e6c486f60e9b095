// The multi-function knob's selector on the console: opening it, closing it with or without
// its choice, the label its mode's row leaves, and the insert editor a chosen slot opens.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/KnobModeRow.h"
#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/base/SelectorWrites.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// The plug-in editor preferences of the host's "Mixer" that a closing selector holds off.
constexpr const char8* kEditorPreferences[] = { "autoOpenPluginEditor", "askDiscardPlugin" };

} // namespace

int32 MultiFunctionKnob::openSelector(IValue* value, int32 flag)
{
    if (!m_consoleDevice)
        return 1;
    // Without a value of its own the selector works on the knob's current target.
    IValue* shown = value ? value : m_target.get();
    m_selector = adoptRef(m_consoleDevice->createSelector(shown, flag));
    if (!m_selector)
        return 1;
    m_selector->show();
    m_selector->setListener(this);
    IConsoleStrip* strip = consoleStrip();
    return strip ? strip->setKnobDisplay(m_knobRow, shown, "SELECT", kSelectorShowMode, 0) : 1;
}

// The mixer's plug-in editor preferences are held off while the choice is written, so that
// the choice opens no editor and asks nothing; without them the selector still closes.
void MultiFunctionKnob::closeSelector(bool apply)
{
    // With no selector open, the preferences below must not be touched at all.
    if (!m_selector)
        return;
    OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), "Mixer");
    // Entries left null mark preferences that were not found, and the restoring loop skips them.
    IValue* preferences[2] {};
    int32 kept[2] {};
    for (size_t index = 0; index < 2; ++index) {
        preferences[index] = mixer ? mixer->findValue(kEditorPreferences[index]) : nullptr;
        if (!preferences[index])
            continue;
        // Read before the zero is written, or the restoring loop would put back 0.
        kept[index] = preferences[index]->getValue();
        preferences[index]->setValueNotify(0, true);
    }
    // Moving the selector out empties m_selector before the close, and the listener is taken off
    // as well. A notice raised by the close can then no longer match in popupClosed and close a
    // second time.
    OPtr<IPopupSelector> selector = std::move(m_selector);
    selector->setListener(nullptr);
    selector->close(apply);
    // Released before the preferences are put back, so they are still held off while the selector
    // goes away.
    selector = nullptr;
    for (size_t index = 0; index < 2; ++index) {
        if (preferences[index])
            preferences[index]->setValueNotify(kept[index], true);
    }
}

// The order matters: closing writes the choice, and openInsertEditor then reads the slot that the
// choice may just have filled. The label comes last and replaces the "SELECT" text with the
// result.
void MultiFunctionKnob::confirmSelector()
{
    closeSelector(true);
    if (integerOfValue(functionValue()) == UnitValues::kInsertsSection)
        openInsertEditor();
    showSelectorLabel();
}

void MultiFunctionKnob::popupClosed(IPopupSelector* selector, int32 flags)
{
    // Notices about another selector, or about a close that was not the user's, are ignored. What
    // remains is the user dismissing the popup, so nothing is applied.
    if (!selector || selector != m_selector.get() || (flags & IPopupSelectorNotification::kClosedByUser) == 0)
        return;
    closeSelector(false);
    showSelectorLabel();
}

void MultiFunctionKnob::showSelectorLabel()
{
    const KnobModeRow& row = knobModeRow(m_mode);
    const int32 slot = m_stripMap->focusChannelA ? stripInHalf(m_stripIndex) : integerOfValue(slotValue());
    // The row's text is only the starting label; the cases below that need a slot or output number
    // replace it.
    String label(m_hostHasTools && row.toolsLabel ? row.toolsLabel : row.label);
    switch (row.selectorLabel) {
    case KnobModeRow::kTextLabel:
        break;
    case KnobModeRow::kSlotOutputLabel:
        label = outputRoutingLabel(m_stripChannel.get(), slot);
        break;
    case KnobModeRow::kFirstOutputLabel:
        label = outputRoutingLabel(m_stripChannel.get(), 0);
        break;
    case KnobModeRow::kInsertSlotLabel: {
        // With sixteen slots and focusChannelB, the slot value is a page of kHalfStrips slots.
        // Position 2 on page 1 is index kHalfStrips + 2, shown one higher because labels count
        // from 1.
        const bool paged = offersSixteenSlots() && m_stripMap->focusChannelB;
        const int32 index = paged ? stripInHalf(m_stripIndex) + kHalfStrips * integerOfValue(slotValue()) : slot;
        label.printf("%s %d", row.label, index + 1);
        break;
    }
    case KnobModeRow::kQuickControlSlotLabel:
        label.printf("%s %d", row.label, m_qcSlot + 1);
        break;
    }
    if (IConsoleStrip* strip = consoleStrip())
        strip->setKnobDisplay(m_knobRow, m_target.get(), label.narrowText(), kSelectorShowMode, 0);
}

// Opens the editor of the insert this knob stands for and switches the unit to the plug-in
// section. The result is 0 only when the function number really changed, so a unit already in that
// section gives 1.
int32 MultiFunctionKnob::openInsertEditor()
{
    IValue* slot = slotValue();
    IValue* insertSlot = insertSlotValue();
    if (!slot || !insertSlot)
        return 1;
    IMixerObject* channel = m_stripChannel.get();
    int32 index = slot->getValue();
    if (m_stripMap->focusChannelB) {
        channel = focusChannel();
        index = stripInHalf(m_stripIndex) + (offersSixteenSlots() ? kHalfStrips * slot->getValue() : 0);
    } else if (m_stripMap->focusChannelA) {
        channel = m_stripMap->focusChannelA.get();
        // With sixteen slots the whole row counts through; otherwise the right half starts at slot
        // 0. A left strip then gives a negative index, which the check below turns into no entry.
        index = offersSixteenSlots() ? m_stripIndex : m_stripIndex - kHalfStrips;
    }
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts && index >= 0 ? inserts->getChild(index) : nullptr;
    IValue* on = entry ? entry->findValue("on") : nullptr;
    // An empty or switched-off slot ends here, before any shared state has been written.
    if (!on || on->getValue() == 0)
        return 1;
    // Slot number and channel have to be in place first, as openInsertPlugin finds the plug-in
    // through both. The silent write spares listeners a change while the rest is still incomplete.
    writeSilently(*insertSlot, index);
    m_stripMap->openInsertList = channel;
    if (IMixerObject* plugin = openInsertPlugin(); plugin && m_consoleDevice) {
        m_stripMap->openPlugin = plugin;
        m_consoleDevice->openEditor(plugin, nullptr);
    }
    IValue* function = functionValue();
    const int32 before = integerOfValue(function);
    if (function)
        function->setValueNotify(UnitValues::kPluginSection, true);
    // The slot written silently above is announced only now, when the plug-in and the function are
    // already set.
    announceAgain(*insertSlot, index, index + 1);
    return before != integerOfValue(function) ? 0 : 1;
}

} // namespace JLU
