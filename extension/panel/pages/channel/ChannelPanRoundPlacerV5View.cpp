/*
 * Shows and edits a panner in one view, or in a top and a front view when it has an object mode
 * value, beside a meter and two pages of knob labels. bindChannelValues loads the host values into
 * m_values, derives the layout flags from them and the speaker masks, then sets buttons and labels
 * by those flags. picture gathers the values into one snapshot for both draw and zoom, so touches
 * are scaled as the field is drawn. A touch goes from onMouseDown through touchedView to
 * dragSource, which writes to the host inside open edits.
 */
#include "extension/panel/pages/channel/ChannelPanRoundPlacerV5View.h"

#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_DirectRouting.h"
#include "extension/model/KIV_DirectRoutingSlot.h"
#include "extension/model/KIV_Pan.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"
#include "extension/panel/pages/channel/PanFieldDrawing.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/images/UImageViewer.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Quillmark;

namespace {

constexpr const char8* kV5Background = "ch_Pan_back_Sur";
constexpr const char8* kV5SendsBackground = "ch_Pan_sends_back_Sur";
constexpr Rect kAtmosBackgroundRect { 6, 88, 794, 397 };
constexpr Rect kSingleMeter { 543, 133, 620, 351 };
constexpr Rect kTwoViewMeter { 706, 133, 783, 351 };
constexpr Rect kSingleStrip { 620, 129, 625, 355 };
constexpr Rect kTwoViewStrip { 783, 129, 788, 355 };
constexpr Rect kBedRect { 11, 93, 102, 125 };
constexpr Rect kObjectRect { 103, 93, 194, 125 };
constexpr Rect kBedObjectRect { 11, 93, 194, 125 };
constexpr Rect kElevationRect { 239, 93, 696, 125 };
// The buttons tile kElevationRect without gap or overlap: the first ends at 296 and the second
// starts at 297, and the outer edges 239 and 696 are those of the rect. A change to one table
// needs the matching change in the other.
constexpr int32 kElevationLefts[] = { 239, 297, 354, 411, 468, 525, 582, 639 };
constexpr int32 kElevationRights[] = { 296, 353, 410, 467, 524, 581, 638, 696 };
// The index into this table, into the next one and into the two edge tables is the elevation mode,
// which is also the radio group's index and the host value, so all of them have to keep the same
// order.
constexpr const char8* kElevationButtonBitmaps[] = { "ch_pan_btn_elevation_free", "ch_pan_btn_elevation_wedge",
    "ch_pan_btn_elevation_ceiling", "ch_pan_btn_elevation_sphere", "ch_pan_btn_elevation_cup",
    "ch_pan_btn_elevation_tunnel", "ch_pan_btn_elevation_half_pipe", "ch_pan_btn_elevation_ridge" };
constexpr const char8* kElevationBitmaps[] = { "ch_pan_elevation_free", "ch_pan_elevation_wedge",
    "ch_pan_elevation_ceiling", "ch_pan_elevation_sphere", "ch_pan_elevation_cup", "ch_pan_elevation_tunnel",
    "ch_pan_elevation_half_pipe", "ch_pan_elevation_ridge" };
// draw reads these by fixed index, 0 to 3, so the order here decides which picture lands in which
// view.
constexpr const char8* kAmbisonicBitmaps[] = { "ch_pan_ambisonics_top", "ch_pan_ambisonics_rear",
    "ch_pan_ambisonics_head_top", "ch_pan_ambisonics_head_rear" };
// Speaker masks compared as whole numbers in isHeightLayout: a mask that differs from an entry by
// a single speaker does not match.
constexpr uint64 kHeightLayouts[] = { 184375, 184383, 186423, 186431, 194615, 194623, 196151, 196159, 454719,
    50333247, 1929904127 };
constexpr int32 kOutputRoutingEntry = 9;
constexpr int32 kRoundPlacerV5DirectRoutingEntry = 1;
constexpr int32 kPageCount = 2;
constexpr uint8 kSlotKind = 19;
constexpr uint8 kFirstSlotKind = 0;
constexpr uint8 kNoKind = 255;
constexpr uint8 kV5LevelSlot = 7;
constexpr uint32 kV5PositionStyle = 32;
constexpr uint32 kDepthStyle = 544;
constexpr uint32 kAngleStyle = 34;
constexpr int32 kDiagonalModifier = 4;
constexpr int32 kCrossModifier = 6;

using Field = ChannelPanRoundPlacerV5View::Field;

// The value list's position of a field: "ZoneMode" (23) has no field.
int32 positionOf(Field field)
{
    // Positions start one after the fields, and from kDistanceScale on one more is added to step
    // over the entry without a field. The field before kDistanceScale thus lands on 22 and
    // kDistanceScale itself on 24.
    return int32(field) + 1 + (field >= ChannelPanRoundPlacerV5View::kDistanceScale ? 1 : 0);
}

bool observedField(Field field)
{
    // These two are held but not observed. For the preset this agrees with bindPannerControls,
    // which holds it unobserved as well.
    return field != ChannelPanRoundPlacerV5View::kPreset && field != ChannelPanRoundPlacerV5View::kCounterShot;
}

bool available(IValue* value)
{
    return value && value->isEnabled();
}

// An empty result keeps a missing value apart from a real 0, which is a valid place at the end of
// the range.
std::optional<double> normalized(IValue* value)
{
    if (!value)
        return std::nullopt;
    return double(value->getNormalized());
}

std::optional<int32> integer(IValue* value)
{
    if (!value)
        return std::nullopt;
    return value->getValue();
}

} // namespace

namespace {
// In each view an outer rect surrounds an inner one by 10 to 12 pixels, so a touch just beside the
// field still counts. The inner rects are all 222 by 222, which makes the same finger travel move
// the source equally far in each view.
constexpr ChannelPanRoundPlacerV5View::TouchView kSingleTouch { { 268, 100, 510, 342 }, { 278, 110, 500, 332 },
    false };
constexpr ChannelPanRoundPlacerV5View::TouchView kTopTouch { { 83, 125, 329, 370 }, { 95, 136, 317, 358 }, false };
constexpr ChannelPanRoundPlacerV5View::TouchView kFrontTouch { { 378, 125, 624, 370 }, { 390, 136, 612, 358 },
    true };
} // namespace

ChannelPanRoundPlacerV5View::ChannelPanRoundPlacerV5View(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelPanCommonView(viewManager, hostContext, model, displayManager, owner,
        isSendsPanner ? kV5SendsBackground : kV5Background, isSendsPanner)
{
}

ChannelPanRoundPlacerV5View::~ChannelPanRoundPlacerV5View() = default;

bool ChannelPanRoundPlacerV5View::isHeightLayout(uint64 layout)
{
    return std::find(std::begin(kHeightLayouts), std::end(kHeightLayouts), layout) != std::end(kHeightLayouts);
}

LabelPane* ChannelPanRoundPlacerV5View::labelPage(int32 page) const
{
    return m_selector ? m_selector->paneOfPage(page) : nullptr;
}

uint64 ChannelPanRoundPlacerV5View::outputLayout() const
{
    // A mask of 0 means the output bus is unknown; the channel's own speakers then stand in for
    // it.
    return outputSpeakers() ? outputSpeakers() : channelSpeakerMask();
}

void ChannelPanRoundPlacerV5View::createContent()
{
    m_indexBitmap = getPanelBitmap(*this, "triangle_index");
    for (size_t mode = 0; mode < m_elevationBitmaps.size(); ++mode)
        m_elevationBitmaps[mode] = getPanelBitmap(*this, kElevationBitmaps[mode]);
    for (size_t n = 0; n < m_ambisonicBitmaps.size(); ++n)
        m_ambisonicBitmaps[n] = getPanelBitmap(*this, kAmbisonicBitmaps[n]);
    createPannerControls();
    m_background = adopt(*this, new UImageViewer(URect(kAtmosBackgroundRect), nullptr));
    m_background->setBitmap(getPanelBitmap(*this, "ch_Pan_back_Sur_Atmos"));
    m_background->hide();
    // The mode buttons start hidden, matching m_hasObjectMode being false; showLayout reveals them
    // once a panner has an object mode value.
    auto makeBox = [this](const Rect& rect, const char8* bitmap) {
        auto* box = adopt(*this, new UBitmapCheckBox(URect(rect), nullptr, nullptr, getPanelBitmap(*this, bitmap)));
        box->setWantsFocus(false);
        box->hide();
        return box;
    };
    m_bedButton = makeBox(kBedRect, "ch_pan_btn_bed_mode");
    m_objectButton = makeBox(kObjectRect, "ch_pan_btn_object_mode");
    m_bedObjectGroup = adopt(*this, new URadioGroup(URect(kBedObjectRect), nullptr, nullptr, 0, -1));
    // The order of adding gives the group index: bed is 0 and object is 1, the same numbers
    // kObjectMode holds.
    m_bedObjectGroup->addControl(m_bedButton);
    m_bedObjectGroup->addControl(m_objectButton);
    m_bedObjectGroup->setTarget(this, 0);
    for (size_t mode = 0; mode < m_elevationButtons.size(); ++mode) {
        m_elevationButtons[mode] = makeBox(Rect(kElevationLefts[mode], kElevationRect.top, kElevationRights[mode],
                                               kElevationRect.bottom),
            kElevationButtonBitmaps[mode]);
    }
    m_elevationGroup = adopt(*this, new URadioGroup(URect(kElevationRect), nullptr, nullptr, 0, -1));
    for (UBitmapCheckBox* button : m_elevationButtons)
        m_elevationGroup->addControl(button);
    m_elevationGroup->setTarget(this, 0);
    if (queryHostService<TrackMixer::IMeterScale>(hostContext()))
        m_meter = adoptRef(new LevelMeter(hostContext(), this, URect(kSingleMeter), LevelMeter::kVertical));
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    m_selector = adopt(*this, new LabelPaneSelectorVariable(this, directory.get()));
    for (int32 page = 0; page < kPageCount; ++page) {
        String title;
        title.printf("Page%d", int(page + 1));
        const OPtr<LabelPanePageVariable> made
            = adoptRef(new LabelPanePageVariable(directory.get(), model(), displayManager(), title, 0));
        LabelPane* pane = made->pane();
        for (uint8 slot = 0; slot < 8; ++slot)
            pane->slotData(slot).ledColor = page == 0 && slot == 0 ? kFirstSlotKind : kSlotKind;
        m_selector->addPage(made.get());
    }
    // The pages were added just above, so this lookup needs no null test here, unlike those in
    // code that can run before createContent.
    LabelPane* first = labelPage(0);
    const char8* firstTexts[] = { "Left-Right Pan", "Front-Rear Pan", "Bottom-Top Pan", "Rotate Signal", "Tilt Y",
        "Tilt X", "Orbit Center", "Radius" };
    for (uint8 slot = 0; slot < 8; ++slot)
        first->setFirstText(slot, utf8String(firstTexts[slot]));
    first->slotData(2).thirdIcon = getPanelBitmap(*this, "label_icon_elv");
    first->slotData(6).thirdIcon = getPanelBitmap(*this, "label_icon_inv");
    labelPage(1)->slotData(3).thirdIcon = getPanelBitmap(*this, "label_icon_snap");
    setLabelPaneSelector(m_selector);
    ChannelCommonView::createContent();
}

// Binding.

void ChannelPanRoundPlacerV5View::bindChannelValues()
{
    drag().end();
    IValue* routing = nullptr;
    if (KIV_Channel* shown = channel()) {
        routing = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kBasicParameters, false),
            kOutputRoutingEntry);
        // A direct routing part with at least one slot takes precedence: its first slot's entry
        // replaces the basic output routing found above. The value serves only to trigger a redraw
        // in update.
        auto* direct = dynamic_cast<KIV_DirectRouting*>(shown->getParameters(KIV_ChParameters::kDirectRouting, false));
        if (direct && direct->countSlots() > 0)
            routing = KIV_ChParameters::hostValueAt(direct->slot(0), kRoundPlacerV5DirectRoutingEntry);
    }
    holdValue(m_outputRouting, routing, true);
    KIV_Pan* panner = pagePanner();
    for (int32 field = 0; field < kFieldCount; ++field) {
        const Field f = Field(field);
        // Bypass and preset are left to bindPannerControls, which holds them in the base's own
        // fields; holding them here too would list each twice.
        if (f != kBypass && f != kPreset)
            holdValue(m_values[size_t(field)], entry(panner, positionOf(f)), observedField(f));
    }
    bindPannerControls(entry(panner, positionOf(kBypass)), entry(panner, positionOf(kPreset)));
    // Plain copies, so that value() finds these two like the other fields. They are not entered in
    // m_held, and forgetFields clears them.
    m_values[kBypass] = bypassValue();
    m_values[kPreset] = presetValue();
    if (m_meter)
        feedMeter(*m_meter);
    // Needs to come before outputLayout is asked below, since the height and ambisonic flags are
    // worked out from the speakers it sets.
    updateOutputBus();
    bindSendDestination();
    ChannelCommonView::bindChannelValues();
    // The two-view layout depends on the object mode value being there at all, not on the mode
    // being switched on; m_objectModeOn below holds the latter.
    showLayout(value(kObjectMode) != nullptr);
    m_heightLayout = isHeightLayout(outputLayout());
    m_ambisonicLayout = isAmbisonicLayout(outputLayout());
    m_objectModeOn = available(value(kObjectMode)) && value(kObjectMode)->getValue() != 0;
    // The buttons and labels read the three flags set just above, so they are filled last.
    bindModeButtons();
    fillLabels();
    closePresetList();
}

void ChannelPanRoundPlacerV5View::showLayout(bool objectMode)
{
    // Nothing happens without a difference, so m_hasObjectMode has to agree with what is visible.
    // dropPanner keeps to this by hiding the controls and clearing the flag together.
    if (objectMode == m_hasObjectMode)
        return;
    m_hasObjectMode = objectMode;
    if (m_meter)
        m_meter->setRect(URect(objectMode ? kTwoViewMeter : kSingleMeter));
    for (UView* view : { static_cast<UView*>(m_background), static_cast<UView*>(m_bedButton),
             static_cast<UView*>(m_objectButton) })
        objectMode ? view->show() : view->hide();
    for (UBitmapCheckBox* button : m_elevationButtons)
        objectMode ? button->show() : button->hide();
    // In the two-view layout the meter rests while knob 8 carries the level; the single view runs
    // it in either case.
    if (m_meter && (!objectMode || !levelOnKnob8()))
        m_meter->start();
}

void ChannelPanRoundPlacerV5View::bindModeButtons()
{
    IValue* objectMode = value(kObjectMode);
    const bool modes = available(objectMode);
    m_bedButton->setValueEnabled(modes);
    m_objectButton->setValueEnabled(modes);
    showGroupIndex(*m_bedObjectGroup, modes ? objectMode->getValue() : 0);
    // Elevation modes can be chosen when the output has height speakers or the source is an
    // object. Otherwise the buttons are disabled and the group shows index 0, whatever the host
    // value is.
    const bool elevations = m_heightLayout || m_objectModeOn;
    for (UBitmapCheckBox* button : m_elevationButtons)
        button->setValueEnabled(elevations);
    IValue* mode = value(kElevationMode);
    showGroupIndex(*m_elevationGroup, elevations && mode ? mode->getValue() : 0);
}

void ChannelPanRoundPlacerV5View::fillLabels()
{
    LabelPane* first = labelPage(0);
    LabelPane* second = labelPage(1);
    if (!first || !second)
        return;
    // The divergence knobs apply only to a bed on an output that is not ambisonic; in the other
    // cases their slots keep the text but get no value.
    const bool plain = !m_objectModeOn && !m_ambisonicLayout;
    first->setValue(0, value(kPosX), kV5PositionStyle);
    first->setValue(1, value(kPosY), kDepthStyle);
    first->setValue(2, value(kPosZ), kV5PositionStyle);
    first->setThirdValue(2, value(kElevationOn), false);
    first->setValue(3, value(kRotation), kAngleStyle);
    first->setValue(4, value(kTiltY), kAngleStyle);
    first->setValue(5, value(kTiltX), kAngleStyle);
    first->setValue(6, value(kOrbit), kAngleStyle);
    first->setThirdValue(6, value(kCounterShot), true);
    second->setFirstText(0, utf8String("Center"));
    second->setValue(0, plain ? value(kCenterDistribution) : nullptr, 0);
    second->setFirstText(1, utf8String("Front Focus"));
    second->setValue(1, plain ? value(kFrontDivergence) : nullptr, 0);
    second->setFirstText(2, utf8String(m_ambisonicLayout ? "Field Size" : "Side Focus"));
    // Object mode is tested first: with it on, the slot stays empty even on an ambisonic output.
    // Otherwise an ambisonic output gets the distance scale and a plain one the front-rear
    // divergence.
    IValue* sideValue = m_objectModeOn ? nullptr : (m_ambisonicLayout ? value(kDistanceScale) : value(kFrontRearDivergence));
    second->setValue(2, sideValue, 0);
    second->setFirstText(3, utf8String(m_objectModeOn ? "Object Size" : (m_ambisonicLayout ? "Source Size" : "Rear Focus")));
    // Object and ambisonic sources share the size value under different names. With both flags
    // set, the text is "Object Size", and only object mode adds the speaker snap.
    second->setValue(3, m_objectModeOn || m_ambisonicLayout ? value(kObjectSize) : value(kRearDivergence), 0);
    second->setThirdValue(3, m_objectModeOn ? value(kObjectSpeakerSnap) : nullptr, false);
    second->setFirstText(4, utf8String("Height Focus"));
    second->setValue(4, plain ? value(kBottomTopDivergence) : nullptr, 0);
    second->setFirstText(5, utf8String("Width"));
    second->setValue(5, value(kScaleX), 0);
    second->setFirstText(6, utf8String("Depth"));
    second->setValue(6, value(kScaleY), 0);
    second->setFirstText(7, utf8String("LFE Level"));
    // Slot 7 of both pages is left to this call, because it depends on whether the level is on
    // knob 8.
    refreshLabelSlot7();
}

void ChannelPanRoundPlacerV5View::refreshLabelSlot7()
{
    ChannelCommonView::refreshLabelSlot7();
    // While the level has knob 8, slot 7 stays as the base left it, and in the two-view layout the
    // meter is stopped. Once the level leaves the knob, the code below puts back radius on page
    // one and LFE gain on page two, then starts the meter again.
    if (levelOnKnob8()) {
        if (m_hasObjectMode && m_meter)
            m_meter->stop();
        return;
    }
    const std::pair<LabelPane*, Field> slots[] = { { labelPage(0), kRadius }, { labelPage(1), kLfeGain } };
    const char8* texts[] = { "Radius", "LFE Level" };
    for (size_t page = 0; page < 2; ++page) {
        LabelPane* pane = slots[page].first;
        if (!pane)
            continue;
        pane->slotData(kV5LevelSlot).ledColor = kSlotKind;
        pane->setFirstText(kV5LevelSlot, utf8String(texts[page]));
        pane->setValue(kV5LevelSlot, value(slots[page].second), 0);
        pane->markDirty(kV5LevelSlot);
    }
    if (m_hasObjectMode && m_meter) {
        m_meter->start();
        invalidate(kTwoViewMeter);
    }
}

void ChannelPanRoundPlacerV5View::forgetFields()
{
    // The fields are nulled without holdValue, so no value is called. This relies on
    // forgetPannerControls, which the base runs right after dropPanner and which ends the
    // observations and empties the lists.
    m_values.fill(nullptr);
    m_outputRouting = nullptr;
    m_hasObjectMode = m_heightLayout = m_objectModeOn = m_ambisonicLayout = false;
}

void ChannelPanRoundPlacerV5View::dropPanner()
{
    // Clearing the flags goes with hiding the views and putting the meter back into its single
    // rect below. If one were done without the other, the next showLayout could return early and
    // leave the wrong controls visible.
    forgetFields();
    for (UControl* control : { static_cast<UControl*>(m_bedObjectGroup), static_cast<UControl*>(m_elevationGroup) }) {
        if (control)
            control->setValueEnabled(false);
    }
    for (UView* view : { static_cast<UView*>(m_background), static_cast<UView*>(m_bedButton),
             static_cast<UView*>(m_objectButton) }) {
        // The null tests let this run before createContent has built the controls.
        if (view)
            view->hide();
    }
    for (UBitmapCheckBox* button : m_elevationButtons) {
        if (button)
            button->hide();
    }
    if (m_meter) {
        m_meter->clear();
        m_meter->setRect(URect(kSingleMeter));
    }
    for (int32 page = 0; page < kPageCount; ++page) {
        LabelPane* pane = labelPage(page);
        for (uint8 slot = 0; pane && slot < 8; ++slot) {
            pane->clearValue(slot);
            pane->clearThirdValue(slot);
        }
    }
}

// Notifications.

void ChannelPanRoundPlacerV5View::update(FUnknown* changed, int32 message)
{
    // If the base finds a held value destroyed, it has already dropped the page's fields by the
    // time this returns. Such a message then stops at the kChanged test below, before a field is
    // compared.
    ChannelPanCommonView::update(changed, message);
    if (!isActive())
        return;
    const OPtr<IValue> changedValue = adoptRef(queryInterfaceOf<IValue>(changed));
    // Past this point v is not null, so it cannot match a field that is unbound.
    if (!changedValue)
        return;
    IValue* v = changedValue.get();
    if (message != IDependent::kChanged)
        return;
    if (v == m_outputRouting)
        invalidate(Rect());
    else if (v == volumeValue())
        invalidate(indexStrip());
    if (v == value(kElevationMode) || v == value(kObjectMode)) {
        // The host changed the mode, so the radio group has to follow. The notification this
        // causes finds both numbers equal in notify and is not written back.
        showGroupIndex(*(v == value(kObjectMode) ? m_bedObjectGroup : m_elevationGroup), v->getValue());
        invalidate(Rect());
    }
    invalidate(fieldArea());
}

void ChannelPanRoundPlacerV5View::notify(CmObject* sender, int32 message)
{
    ChannelPanCommonView::notify(sender, message);
    const std::pair<URadioGroup*, Field> groups[] = { { m_bedObjectGroup, kObjectMode },
        { m_elevationGroup, kElevationMode } };
    for (const auto& [group, field] : groups) {
        UValue* own = group ? group->getValueObject() : nullptr;
        IValue* target = value(field);
        // A write needs a real choice. If the host holds 0 and the object button sets the group to
        // 1, the 1 is sent on; if both already agree, as after an echo from showGroupIndex,
        // nothing is.
        if (sender != own || !own || !target || target->getValue() == own->getValue())
            continue;
        // Opens an edit on the host value for the length of this pass, so that one button press is
        // one closed edit.
        UValueEditGuard bracket(*target);
        target->setValueNotify(own->getValue(), true);
    }
}

void ChannelPanRoundPlacerV5View::activate()
{
    ChannelPanCommonView::activate();
    refreshLabelSlot7();
    if (m_meter)
        m_meter->start();
    setIdleEnabled(true);
}

void ChannelPanRoundPlacerV5View::deactivate()
{
    // Reverses activate: idle calls and meter stop before the base drops the values.
    setIdleEnabled(false);
    if (m_meter)
        m_meter->stop();
    ChannelPanCommonView::deactivate();
    for (int32 page = 0; page < kPageCount; ++page) {
        LabelPane* pane = labelPage(page);
        for (uint8 slot = 3; pane && slot < 8; ++slot)
            pane->setValue(slot, nullptr, 0);
    }
}

void ChannelPanRoundPlacerV5View::onIdle(const uint32* tick)
{
    // The time runs from when the first tap went down, as dragSource stores its start time. After
    // kTapPairMs a further tap counts as a new first one.
    if (m_tapPending && tick && *tick - m_tapTime > kTapPairMs)
        m_tapPending = false;
}

// Drawing.

Rect ChannelPanRoundPlacerV5View::fieldArea() const
{
    return m_hasObjectMode ? PannerField::kTwoViewArea : PannerField::kSingleArea;
}

Rect ChannelPanRoundPlacerV5View::indexStrip() const
{
    return m_hasObjectMode ? kTwoViewStrip : kSingleStrip;
}

PannerField::Picture ChannelPanRoundPlacerV5View::picture() const
{
    PannerField::Picture p;
    p.posX = normalized(value(kPosX));
    p.posY = normalized(value(kPosY));
    p.posZ = normalized(value(kPosZ));
    // The scales are passed on only while the host has them enabled; a disabled one looks the same
    // to the drawing as a missing one. The other values are given whether enabled or not.
    p.scaleX = available(value(kScaleX)) ? normalized(value(kScaleX)) : std::nullopt;
    p.scaleY = available(value(kScaleY)) ? normalized(value(kScaleY)) : std::nullopt;
    p.rotation = normalized(value(kRotation));
    p.tiltY = normalized(value(kTiltY));
    p.tiltX = normalized(value(kTiltX));
    p.centreDivergence = normalized(value(kCenterDistribution));
    p.frontDivergence = normalized(value(kFrontDivergence));
    p.frontRearDivergence = normalized(value(kFrontRearDivergence));
    p.rearDivergence = normalized(value(kRearDivergence));
    p.objectSize = normalized(value(kObjectSize));
    p.distanceScale = normalized(value(kDistanceScale));
    p.elevationOn = integer(value(kElevationOn));
    p.elevationMode = integer(value(kElevationMode));
    p.objectModeOn = m_objectModeOn;
    p.bypass = bypassValue() && bypassValue()->getValue() != 0;
    p.signalLayout = channelSpeakerMask();
    p.outputLayout = outputLayout();
    return p;
}

bool ChannelPanRoundPlacerV5View::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    const PannerField::Picture shown = picture();
    if (m_hasObjectMode) {
        PannerField::Bitmaps bitmaps;
        for (size_t mode = 0; mode < m_elevationBitmaps.size(); ++mode)
            bitmaps.elevation[mode] = m_elevationBitmaps[mode].get();
        bitmaps.ambisonicTop = m_ambisonicBitmaps[0].get();
        bitmaps.ambisonicRear = m_ambisonicBitmaps[1].get();
        bitmaps.headTop = m_ambisonicBitmaps[2].get();
        bitmaps.headRear = m_ambisonicBitmaps[3].get();
        // The order of the tests sets the precedence: a height output or an object gets the height
        // views even if the output is also ambisonic. With none of the flags set, only the top
        // view is drawn.
        if (m_heightLayout || m_objectModeOn)
            PannerField::drawHeightViews(port, update, shown, bitmaps);
        else if (m_ambisonicLayout)
            PannerField::drawAmbisonicViews(port, update, shown, bitmaps);
        else
            PannerField::drawTopView(port, update, shown);
    } else {
        PannerField::drawSingleView(port, update, shown);
    }
    // Widens the clip to the whole page again, whatever the field drawing left, as the meter and
    // the volume index lie outside the field.
    port.setClipRect(Rect(0, 0, kWidth, kHeight));
    // The meter and its index share one condition, so both vanish together when knob 8 takes the
    // level in the two-view layout.
    const bool meterShown = !m_hasObjectMode || !levelOnKnob8();
    if (meterShown && m_meter && update.intersects(m_hasObjectMode ? kTwoViewMeter : kSingleMeter))
        m_meter->draw(port, 0);
    if (meterShown && volumeValue() && channel() && !isMidiChannel() && update.intersects(indexStrip()))
        PanFieldDrawing::drawVolumeIndex(port, m_indexBitmap.get(), indexStrip(), volumeValue()->getNormalized());
    return true;
}

// Touches.

double ChannelPanRoundPlacerV5View::zoom() const
{
    return PannerField::zoomFactor(picture());
}

const ChannelPanRoundPlacerV5View::TouchView* ChannelPanRoundPlacerV5View::touchedView(const UPoint& p) const
{
    if (!m_hasObjectMode)
        return kSingleTouch.area.pointInside(p) ? &kSingleTouch : nullptr;
    if (kTopTouch.area.pointInside(p))
        return &kTopTouch;
    // The front view edits height, so it takes touches only when a height, object or ambisonic
    // view is shown and the panner has kPosZ. A touch at 400, 200 lies in the front area; without
    // these conditions it gives null and goes on to the base.
    const bool frontTakes = (m_heightLayout || m_objectModeOn || m_ambisonicLayout) && value(kPosZ);
    return frontTakes && kFrontTouch.area.pointInside(p) ? &kFrontTouch : nullptr;
}

// Moves the source relative to where the finger went down, and treats two short touches close
// together as a request to place it. Both position values must be bound on entry: onMouseDown
// checks X and Y, touchedView checks Z for the front view.
void ChannelPanRoundPlacerV5View::dragSource(const TouchView& view, const UPoint& p)
{
    IValue* first = value(kPosX);
    IValue* second = view.front ? value(kPosZ) : value(kPosY);
    // Screen y grows downwards while height grows upwards, so the front view turns the sign. In
    // the top view moving down raises kPosY.
    const double sign = view.front ? -1 : 1;
    const double w = view.mapping.right - view.mapping.left;
    const double h = view.mapping.bottom - view.mapping.top;
    const double q = zoom();
    IIdleClock& clock = viewManager() ? viewManager()->clock() : IIdleClock::system();
    Point anchor(p.x, p.y);
    double xs = first->getNormalized();
    double ys = second->getNormalized();
    int32 s = modifierKeys();
    drag().start();
    drag().begin(first);
    drag().begin(second);
    const uint32 start = uint32(clock.ticks());
    UPoint at;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        // The flush can bring in a destroyed value or a new binding. forgetFields clears all
        // fields at once, so testing kPosX covers the second axis too.
        if (!tracking() || !drag().running() || !value(kPosX))
            break;
        getMousePos(at);
        // A change of modifiers re-anchors at the current point and values; otherwise the new rule
        // would be applied to the travel already made and the source would jump.
        if (const int32 now = modifierKeys(); now != s) {
            s = now;
            anchor = Point(at.x, at.y);
            xs = first->getNormalized();
            ys = second->getNormalized();
        }
        // Travel is measured in field widths and divided by the zoom: 111 pixels on the 222 wide
        // field are 0.5 at zoom 1 and 0.25 at zoom 2.
        const double dx = double(at.x - anchor.x) / w / q;
        const double dy = double(at.y - anchor.y) / h / q;
        const double rate = s == kFineModifier ? kFineRate : 1.0;
        // kSecondAxisModifier freezes the first axis and kResetModifier the second. The diagonal
        // and cross modifiers drive both from vertical travel: in the top view a dy of 0.1 gives
        // -0.1 and +0.1 with the diagonal one, and +0.1 on both with the cross one. In the front
        // view, where the sign is turned, the two swap roles.
        if (s != kSecondAxisModifier) {
            const double across = s == kDiagonalModifier ? -dy : (s == kCrossModifier ? dy : dx * rate);
            first->setNormalized(float(xs + across), true);
        }
        if (s != kResetModifier)
            second->setNormalized(float(ys + sign * dy * rate), true);
    } while (tracking() && drag().running() && value(kPosX));
    // Both times are 32-bit unsigned, so the difference stays right when the counter wraps: a
    // start of 4294967290 and an end of 10 give 16.
    if (uint32(clock.ticks()) - start <= kTapMs) {
        if (m_tapPending) {
            // The pair is used up even if the second tap lands too far away; that tap does not
            // start a new pair.
            m_tapPending = false;
            // The distance is taken between the points where the two touches went down. A drag
            // still running means the values are bound and their edits open, so the placement
            // belongs to the same edits, which end just below.
            if (drag().running() && std::hypot(double(m_tapPoint.x - p.x), double(m_tapPoint.y - p.y)) <= kTapDistance)
                placeUnderTap(view);
        } else {
            m_tapPending = true;
            m_tapTime = start;
            m_tapPoint = Point(p.x, p.y);
        }
    }
    drag().end();
}

// Sets the position outright from the first tap's point, reversing the zoom around the centre 0.5.
// A point on the right edge has u 1 and gives 1.0 at zoom 1 but 0.75 at zoom 2; the middle gives
// 0.5 at each zoom.
void ChannelPanRoundPlacerV5View::placeUnderTap(const TouchView& view)
{
    const double q = zoom();
    const double w = view.mapping.right - view.mapping.left;
    const double h = view.mapping.bottom - view.mapping.top;
    const double u = double(m_tapPoint.x - view.mapping.left) / w;
    const double v = double(m_tapPoint.y - view.mapping.top) / h;
    value(kPosX)->setNormalized(float((u - 0.5) / q + 0.5), true);
    // The subtraction is turned round for height: the top edge, v 0, gives 1.0 at zoom 1.
    if (view.front)
        value(kPosZ)->setNormalized(float((0.5 - v) / q + 0.5), true);
    else
        value(kPosY)->setNormalized(float((v - 0.5) / q + 0.5), true);
}

bool ChannelPanRoundPlacerV5View::onMouseDown(UPoint& p)
{
    const TouchView* view = touchedView(p);
    // dragSource uses the position values without testing them first. The scales are required too,
    // although the drag does not write them; without them the touch goes to the base.
    if (!view || !value(kPosX) || !value(kPosY) || !value(kScaleX) || !value(kScaleY))
        return ChannelCommonView::onMouseDown(p);
    dragSource(*view, p);
    return true;
}
