/*
 * Supplies seven rows to SetupTabView and adds a calibration step to the one row that has no setup
 * item. The base mirrors the other six; this class owns a separate flag value, puts it in the
 * second row of the reference's slot and observes it while active. When the flag changes to
 * non-zero, update calls calibrateSpl, which subtracts the control room's level from the reference
 * and stores the result in a setup item that has no row here. The flag has to exist before
 * activation, so createContent comes first.
 */
#include "extension/panel/pages/setup/SetupPage3View.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/setup/SetupRowFaces.h"
#include "extension/panel/shared/LevelText.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_JogOperation.h"
#include "extension/settings/console/IKIV_MuteButton.h"
#include "extension/settings/console/IKIV_OLEDOffTime.h"
#include "extension/settings/console/IKIV_PCKeyboardEmulation.h"
#include "extension/settings/console/IKIV_SaveButton.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/console/IKIV_dBSPL.h"

#include "ui/graphics/UBitmap.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <string>

using namespace Quillmark;
using namespace kiv_setup;
using namespace SetupRowFaces;

namespace {

// The item's number is a position in this list, not a count of minutes: 4 shows "5min" and 7 shows
// "60min".
constexpr const char16* kTab3OffTimes[] { u"Off", u"1min", u"2min", u"3min", u"5min", u"10min", u"30min", u"60min",
    nullptr };
constexpr const char16* kTab3Sides[] { u"Left", u"Right", nullptr };
constexpr const char16* kTab3MuteModes[] { u"Cont", u"Togl", nullptr };
constexpr const char16* kTab3Switch[] { u"Off", u"On", nullptr };
constexpr const char16* kTab3SaveModes[] { u"Ver.", u"Save", nullptr };

constexpr uint32 kTab3PlainStyle = 0;
constexpr uint32 kTab3ReferenceStyle = 7;
constexpr uint8 kTab3SlotFlag = 8;
constexpr int32 kTab3NoField = 0;
constexpr int32 kTab3ReferenceLength = 2;
constexpr int32 kTab3NoKind = SetupTabView::kNoKind;
// The off time's text is wider on the left than the other rows'.
constexpr int32 kTab3WideTextGrowth = 4;
// The reference in dB SPL: its range and its start.
constexpr SetupTabView::Reading kTab3Reference { 85, 85, 70, 90 };

constexpr const char8* kSoundLevelKey = "dBSPL";
constexpr const char8* kControlRoomChannelText = "ControlRoomChannel";
constexpr const char8* kLevelValueName = "volume";
// The set button of the reference's slot: its second value shown as a value, its icon.
constexpr bool kCalibrateAsValue = true;
constexpr uint8 kSetIconColour = 1;

constexpr Rect tab3WideText(int32 left)
{
    // For left 12 the plain field spans 62 to 98; the widened one spans 58 to 98, with the right
    // edge unchanged.
    const Rect field = SetupTabView::fieldRect(left);
    return Rect(field.left - kTab3WideTextGrowth, field.top, field.right, field.bottom);
}

// A list row with its entry written under the knob.
template<auto Read, auto Write>
constexpr SetupTabView::Row tab3ListRow(const char8* section, const char8* key, const char16* const* entries,
    int32 left, const char8* label, bool follows, bool brackets, bool needsFaderUnit)
{
    // A row that follows without bracketing stays in the item's group during its own write, so a
    // message sent by that write makes it read the item again.
    return SetupTabView::Row { section, key, kTab3NoKind, Read, Write, entries, left, SetupTabView::fieldRect(left),
        kTab3NoField, label, kTab3PlainStyle, kTab3SlotFlag, follows, brackets, needsFaderUnit, {} };
}

constexpr SetupTabView::Row offTimeRow()
{
    SetupTabView::Row row = tab3ListRow<&readRange<IKIV_OLEDOffTime>, &writeRange<IKIV_OLEDOffTime>>(
        kMasterSection, "OLEDOffTime", kTab3OffTimes, 12, "OLED Off Time", true, true, false);
    row.text = tab3WideText(12);
    return row;
}

// The order is fixed by kReferenceRow: the reference must stay at index 1, because the set button
// and the calibration find it by that index. Its section is null, and the base tests that before
// using the read and write pointers, which are null too.
const SetupTabView::Row kTab3Rows[SetupPage3View::kRowCount] {
    offTimeRow(),
    SetupTabView::Row { nullptr, "SPL dB", kTab3NoKind, nullptr, nullptr, nullptr, 111, Rect(), kTab3ReferenceLength,
        "SPL dB", kTab3ReferenceStyle, kTab3SlotFlag, false, false, false, kTab3Reference },
    tab3ListRow<&readInputMode, &writeInputMode>(
        kMasterSection, "NumericPad", kTab3Sides, 210, "Num Pad Input", false, false, false),
    tab3ListRow<&readRange<IKIV_MuteButton>, &writeRange<IKIV_MuteButton>>(
        kFaderSection, "MuteButton", kTab3MuteModes, 309, "MUTE / SOLO", true, false, true),
    tab3ListRow<&readFlag<IKIV_JogOperation>, &writeFlag<IKIV_JogOperation>>(
        kMasterSection, "JogOperation", kTab3Switch, 408, "JOG Operation", true, false, false),
    tab3ListRow<&readRange<IKIV_SaveButton>, &writeRange<IKIV_SaveButton>>(
        kMasterSection, "SaveButton", kTab3SaveModes, 507, "SAVE Operation", true, false, false),
    tab3ListRow<&readFlag<IKIV_PCKeyboardEmulation>, &writeFlag<IKIV_PCKeyboardEmulation>>(
        kMasterSection, "PCKeyboardEmulation", kTab3Switch, 606, "PC KBD Emu", true, false, false),
};

} // namespace

SetupPage3View::SetupPage3View(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : SetupTabView(viewManager, hostContext, model, displayManager, "setup_p3", kTab3Rows)
{
}

SetupPage3View::~SetupPage3View() = default;

void SetupPage3View::createContent()
{
    SetupTabView::createContent();
    // The query takes a reference of its own, so the flag outlives the local pointer to the host's
    // object.
    if (OPtr<IHostBoolValue> made = lookupHostService<IHostBoolValue>(directory()))
        m_calibrateFlag = adoptRef(queryInterfaceOf<IValue>(made.get()));
    // Covers both a host without the service and an object without IValue; activate, update and
    // the label slot then work the same way on the page's own value.
    if (!m_calibrateFlag)
        m_calibrateFlag = makeOwnValue(0);
    m_setIcon = getPanelBitmap(*this, "label_icon_set");
}

void SetupPage3View::labelSecondRow(LabelPane& pane, uint8 slot)
{
    if (slot != kReferenceRow)
        return;
    LabelPane::Slot& data = pane.slotData(slot);
    // The base calls this on every activation, so the slot is compared first and left alone when
    // it already carries the flag.
    if (data.secondValue != m_calibrateFlag.get() || data.secondAsValue != kCalibrateAsValue)
        pane.setSecondValue(slot, m_calibrateFlag.get(), kCalibrateAsValue);
    if (data.secondIcon.get() != m_setIcon.get() || data.secondColor != kSetIconColour) {
        data.secondIcon = m_setIcon;
        data.secondColor = kSetIconColour;
        // The icon and colour are written straight into the slot's data, so the slot has to be
        // marked for redrawing by hand.
        pane.markDirty(slot);
    }
}

void SetupPage3View::activate()
{
    // Observed separately because the base observes its row values only, and the flag is not one
    // of them.
    observe(m_calibrateFlag.get());
    SetupTabView::activate();
}

void SetupPage3View::deactivate()
{
    // Undoes activate in reverse order.
    SetupTabView::deactivate();
    unobserve(m_calibrateFlag.get());
}

void SetupPage3View::update(FUnknown* changed, int32 message)
{
    // The base finds no row for the flag and ignores it. A change of the reference does reach its
    // row, but with no item behind it nothing is stored, so turning that knob leaves the offset
    // alone until the flag is set.
    SetupTabView::update(changed, message);
    if (message != IDependent::kChanged || !changed || !m_calibrateFlag)
        return;
    // Both sides are compared as IValue pointers, since the sender may arrive through another of
    // its interfaces.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (value.get() != m_calibrateFlag.get())
        return;
    // A return to zero only repaints; each change that leaves the flag non-zero calibrates again.
    if (value->getValue() != 0)
        calibrateSpl();
    invalidatePanel();
}

void SetupPage3View::calibrateSpl()
{
    // The item, the channel and its level are looked up afresh for each calibration, and nothing
    // is written unless both the item and the level are found.
    OPtr<IKIV_dBSPL> soundLevel = adoptRef(queryInterfaceOf<IKIV_dBSPL>(findSetupItem(kMasterSection, directory(), kSoundLevelKey)));
    TrackMixer::IMixerObject* channel = controlRoom() ? findMixerChannel(controlRoom(), kControlRoomChannelText) : nullptr;
    IValue* level = channel ? channel->findValue(kLevelValueName) : nullptr;
    if (!soundLevel || !level)
        return;
    const std::u16string levelText = valueText(level);
    // Has to be tested before the number is read, as a reference minus minus infinity has no
    // finite result.
    if (isMinusInfinityLevel(levelText))
        return;
    // A text without a leading number reads as 0 dB.
    double number = 0.0;
    readLevelText(levelText, number);
    // With the reference at 85 and a level text of -20 dB the offset becomes 85 - (-20) = 105; at
    // 0 dB it is 85.
    const double offset = double(rowValue(kReferenceRow)->getValue()) - number;
    // The offset's reported range is not applied: references of 70 to 90 against a level
    // below 0 dB give offsets beyond it.
    soundLevel->setOffset(offset);
}
