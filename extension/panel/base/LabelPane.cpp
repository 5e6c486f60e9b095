/*
 * Shows eight slots, with a main value and up to two button values in each, and keeps the master
 * unit's knobs and LEDs in step with them. The setters store a slot's values and, while the pane
 * is attached and drives the knobs, hand the matching row to the display manager; attachValues
 * sends the rows of whatever was set before. Value notices arrive in update, which refreshes the
 * enabled flags, rows and caches and marks slots dirty, and onIdle turns the dirty flags into one
 * redraw. A use count per value keeps one registration with the update handler however many places
 * hold that value.
 */
#include "extension/panel/base/LabelPane.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cmath>
#include <cstdio>
#include <utility>

using namespace Quillmark;
using JMU::JMU_Area;
using JMU::MFC_Values;
using JMU::MultiFunctionDisplayManager;

namespace {

constexpr int32 kPaneHeight = 66;
constexpr int32 kSlotPitch = 99;
// A message that update takes beside the changed and destroyed ones of IDependent; it leads to
// endOfValue.
constexpr int32 kValueEnding = 3;
// Colour indexes at or above this mean none.
constexpr uint8 kNoColour = 128;
// The button LED colour sent for index 3.
constexpr uint8 kOrangeIndex = 3;
// Index 3 is replaced by this one only when a button LED is sent; the knob LED and the drawing use
// the slot's index as it is.
constexpr uint8 kDarkOrangeIndex = 4;
// The half-transparent black outline that sets a value apart from the bar behind it.
constexpr uint16 kOutlineAlpha = 0x7FFF;
// The bar's place in a slot.
constexpr int32 kBarLeft = 9;
constexpr int32 kBarTop = 23;
constexpr int32 kBarRight = 98;
constexpr int32 kBarBottom = 36;
constexpr uint16 kVeilAlpha = 0x6666;
constexpr int32 kFontSize = 12;
constexpr uint16 kFontStyle = UFont::kBold;
constexpr int32 kTextCentred = 0;
constexpr int32 kTextRightAligned = 2;
constexpr int32 kNarrowTextWidth = 75;
constexpr int32 kMarkerWidth = 7;
constexpr int32 kSymmetricMarkerWidth = 4;

// The first row is for even slots and the second for odd ones. The columns are indexed with
// CellBitmap, so their order has to match that enumeration.
const char8* const kCellNames[2][5] = {
    { "label_pane_light_off_no_assign", "label_pane_light_on", "label_pane_light_off", "label_pane_light_on_btn",
        "label_pane_light_off_btn" },
    { "label_pane_dark_off_no_assign", "label_pane_dark_on", "label_pane_dark_off", "label_pane_dark_on_btn",
        "label_pane_dark_off_btn" },
};
// These follow the numbered stripes: index 16 is "default" and 22 is "orange_b". loadBitmaps
// indexes this table up to kColourCount, which therefore must not exceed 23.
const char8* const kNamedStripes[] = { "default", "white", "gray", "light_red", "very_light_green", "light_blue",
    "orange_b" };
constexpr int32 kNumberedStripes = 16;
// Indexes 3 and 4 share a picture. An index not listed here gives a button no back.
const std::pair<uint8, const char8*> kButtonBacks[] = { { 0, "label_btn_back_red" }, { 1, "label_btn_back_green" },
    { 3, "label_btn_back_orange" }, { 4, "label_btn_back_orange" } };

Rect moved(Rect rect, int32 dx, int32 dy)
{
    return Rect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

Rect slotRect(int32 slot, int32 left, int32 top, int32 right, int32 bottom)
{
    // Coordinates are given for slot 0 and shifted by 99 per slot: left 7 and right 100 become 205
    // and 298 in slot 2.
    return moved(Rect(left, top, right, bottom), kSlotPitch * slot, 0);
}

// Multiplying by 257 repeats the byte in both halves, so 0x19 becomes 0x1919 and 255 becomes the
// full 65535.
uint16 wide(uint8 component) { return uint16(component * 257); }

UColor opaque(const MultiFunctionDisplayManager::Colour& colour)
{
    return UColor(wide(colour.red), wide(colour.green), wide(colour.blue), 0xFFFF);
}

void fill(UDrawDevice& port, const UColor& colour, int32 left, int32 top, int32 right, int32 bottom)
{
    // Empty and reversed spans draw nothing. drawBar relies on this when its markers meet and the
    // dim part between them has no width left.
    if (right <= left)
        return;
    port.setBrush(UBrush(colour));
    port.fillRect(Rect(left, top, right, bottom));
}

// The one-hot display flag of the style's kind, and the two further flags.
uint32 displayFlags(uint32 style)
{
    uint32 flags = 0;
    // Kind 3 gives 1 << 2 = 4, and with kMirrored 0x204. Kind 0 and kinds above 9 set no kind
    // flag.
    const uint32 kind = style & LabelPane::kDisplayKindMask;
    if (kind >= 1 && kind <= 9)
        flags = 1u << (kind - 1);
    if (style & LabelPane::kMirrored)
        flags |= 0x200;
    if (style & LabelPane::kDisplayFlag400)
        flags |= 0x400;
    return flags;
}

bool valueEnabled(IValue* value) { return value && value->isEnabled(); }

// The host decides whether a value has a range to show: an integer or float span.
bool hasRange(IValue& value)
{
    return value.getMax() > value.getMin() || value.getFloatMax() > value.getFloatMin();
}

void setPaneFont(UDrawDevice& port, const UColor& colour)
{
    UFont font(kSansFont, kFontSize, kFontStyle, 0, 1.0f);
    font.setColor(colour);
    port.setFont(font);
}

} // namespace

LabelPane::LabelPane(
    IHostServiceDirectory* hostContext, KIV_Model* model, MultiFunctionDisplayManager* displayManager, uint8 ledSendFlag)
    : LabelPane(URect(0, TouchPanelView::kHeight - kPaneHeight, TouchPanelView::kWidth, TouchPanelView::kHeight),
        hostContext, model, displayManager, ledSendFlag)
{
}

LabelPane::LabelPane(const URect& rect, IHostServiceDirectory* hostContext, KIV_Model* model,
    MultiFunctionDisplayManager* displayManager, uint8 ledSendFlag)
    : UView(rect, nullptr)
    , m_hostContext(hostContext)
    , m_model(model)
    , m_displayManager(displayManager)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_ledSendFlag(ledSendFlag)
{
    // Both pointers are used without further tests throughout the class, so they must be set and
    // must outlive the pane.
    QM_ASSERT(displayManager, "a label pane feeds a display manager");
    QM_ASSERT(m_updateHandler, "a label pane needs the host's update handler");
    loadBitmaps();
}

LabelPane::~LabelPane()
{
    // The owner detaches first; registrations left by clears of live values end here.
    if (m_attached)
        setBrightnessGroups(false);
    m_updateHandler->removeDependent(nullptr, this);
    setIdleEnabled(false);
    for (Slot& slot : m_slots)
        slot = Slot {};
    for (auto& bitmaps : m_cellBitmaps)
        bitmaps = {};
    m_ledOnBitmaps.clear();
    m_ledOffBitmaps.clear();
    m_buttonBackBitmaps.clear();
    releasePanelBitmaps(*this);
}

void LabelPane::loadBitmaps()
{
    for (int32 shade = 0; shade < 2; ++shade) {
        for (int32 which = 0; which < kCellBitmapCount; ++which)
            m_cellBitmaps[size_t(shade)][size_t(which)] = getPanelBitmap(*this, kCellNames[shade][which]);
    }
    for (int32 i = 0; i < kColourCount; ++i) {
        char8 on[48];
        char8 off[48];
        // Indexes 0 to 15 become the names 1 to 16; higher ones take their names from
        // kNamedStripes.
        if (i < kNumberedStripes) {
            std::snprintf(on, sizeof on, "label_led_on_%d", i + 1);
            std::snprintf(off, sizeof off, "label_led_off_%d", i + 1);
        } else {
            std::snprintf(on, sizeof on, "label_led_on_%s", kNamedStripes[i - kNumberedStripes]);
            std::snprintf(off, sizeof off, "label_led_off_%s", kNamedStripes[i - kNumberedStripes]);
        }
        // A bitmap that is not found leaves no entry, and drawCell then leaves the stripe out.
        if (UBitmap* bitmap = getPanelBitmap(*this, on))
            m_ledOnBitmaps[uint8(i)] = bitmap;
        if (UBitmap* bitmap = getPanelBitmap(*this, off))
            m_ledOffBitmaps[uint8(i)] = bitmap;
    }
    for (const auto& [index, name] : kButtonBacks) {
        if (UBitmap* bitmap = getPanelBitmap(*this, name))
            m_buttonBackBitmaps[index] = bitmap;
    }
}

// A cell is 97 wide and the pitch 99, which leaves 2 pixels between neighbours: slot 0 covers 5 to
// 102 and slot 1 covers 104 to 201.
Rect LabelPane::cellRect(int32 slot) { return slotRect(slot, 5, 0, 102, kPaneHeight); }

LabelPane::Slot& LabelPane::slotData(uint8 slot)
{
    QM_ASSERT(slot < kSlotCount, "a label pane has slots 0 to 7");
    // A change made through this reference is neither sent nor redrawn by itself; the caller has
    // to see to the row and the dirty mark.
    return m_slots[slot];
}

void LabelPane::markDirty(uint8 slot)
{
    if (slot < kSlotCount)
        m_dirty[slot] = true;
}

// Use counting.

void LabelPane::retainValue(IValue* value)
{
    if (!value)
        return;
    // Only the first use registers the pane. A value that is the main value of one slot and a
    // button of another has the count 2 and one registration, so a change is notified once and
    // changed finds both places.
    if (m_valueUseCounts[value]++ == 0)
        m_updateHandler->addDependent(value, this);
}

void LabelPane::releaseValue(IValue* value)
{
    auto found = value ? m_valueUseCounts.find(value) : m_valueUseCounts.end();
    if (found == m_valueUseCounts.end())
        return;
    // The registration ends with the last use. A value without an entry is ignored, so releasing
    // null or an uncounted value does nothing.
    if (found->second > 1) {
        --found->second;
        return;
    }
    m_valueUseCounts.erase(found);
    m_updateHandler->removeDependent(value, this);
}

void LabelPane::forgetValue(IValue* value)
{
    auto found = value ? m_valueUseCounts.find(value) : m_valueUseCounts.end();
    if (found == m_valueUseCounts.end())
        return;
    // Counts down like releaseValue but leaves the update handler alone, because the clear methods
    // use it for a value that is being destroyed.
    if (--found->second <= 0)
        m_valueUseCounts.erase(found);
}

int32 LabelPane::useCount(IValue* value) const
{
    const auto found = m_valueUseCounts.find(value);
    return found == m_valueUseCounts.end() ? 0 : found->second;
}

// Knob access.

IValue* LabelPane::slotValue(uint8 slot) const
{
    // This is the knob's touch value, owned by the display manager's side and not by a slot;
    // nonzero means the knob is held.
    return slot < kSlotCount ? m_displayManager->getKnobValue(slot) : nullptr;
}

bool LabelPane::slotState(uint8 slot) const
{
    IValue* touch = slotValue(slot);
    return touch && touch->getValue() != 0;
}

void LabelPane::dropKnobEntry(uint8 slot, char entry) { m_displayManager->setKnobTarget(slot, entry, nullptr, 0); }

void LabelPane::setEditing(Slot& slot, bool on)
{
    // mainValue must not be null here. The flag is set before the call, so a notice that edit sets
    // off already finds the new state.
    slot.editing = on;
    slot.mainValue->edit(on);
}

void LabelPane::switchKnobLedOff(uint8 ledId)
{
    m_displayManager->setKnobColorLED(JMU_Area::MultiFuncKnobArea, ledId, 0, MultiFunctionDisplayManager::kOff,
        m_ledSendFlag, true);
}

void LabelPane::forgetCaches(uint8 slot)
{
    // Drawing fills these caches on demand. They have to be dropped whenever the main value
    // changes or is replaced, else the old text and bar position would stay on screen.
    m_positionCache.erase(slot);
    m_valueTextCache.erase(slot);
}

// Rows handed to the display manager.

void LabelPane::updateMainRow(uint8 s)
{
    // The setters may call this in any state: nothing is sent while detached or not driving, and
    // attachValues sends the rows later.
    if (s >= kSlotCount || !m_attached || !m_drivesKnobs)
        return;
    const Slot& slot = m_slots[s];
    const bool present = slot.mainValue && slot.mainEnabled;
    // A name-only value goes to the push entry and another one to the main entry. The unused entry
    // is dropped each time, so a change of style leaves no value behind in the other place.
    if (present && (slot.style & kNameOnly)) {
        dropKnobEntry(s, MFC_Values::kMainTarget);
        m_displayManager->setKnobTarget(s, MFC_Values::kPushTarget, slot.mainValue, 0);
    } else if (present) {
        m_displayManager->setKnobTarget(s, MFC_Values::kMainTarget, slot.mainValue, displayFlags(slot.style));
        dropKnobEntry(s, MFC_Values::kPushTarget);
    } else {
        dropKnobEntry(s, MFC_Values::kMainTarget);
        dropKnobEntry(s, MFC_Values::kPushTarget);
    }
    // The three LEDs of a slot lie together: slot 2 has 6 for the knob, 7 for the second value and
    // 8 for the third. A colour index of 128 or more keeps the LED off.
    const bool lit = present && slot.ledColor < kNoColour;
    m_displayManager->setKnobColorLED(JMU_Area::MultiFuncKnobArea, uint8(3 * s), lit ? slot.ledColor : 0,
        lit ? MultiFunctionDisplayManager::kOn : MultiFunctionDisplayManager::kOff, m_ledSendFlag, true);
}

void LabelPane::updateSecondRow(uint8 slot) { updateButtonRow(slot, Button::kSecond); }

void LabelPane::updateThirdRow(uint8 slot) { updateButtonRow(slot, Button::kThird); }

void LabelPane::updateButtonRow(uint8 s, Button button)
{
    if (s >= kSlotCount || !m_attached || !m_drivesKnobs)
        return;
    const Slot& slot = m_slots[s];
    const bool second = button == Button::kSecond;
    IValue* value = second ? slot.secondValue : slot.thirdValue;
    const bool enabled = second ? slot.secondEnabled : slot.thirdEnabled;
    const bool asValue = second ? slot.secondAsValue : slot.thirdAsValue;
    const uint8 colour = second ? slot.secondColor : slot.thirdColor;
    const char buttonEntry = second ? MFC_Values::kToggle1 : MFC_Values::kToggle2;
    const char valueEntry = second ? MFC_Values::kState1 : MFC_Values::kState2;
    const bool present = value && enabled;
    // Both entries are written every time, one of them with null, so a value that changes between
    // button and state use does not stay in both.
    m_displayManager->setKnobTarget(s, buttonEntry, present && !asValue ? value : nullptr, 0);
    m_displayManager->setKnobTarget(s, valueEntry, present && asValue ? value : nullptr, 0);
    const uint8 ledId = uint8(3 * s + (second ? 1 : 2));
    const bool lit = present && colour < kNoColour;
    // A present button with a colour is never fully off: at value 0 it is dimmed, which tells it
    // apart from a missing or disabled one.
    const uint8 mode = !lit      ? MultiFunctionDisplayManager::kOff
        : value->getValue() != 0 ? MultiFunctionDisplayManager::kOn
                                 : MultiFunctionDisplayManager::kDim;
    const uint8 sent = !lit ? 0 : colour == kOrangeIndex ? kDarkOrangeIndex
                                                         : colour;
    m_displayManager->setLED(JMU_Area::MultiFuncKnobArea, ledId, sent, mode, m_ledSendFlag, true);
}

// Slot operations.

void LabelPane::setValue(uint8 s, IValue* value, uint32 style)
{
    if (s >= kSlotCount)
        return;
    Slot& slot = m_slots[s];
    // With the same value and another style the full path below runs, because the style decides
    // which knob entry holds the value.
    if (slot.mainValue == value && slot.style == style)
        return;
    if (m_attached) {
        releaseValue(slot.mainValue);
        // The edit must end while slot.mainValue is still the old value, since setEditing calls
        // edit on whatever the slot holds. Without this the old value would be left in an open
        // edit.
        if (m_drivesKnobs && slot.editing && slot.mainValue)
            setEditing(slot, false);
        slot.editing = false;
    }
    slot.mainValue = value;
    slot.style = style;
    // The enabled state is kept in the slot, so that changed can tell when it flips and the row
    // needs sending.
    slot.mainEnabled = valueEnabled(value);
    forgetCaches(s);
    updateMainRow(s);
    if (!m_attached)
        return;
    m_dirty[s] = true;
    retainValue(value);
    // When the knob is held while the value is exchanged, the new value goes into edit at once,
    // without waiting for another touch.
    if (m_drivesKnobs && value && slotState(s))
        setEditing(slot, true);
}

void LabelPane::setSecondValue(uint8 slot, IValue* value, bool asValue)
{
    setButtonValue(slot, Button::kSecond, value, asValue);
}

void LabelPane::setThirdValue(uint8 slot, IValue* value, bool asValue)
{
    setButtonValue(slot, Button::kThird, value, asValue);
}

void LabelPane::setButtonValue(uint8 s, Button button, IValue* value, bool asValue)
{
    if (s >= kSlotCount)
        return;
    Slot& slot = m_slots[s];
    const bool second = button == Button::kSecond;
    IValue*& held = second ? slot.secondValue : slot.thirdValue;
    bool& heldAsValue = second ? slot.secondAsValue : slot.thirdAsValue;
    // For the value already held only its use can differ. It then moves between the button and
    // state entries, and its use count stays as it is.
    if (held == value) {
        if (heldAsValue == asValue)
            return;
        heldAsValue = asValue;
        updateButtonRow(s, button);
        return;
    }
    if (m_attached)
        releaseValue(held);
    // The old value has been released by now and the new one is retained at the end; while
    // detached neither happens, as attachValues does the counting.
    held = value;
    (second ? slot.secondEnabled : slot.thirdEnabled) = valueEnabled(value);
    heldAsValue = asValue;
    updateButtonRow(s, button);
    if (!m_attached)
        return;
    m_dirty[s] = true;
    retainValue(value);
}

void LabelPane::clearValue(uint8 s)
{
    if (s >= kSlotCount)
        return;
    Slot& slot = m_slots[s];
    // Unlike setValue with null, this makes no call on the value: no edit is ended and no
    // registration removed. That is what destroyed needs, where the value is on its way out.
    if (m_attached)
        forgetValue(slot.mainValue);
    slot.mainValue = nullptr;
    slot.editing = false;
    forgetCaches(s);
    if (!m_attached || !m_drivesKnobs)
        return;
    dropKnobEntry(s, MFC_Values::kMainTarget);
    dropKnobEntry(s, MFC_Values::kPushTarget);
    switchKnobLedOff(uint8(3 * s));
}

void LabelPane::clearSecondValue(uint8 slot) { clearButtonValue(slot, Button::kSecond); }

void LabelPane::clearThirdValue(uint8 slot) { clearButtonValue(slot, Button::kThird); }

void LabelPane::clearButtonValue(uint8 s, Button button)
{
    if (s >= kSlotCount)
        return;
    const bool second = button == Button::kSecond;
    IValue*& held = second ? m_slots[s].secondValue : m_slots[s].thirdValue;
    // As in clearValue, the value itself is not called. Its enabled flag may stay set, which does
    // no harm because readers test the pointer first.
    if (m_attached)
        forgetValue(held);
    held = nullptr;
    if (!m_attached || !m_drivesKnobs)
        return;
    dropKnobEntry(s, second ? MFC_Values::kToggle1 : MFC_Values::kToggle2);
    dropKnobEntry(s, second ? MFC_Values::kState1 : MFC_Values::kState2);
    m_displayManager->setLED(JMU_Area::MultiFuncKnobArea, uint8(3 * s + (second ? 1 : 2)), 0,
        MultiFunctionDisplayManager::kOff, m_ledSendFlag, true);
}

void LabelPane::setLedColor(uint8 s, uint8 colorIndex)
{
    if (s >= kSlotCount || m_slots[s].ledColor == colorIndex)
        return;
    m_slots[s].ledColor = colorIndex;
    // The knob's LED colour is sent with the main row. The slot is marked dirty too, because the
    // stripe and the bar are drawn in this colour.
    updateMainRow(s);
    if (m_attached)
        m_dirty[s] = true;
}

void LabelPane::setFirstText(uint8 s, const String& text)
{
    // An equal text costs no redraw, so callers may set texts repeatedly.
    if (s >= kSlotCount || m_slots[s].firstText == text)
        return;
    m_slots[s].firstText = text;
    if (m_attached)
        m_dirty[s] = true;
}

void LabelPane::setSecondText(uint8 s, const String& text)
{
    if (s >= kSlotCount || m_slots[s].secondText == text)
        return;
    m_slots[s].secondText = text;
    if (m_attached)
        m_dirty[s] = true;
}

// Attaching.

void LabelPane::watchTouch(uint8 s, bool on)
{
    IValue* touch = slotValue(s);
    if (!touch)
        return;
    // Touch values are registered directly and not through the use counts, so each registration
    // here must be matched by one removal.
    if (on)
        m_updateHandler->addDependent(touch, this);
    else
        m_updateHandler->removeDependent(touch, this);
}

void LabelPane::setBrightnessGroups(bool join)
{
    // Receivers of these two messages send their LEDs again when the brightness changes; see
    // handleMessage.
    setBrightnessReceiver(m_hostContext, NumKeyPopup::kDarkBrightness, join, this);
    setBrightnessReceiver(m_hostContext, NumKeyPopup::kBrightness, join, this);
}

void LabelPane::attachValues(bool drive)
{
    // A change between driving and not driving is a full detach and a new attach. On a detached
    // pane the call returns at once.
    if (drive != m_drivesKnobs)
        detachValues(false);
    if (m_attached)
        return;
    // Both flags must be set before the loop, because the row updates test them and would
    // otherwise send nothing.
    m_attached = true;
    m_drivesKnobs = drive;
    for (uint8 s = 0; s < kSlotCount; ++s) {
        Slot& slot = m_slots[s];
        // No notices came in while the pane was detached, so the stored enabled states may be old
        // and are read again before the rows are sent.
        slot.mainEnabled = valueEnabled(slot.mainValue);
        slot.secondEnabled = valueEnabled(slot.secondValue);
        slot.thirdEnabled = valueEnabled(slot.thirdValue);
        updateMainRow(s);
        retainValue(slot.mainValue);
        updateSecondRow(s);
        retainValue(slot.secondValue);
        updateThirdRow(s);
        retainValue(slot.thirdValue);
        // detachValues makes the same test to end the registration, so slotLit must not change
        // while the pane is attached.
        if (drive || slot.slotLit)
            watchTouch(s, true);
        // A knob already held when the pane attaches starts the edit here, as no further touch
        // notice need come for it.
        if (drive && slot.mainValue && slotState(s))
            setEditing(slot, true);
    }
    setBrightnessGroups(true);
    setIdleEnabled(true);
}

void LabelPane::detachValues(bool send)
{
    if (!m_attached)
        return;
    // Cleared first, so that a notice arriving during the teardown cannot put entries back: the
    // row updates send nothing once this is false.
    m_attached = false;
    setIdleEnabled(false);
    setBrightnessGroups(false);
    for (uint8 s = 0; s < kSlotCount; ++s) {
        Slot& slot = m_slots[s];
        const uint8 knobLed = uint8(3 * s);
        if (m_drivesKnobs) {
            dropKnobEntry(s, MFC_Values::kMainTarget);
            dropKnobEntry(s, MFC_Values::kPushTarget);
            // With send the LED is switched off on the unit. Otherwise only the display manager's
            // record is set to off, the way attachValues takes when it changes the driving mode.
            if (send)
                switchKnobLedOff(knobLed);
            else
                m_displayManager->rememberKnobColorLEDOff(knobLed, m_ledSendFlag);
        }
        releaseValue(slot.mainValue);
        if (m_drivesKnobs) {
            // Button 1 is the second value and button 2 the third, which also gives their LED ids:
            // in slot 2, 6 + 1 and 6 + 2.
            for (int32 button = 1; button <= 2; ++button) {
                dropKnobEntry(s, button == 1 ? MFC_Values::kToggle1 : MFC_Values::kToggle2);
                dropKnobEntry(s, button == 1 ? MFC_Values::kState1 : MFC_Values::kState2);
                const uint8 ledId = uint8(knobLed + button);
                if (send)
                    m_displayManager->setLED(JMU_Area::MultiFuncKnobArea, ledId, 0, MultiFunctionDisplayManager::kOff,
                        m_ledSendFlag, true);
                else
                    m_displayManager->rememberLEDOff(JMU_Area::MultiFuncKnobArea, ledId, m_ledSendFlag);
                releaseValue(button == 1 ? slot.secondValue : slot.thirdValue);
            }
        } else {
            releaseValue(slot.secondValue);
            releaseValue(slot.thirdValue);
        }
        if (m_drivesKnobs || slot.slotLit)
            watchTouch(s, false);
        // A knob still held at this point would leave its value in an open edit.
        if (m_drivesKnobs && slot.mainValue && slot.editing)
            setEditing(slot, false);
    }
    // Changes are not noticed while detached, so cached texts and positions could be out of date
    // at the next attach.
    m_positionCache.clear();
    m_valueTextCache.clear();
    // Reset only after the loop, which needs to know whether entries, LEDs, touch registrations
    // and edits were in use.
    m_drivesKnobs = false;
}

// Notifications.

void LabelPane::update(FUnknown* changedObject, int32 message)
{
    if (!changedObject)
        return;
    // Slots hold IValue pointers, so the changed object is asked for that interface before it is
    // compared with them.
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changedObject));
    if (!value)
        return;
    if (message == IDependent::kChanged)
        changed(value.get());
    else if (message == IDependent::kDestroyed)
        destroyed(value.get());
    else if (message == kValueEnding)
        endOfValue(value.get());
}

void LabelPane::changed(IValue* value)
{
    // The search does not stop at the first match, since one value may sit in several slots or in
    // several places of one slot.
    for (uint8 s = 0; s < kSlotCount; ++s) {
        Slot& slot = m_slots[s];
        if (slot.mainValue == value) {
            forgetCaches(s);
            // The main row is sent again only when the enabled state flips; a plain change of
            // value needs just new caches and a redraw.
            if (value->isEnabled() != slot.mainEnabled) {
                slot.mainEnabled = !slot.mainEnabled;
                updateMainRow(s);
            }
            m_dirty[s] = true;
        }
        if (slot.secondValue == value) {
            // A button's row is sent on each notice, because its LED is on or dim according to the
            // value.
            slot.secondEnabled = value->isEnabled();
            updateSecondRow(s);
            m_dirty[s] = true;
        }
        if (slot.thirdValue == value) {
            slot.thirdEnabled = value->isEnabled();
            updateThirdRow(s);
            m_dirty[s] = true;
        }
        // The touch value opens and closes the edit of the slot's main value. Comparing with
        // slot.editing keeps repeated notices of the same state from nesting edits.
        if ((m_drivesKnobs || slot.slotLit) && slotValue(s) == value) {
            const bool touched = value->getValue() != 0;
            if (slot.mainValue && touched != slot.editing)
                setEditing(slot, touched);
            m_dirty[s] = true;
        }
    }
}

void LabelPane::destroyed(IValue* value)
{
    for (uint8 s = 0; s < kSlotCount; ++s) {
        const Slot& slot = m_slots[s];
        // The clear methods are used because they drop the pointer without calling the value.
        if (slot.mainValue == value)
            clearValue(s);
        if (slot.secondValue == value)
            clearSecondValue(s);
        if (slot.thirdValue == value)
            clearThirdValue(s);
    }
}

void LabelPane::endOfValue(IValue* value)
{
    for (uint8 s = 0; s < kSlotCount; ++s) {
        const Slot& slot = m_slots[s];
        // Here the value can still be called, so the setters are used: they end an open edit and
        // remove the registration along with the use.
        if (slot.mainValue == value) {
            setValue(s, nullptr, 0);
            forgetCaches(s);
        }
        if (slot.secondValue == value)
            setSecondValue(s, nullptr, false);
        if (slot.thirdValue == value)
            setThirdValue(s, nullptr, false);
    }
}

int32 LabelPane::handleMessage(FMessage& message)
{
    const bool brightness
        = message.isMessage(NumKeyPopup::kDarkBrightness) || message.isMessage(NumKeyPopup::kBrightness);
    // Sending the rows again makes the LEDs follow the new brightness. The message goes on to the
    // base class in any case.
    if (brightness && m_attached && m_drivesKnobs) {
        for (uint8 s = 0; s < kSlotCount; ++s) {
            updateMainRow(s);
            updateSecondRow(s);
            updateThirdRow(s);
        }
    }
    return UView::handleMessage(message);
}

void LabelPane::onIdle(const uint32*)
{
    if (!m_attached)
        return;
    Rect dirty;
    for (int32 s = 0; s < kSlotCount; ++s) {
        if (!m_dirty[size_t(s)])
            continue;
        // The flag is cleared before the redraw is asked for, so a change that comes after it
        // marks the slot anew. The cells are joined into one rectangle: with slots 1 and 6 dirty
        // it runs from 104 to 696 and takes in those between.
        m_dirty[size_t(s)] = false;
        dirty.join(cellRect(s));
    }
    if (!dirty.isEmpty())
        redraw(URect(dirty.left, dirty.top, dirty.right, dirty.bottom));
}

// Drawing.

UBitmap* LabelPane::cellBitmap(int32 slot, CellBitmap which) const
{
    // Even slots use the first shade and odd slots the second, so neighbouring cells alternate.
    return m_cellBitmaps[size_t(slot % 2)][size_t(which)].get();
}

bool LabelPane::slotPresent(const Slot& slot) const
{
    return (slot.mainValue && slot.mainEnabled) || (slot.secondValue && slot.secondEnabled)
        || (slot.thirdValue && slot.thirdEnabled);
}

bool LabelPane::draw(const URect& update)
{
    UDrawPort port(this);
    for (int32 s = 0; s < kSlotCount; ++s) {
        const Rect cell = cellRect(s);
        if (!cell.rectOverlap(update))
            continue;
        // The clip keeps long names and values inside their own cell.
        port.setClipRect(cell);
        // A detached pane draws empty cells only and does not touch the slots' values, which it no
        // longer watches.
        if (!m_attached) {
            if (UBitmap* empty = cellBitmap(s, kNoAssign))
                port.drawBitmapAt(empty, Point(cell.left, cell.top), 0);
            continue;
        }
        drawCell(port, s);
    }
    return true;
}

void LabelPane::drawCell(UDrawDevice& port, int32 s)
{
    const Slot& slot = m_slots[size_t(s)];
    const Rect cell = cellRect(s);
    // When the pane does not drive the knobs, slotLit makes a single slot look live. The others
    // ignore touches, get grey text and the veil below.
    const bool shown = m_drivesKnobs || slot.slotLit;
    const bool touched = shown && slotState(uint8(s));
    const bool mainPresent = slot.mainValue && slot.mainEnabled;
    const bool nameOnly = (slot.style & kNameOnly) != 0;
    UBitmap* background = cellBitmap(s, kNoAssign);
    if (slotPresent(slot)) {
        // With only button values the plain off cell is used, even while the knob is held. The
        // touched look needs an enabled main value.
        if (!mainPresent)
            background = cellBitmap(s, kOff);
        else if (nameOnly)
            background = cellBitmap(s, touched ? kOnButton : kOffButton);
        else
            background = cellBitmap(s, touched ? kOn : kOff);
    }
    if (background)
        port.drawBitmapAt(background, Point(cell.left, cell.top), 0);
    if (slotPresent(slot)) {
        auto& stripes = touched ? m_ledOnBitmaps : m_ledOffBitmaps;
        // The stripe must exist both lit and unlit, so it does not appear and vanish with a touch.
        const bool stripeKnown = m_ledOnBitmaps.count(slot.ledColor) && m_ledOffBitmaps.count(slot.ledColor);
        if (mainPresent && stripeKnown)
            port.drawBitmapAt(stripes.at(slot.ledColor).get(), Point(21 + kSlotPitch * s, 0), 0);
        setPaneFont(port, UColor(shown ? kWhite : kGray70));
        // A name-only slot shows its name lower in the cell and has neither a value line nor
        // buttons.
        if (nameOnly) {
            drawPanelTextClipped(port, slot.firstText.wideText(), slotRect(s, 7, 12, 100, 26), kTextCentred);
        } else {
            const Rect nameRect = slotRect(s, 7, 6, 100, 20);
            drawPanelTextClipped(port, slot.firstText.wideText(), nameRect, kTextCentred);
            if (mainPresent) {
                // A second pass over its smoothed edges: the name of a present value stands bolder.
                drawPanelTextClipped(port, slot.firstText.wideText(), nameRect, kTextCentred);
                drawValue(port, s, touched);
            }
            drawButton(port, s, Button::kSecond);
            drawButton(port, s, Button::kThird);
        }
    }
    // Drawn last, so the veil of black at 0x6666 / 0xFFFF, or 40 percent, darkens everything in
    // the cell.
    if (!shown)
        fill(port, UColor(0, 0, 0, kVeilAlpha), cell.left, cell.top, cell.right, cell.bottom);
}

void LabelPane::drawValue(UDrawDevice& port, int32 s, bool touched)
{
    const Slot& slot = m_slots[size_t(s)];
    String text;
    // The second text replaces the value's own and is not cached, as it already lies in the slot.
    // A text made from the value is kept until forgetCaches or a detach drops it.
    if (slot.style & kShowSecondText) {
        text = slot.secondText;
    } else if (auto cached = m_valueTextCache.find(uint8(s)); cached != m_valueTextCache.end()) {
        text = cached->second;
    } else {
        text = valueString(slot.mainValue);
        m_valueTextCache[uint8(s)] = text;
    }
    // The width is measured in the font that drawCell has set. Above 75 pixels the text gets 89
    // pixels of room instead of 75.
    const int32 textWidth = port.getStringWidth(text.wideText());
    const Rect textRect = textWidth > kNarrowTextWidth ? slotRect(s, 9, 22, 98, 36) : slotRect(s, 16, 22, 91, 36);
    // A bar needs a style that asks for one and a value with a range. Without it the text stands
    // centred, with it the text is right-aligned over the bar.
    const bool bar = (slot.style & kBarKindMask) != kNoBar && hasRange(*slot.mainValue);
    if (!bar) {
        drawPanelTextClipped(port, text.wideText(), textRect, kTextCentred);
        return;
    }
    drawBar(port, s, touched);
    if (!slot.showValueText)
        return;
    // The font is kept to be set again after the outline, both for the text itself and for later
    // drawing on this port.
    const UFont mainFont = port.getFont();
    UFont outline(mainFont);
    outline.setColor(UColor(0, 0, 0, kOutlineAlpha));
    port.setFont(outline);
    // Four passes, one pixel to each side, make the outline; the text then goes on top of them.
    for (const auto& [dx, dy] : { std::pair { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } })
        drawPanelTextClipped(port, text.wideText(), moved(textRect, dx, dy), kTextRightAligned);
    port.setFont(mainFont);
    drawPanelTextClipped(port, text.wideText(), textRect, kTextRightAligned);
}

void LabelPane::drawBar(UDrawDevice& port, int32 s, bool touched)
{
    const Slot& slot = m_slots[size_t(s)];
    const Rect barRect = slotRect(s, kBarLeft, kBarTop, kBarRight, kBarBottom);
    const int32 left = barRect.left;
    const int32 right = barRect.right;
    const int32 width = right - left;
    // The marker's width is taken off the travel so that it ends flush: the bar is 89 wide, the
    // travel 82, and at position 1 the marker covers 82 to 89.
    const int32 travel = width - kMarkerWidth;
    const int32 top = barRect.top;
    const int32 bottom = barRect.bottom;
    const MultiFunctionDisplayManager::Colour colour = MultiFunctionDisplayManager::paletteColour(slot.ledColor);
    const double dimFactor = m_drivesKnobs && touched ? 0.75 : 0.5;
    const MultiFunctionDisplayManager::Colour dimmed { uint8(colour.red * dimFactor), uint8(colour.green * dimFactor),
        uint8(colour.blue * dimFactor) };
    const UColor full = opaque(colour);
    const UColor dim = opaque(dimmed);
    auto cached = m_positionCache.find(uint8(s));
    // The position is read from the value once and then kept, so redraws without a change do not
    // ask again.
    if (cached == m_positionCache.end())
        cached = m_positionCache.emplace(uint8(s), double(slot.mainValue->getNormalized())).first;
    double p = cached->second;
    int32 k = int32(travel * p + 0.5);
    switch (slot.style & kBarKindMask) {
    case kBarToRight:
        // The dim part runs from the marker to the right end, the reverse of the default case,
        // where it runs from the left end to the marker.
        fill(port, dim, left + k + kMarkerWidth, top, right, bottom);
        fill(port, full, left + k, top, left + k + kMarkerWidth, bottom);
        break;
    case kBarFromCentre: {
        if (slot.style & kMirrored) {
            // Mirroring turns the position round: 0.25 gives k = 21, mirrored 0.75 gives k = 62.
            // Of the bar kinds only this one takes the flag into account here.
            p = 1.0 - p;
            k = int32(travel * p + 0.5);
        }
        // The middle of an 89 wide bar is 45. At position 0.5 the marker covers 41 to 48 and lies
        // over it, so neither dim part is drawn; otherwise the dim part links marker and middle.
        const int32 middle = int32(width * 0.5 + 0.5);
        if (k + kMarkerWidth < middle)
            fill(port, dim, left + k + kMarkerWidth, top, left + middle, bottom);
        else if (middle < k)
            fill(port, dim, left + middle, top, left + k, bottom);
        fill(port, full, left + k, top, left + k + kMarkerWidth, bottom);
        break;
    }
    case kBarSymmetric:
        // The two markers move apart as the position grows. At 1, k is 0 and they stand at the
        // ends with the dim part from 4 to 85; at 0, k is 41, they overlap in the middle and fill
        // drops the reversed span 45 to 44.
        k = int32(travel * 0.5 * (1.0 - p) + 0.5);
        fill(port, dim, left + k + kSymmetricMarkerWidth, top, right - k - kSymmetricMarkerWidth, bottom);
        fill(port, full, left + k, top, left + k + kSymmetricMarkerWidth, bottom);
        fill(port, full, right - k - kSymmetricMarkerWidth, top, right - k, bottom);
        break;
    case kBarMarkerOnly:
        fill(port, full, left + k, top, left + k + kMarkerWidth, bottom);
        break;
    default:
        fill(port, dim, left, top, left + k, bottom);
        fill(port, full, left + k, top, left + k + kMarkerWidth, bottom);
        break;
    }
}

void LabelPane::drawButton(UDrawDevice& port, int32 s, Button button)
{
    const Slot& slot = m_slots[size_t(s)];
    const bool second = button == Button::kSecond;
    IValue* value = second ? slot.secondValue : slot.thirdValue;
    if (!value || !(second ? slot.secondEnabled : slot.thirdEnabled))
        return;
    const int32 left = second ? 7 : 55;
    const int32 right = second ? 52 : 100;
    const int32 state = value->getValue() != 0 ? 1 : 0;
    auto drawState = [&](UBitmap* bitmap, int32 bottom) {
        const Rect destination = slotRect(s, left, 41, right, bottom);
        const int32 height = destination.bottom - destination.top;
        const int32 width = destination.right - destination.left;
        // The bitmap holds two pictures, one above the other: the upper for value 0, the lower for
        // any other. The step is the drawn height, so a back of 20 rows uses rows 20 to 40 when
        // on, and an icon of 19 uses 19 to 38.
        port.drawBitmap(bitmap, Rect(0, state * height, width, (state + 1) * height), destination, 0);
    };
    const uint8 colour = second ? slot.secondColor : slot.thirdColor;
    // Back and icon are independent: a colour without a back still gets its icon, which is drawn
    // second to lie on top.
    if (auto back = m_buttonBackBitmaps.find(colour); back != m_buttonBackBitmaps.end())
        drawState(back->second.get(), 61);
    if (UBitmap* icon = (second ? slot.secondIcon : slot.thirdIcon).get())
        drawState(icon, 60);
}
