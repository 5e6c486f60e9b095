/*
 * Shows a stereo panner as one position (balance) or two (combined) and turns touches and knob
 * turns into edits of them. Binding fetches the panner's values, and the mode value then decides
 * the labels, the drawing and the kind of drag. In combined mode a third knob moves both positions
 * together: a touch arms the link and stores both positions as bases, each turn adds the same
 * offset to them, and a timer disarms it some time after release. Field drags and knob touches
 * share one drag object for their open edits, so rebinding can close either kind.
 */
#include "extension/panel/pages/channel/ChannelPanStereoPanView.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Pan.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/channel/PanFieldDrawing.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <cmath>

using namespace Quillmark;
using namespace PanFieldDrawing;

namespace {

constexpr const char8* kStereoBackground = "ch_Pan_back_Sur_3";
constexpr const char8* kStereoSendsBackground = "ch_Pan_sends_back_Sur_3";
constexpr const char8* kStereoTimerMessage = "Timer";

// Positions of the stereo panner's values.
constexpr int32 kPositionEntry = 1;
constexpr int32 kSecondPositionEntry = 2;
constexpr int32 kModeEntry = 3;
constexpr int32 kStereoBypassEntry = 4;
constexpr int32 kStereoPresetEntry = 5;

constexpr Rect kCombinedRect { 297, 344, 388, 386 };
constexpr Rect kBalanceRect { 389, 344, 480, 386 };
constexpr uint32 kStereoPositionStyle = 32;
constexpr uint32 kLinkStyle = 0x820;
constexpr uint8 kFirstKnobFlag = 0;
constexpr uint8 kOtherKnobFlag = 19;
// Marks a label slot that has no knob assigned in the current mode.
constexpr uint8 kNoFlag = 255;
constexpr uint8 kLabelSlots = 3;

// A missing value counts as disabled, so callers can pass an unbound member without a check of
// their own.
bool enabled(IValue* value)
{
    return value && value->isEnabled();
}

} // namespace

ChannelPanStereoPanView::ChannelPanStereoPanView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelPanCommonView(viewManager, hostContext, model, displayManager, owner,
        isSendsPanner ? kStereoSendsBackground : kStereoBackground, isSendsPanner)
{
}

// The timer and both observed values refer back to this page, so they are stopped or released
// here. Each may be null when createContent() has not run or the display manager gave no knob
// value.
ChannelPanStereoPanView::~ChannelPanStereoPanView()
{
    if (m_linkTimer)
        m_linkTimer->stop();
    if (m_linkOffset)
        unobserve(m_linkOffset.get());
    if (m_linkKnobTouch)
        unobserve(m_linkKnobTouch);
}

void ChannelPanStereoPanView::createContent()
{
    m_linkOffset = makeOwnValue(0);
    // The range is symmetric so that offset 0 lies at normalized 0.5, the rest point that
    // linkMoved() and updateLinkState() count from.
    m_linkOffset->setMin(-kLinkRange);
    m_linkOffset->setMax(kLinkRange);
    // Set without notification and before observe(), so that preparing the value does not arrive
    // in update() as a knob turn.
    m_linkOffset->setValueNotify(0, false);
    observe(m_linkOffset.get());
    m_indexBitmap = getPanelBitmap(*this, "triangle_index");
    createPannerControls();
    m_combinedBox = adopt(*this,
        new UBitmapCheckBox(URect(kCombinedRect), nullptr, nullptr, getPanelBitmap(*this, "ch_pan_btn_st_combind")));
    m_balanceBox = adopt(*this,
        new UBitmapCheckBox(URect(kBalanceRect), nullptr, nullptr, getPanelBitmap(*this, "ch_pan_btn_st_balance")));
    m_combinedBox->setWantsFocus(false);
    m_balanceBox->setWantsFocus(false);
    m_modeGroup = adopt(*this, new URadioGroup(URect(kModeButtons), nullptr, nullptr, 0, -1));
    // The order of adding matters: showMode() and notify() convert between group index and mode
    // value with a difference of one, so the first button stands for mode value 1 and the second
    // for 2.
    m_modeGroup->addControl(m_combinedBox);
    m_modeGroup->addControl(m_balanceBox);
    m_modeGroup->setTarget(this, 0);
    // Without the host's meter scale there is no meter, which is why every later use of m_meter
    // checks it first.
    if (queryHostService<TrackMixer::IMeterScale>(hostContext()))
        m_meter = adoptRef(new LevelMeter(hostContext(), this, URect(kMeterRect), LevelMeter::kVertical));
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    setLabelPane(adopt(*this, new LabelPane(directory.get(), model(), displayManager(), 0)));
    if (displayManager()) {
        // This value tells whether the link knob is being touched: nonzero means held, zero
        // released. It is separate from m_linkOffset, which carries the turning.
        m_linkKnobTouch = displayManager()->getKnobValue(kLinkKnob);
        if (m_linkKnobTouch)
            observe(m_linkKnobTouch);
    }
    m_linkTimer = adoptRef(new UTimer(this, 0, kLinkReleaseMs));
    // The timer stays stopped until update() starts it when the knob is released.
    m_linkTimer->stop();
    ChannelCommonView::createContent();
}

// Returns 0 when no mode value is bound.
int32 ChannelPanStereoPanView::mode() const
{
    return m_mode ? m_mode->getValue() : 0;
}

bool ChannelPanStereoPanView::bothEnabled() const
{
    return enabled(m_position) && enabled(m_secondPosition);
}

// Binding.

void ChannelPanStereoPanView::bindChannelValues()
{
    // Edits still open belong to the old panner's values, so they are closed before the members
    // are pointed at new ones. This also ends a running drag loop, which tests drag().running().
    drag().end();
    KIV_Pan* panner = pagePanner();
    bindPannerControls(entry(panner, kStereoBypassEntry), entry(panner, kStereoPresetEntry));
    holdValue(m_mode, entry(panner, kModeEntry), true);
    holdValue(m_position, entry(panner, kPositionEntry), true);
    holdValue(m_secondPosition, entry(panner, kSecondPositionEntry), true);
    if (m_meter)
        feedMeter(*m_meter);
    showMode();
    // If the knob is already held while the page is rebound, no new touch message arrives, so the
    // edits of the newly bound positions are opened here.
    if (m_linkKnobTouch && m_linkKnobTouch->getValue() != 0 && mode() == kCombined)
        beginLinkEdits();
    updateLinkState();
    updateOutputBus();
    bindSendDestination();
    ChannelCommonView::bindChannelValues();
}

void ChannelPanStereoPanView::dropPanner()
{
    // With the flag cleared, the next updateLinkState() sees a held knob as newly armed and takes
    // its bases from the positions bound by then.
    m_linkArmed = false;
    m_mode = m_position = m_secondPosition = nullptr;
    if (m_meter)
        m_meter->clear();
    for (UBitmapCheckBox* box : { m_combinedBox, m_balanceBox }) {
        if (box)
            box->setValueEnabled(false);
    }
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < kLabelSlots; ++slot)
            pane->clearValue(slot);
    }
}

void ChannelPanStereoPanView::showMode()
{
    // Needs createContent() to have run, since the boxes and the group are used unchecked. A
    // disabled or missing mode value greys both buttons.
    for (UBitmapCheckBox* box : { m_combinedBox, m_balanceBox })
        box->setValueEnabled(enabled(m_mode));
    if (m_mode)
        showGroupIndex(*m_modeGroup, m_mode->getValue() - 1);
    setLabelsByMode();
}

// Fills a table of three slots first and then writes all of them, so that slots unused in the new
// mode are emptied. Balance uses slot 0, combined uses all three, and no mode leaves all empty.
void ChannelPanStereoPanView::setLabelsByMode()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    const int32 shown = m_mode ? mode() : 0;
    struct Label {
        uint8 flag;
        const char8* text;
        IValue* value;
        uint32 style;
    };
    const Label empty { kNoFlag, "", nullptr, 0 };
    Label labels[kLabelSlots] = { empty, empty, empty };
    if (shown == kBalance || shown == kCombined)
        labels[0] = { kFirstKnobFlag, "L-R", m_position, kStereoPositionStyle };
    if (shown == kCombined) {
        labels[1] = { kOtherKnobFlag, "L-R 2", m_secondPosition, kStereoPositionStyle };
        // The link needs both positions. If either is disabled, the label stays but has no value
        // behind it, in line with updateLinkState(), which does not arm then.
        labels[2] = { kOtherKnobFlag, "L & R", bothEnabled() ? m_linkOffset.get() : nullptr, kLinkStyle };
    }
    for (uint8 slot = 0; slot < kLabelSlots; ++slot) {
        pane->slotData(slot).ledColor = labels[slot].flag;
        pane->setFirstText(slot, utf8String(labels[slot].text));
        pane->setValue(slot, labels[slot].value, labels[slot].style);
    }
    // In combined mode this slot holds a temporary offset rather than a pan position, so its
    // number is hidden.
    pane->slotData(2).showValueText = shown != kCombined;
    for (uint8 slot = 0; slot < kLabelSlots; ++slot)
        pane->markDirty(slot);
}

// The "L & R" knob.

void ChannelPanStereoPanView::beginLinkEdits()
{
    // Opens one edit per enabled position for the whole touch, so that the many small writes of
    // linkMoved() fall inside it.
    for (IValue* value : { m_position, m_secondPosition }) {
        if (enabled(value))
            drag().begin(value);
    }
}

// Compares the state the link should have with the one it has, and acts on a difference. Called on
// touch, mode change, rebinding and when the release timer fires.
void ChannelPanStereoPanView::updateLinkState()
{
    // Any pending release is settled by this call. A touch that returns before the timer fires
    // therefore finds the link still armed, and the bases and offset carry on unchanged.
    if (m_linkTimer && m_linkTimer->isRunning())
        m_linkTimer->stop();
    const bool armed = isActive() && m_linkKnobTouch && m_linkKnobTouch->getValue() != 0 && mode() == kCombined
        && bothEnabled();
    if (armed == m_linkArmed)
        return;
    m_linkArmed = armed;
    if (m_linkOffset)
        m_linkOffset->setNormalized(0.5f, true);
    if (!armed)
        return;
    m_linkBaseFirst = m_position->getNormalized();
    m_linkBaseSecond = m_secondPosition->getNormalized();
}

void ChannelPanStereoPanView::linkMoved()
{
    if (!m_linkArmed)
        return;
    // Maps the normalized offset 0..1 to a shift of -1..1. For example, 0.6 gives d = 0.2, so
    // bases 0.3 and 0.7 become 0.5 and 0.9. Adding to the bases rather than to the current
    // positions keeps repeated messages from piling up.
    const double d = (double(m_linkOffset->getNormalized()) - 0.5) * 2;
    if (m_position)
        m_position->setNormalized(float(m_linkBaseFirst + d), true);
    if (m_secondPosition)
        m_secondPosition->setNormalized(float(m_linkBaseSecond + d), true);
}

int32 ChannelPanStereoPanView::handleMessage(FMessage& message)
{
    // The sender is compared as well as the message name, so messages of other timers go on to the
    // base class.
    if (message.isMessage(kStereoTimerMessage)
        && message.getObject(kStereoTimerMessage) == static_cast<CmObject*>(m_linkTimer.get())) {
        updateLinkState();
        return 1;
    }
    return ChannelPanCommonView::handleMessage(message);
}

// Notifications.

void ChannelPanStereoPanView::update(FUnknown* changed, int32 message)
{
    ChannelPanCommonView::update(changed, message);
    if (!isActive() || message != IDependent::kChanged)
        return;
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    IValue* v = value.get();
    if (v == m_mode) {
        showMode();
        updateLinkState();
    } else if (v == m_linkKnobTouch && v->getValue() != 0) {
        // Edits are opened before the link is armed, so that its writes find them open.
        if (mode() == kCombined)
            beginLinkEdits();
        updateLinkState();
    } else if (v == m_linkKnobTouch) {
        // A field drag may be running at the same time; its edits are then left for the drag loop
        // to close.
        if (mode() == kCombined && !drag().running())
            drag().end();
        // Release closes the edits at once but leaves the link armed for kLinkReleaseMs, so a
        // short lift of the finger does not lose the bases.
        m_linkTimer->start(kLinkReleaseMs);
    } else if (v == m_linkOffset.get()) {
        linkMoved();
    } else if (v == volumeValue()) {
        invalidate(kIndexStrip);
    }
    // Runs for every changed value, since the two positions have no branch of their own above yet
    // move the needles.
    invalidate(kFrame);
}

void ChannelPanStereoPanView::notify(CmObject* sender, int32 message)
{
    ChannelPanCommonView::notify(sender, message);
    UValue* group = m_modeGroup ? m_modeGroup->getValueObject() : nullptr;
    // The group counts from 0 and the mode value from 1, so index 1 writes mode 2. The comparison
    // keeps showMode(), which sets the group from the mode, from causing a write back.
    if (sender == group && group && m_mode && m_mode->getValue() != group->getValue() + 1) {
        UValueEditGuard bracket(*m_mode);
        m_mode->setValueNotify(group->getValue() + 1, true);
    }
}

// Activation.

void ChannelPanStereoPanView::activate()
{
    ChannelPanCommonView::activate();
    if (m_meter)
        m_meter->start();
}

void ChannelPanStereoPanView::deactivate()
{
    if (m_meter)
        m_meter->stop();
    if (m_linkArmed) {
        // The flag falls before the offset is centred; otherwise linkMoved() would take the
        // centring as a turn and put both positions back to their bases.
        m_linkArmed = false;
        m_linkOffset->setNormalized(0.5f, true);
    }
    m_linkTimer->stop();
    ChannelPanCommonView::deactivate();
}

// Drawing.

bool ChannelPanStereoPanView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    if (update.intersects(kFrame) && m_mode) {
        port.setClipRect(kFrame);
        const int32 shown = mode();
        if (shown == kBalance && m_position) {
            const int32 x = fieldX(m_position->getNormalized());
            drawNeedle(port, x);
            drawHandle(port, Point(x, kDotArea.top), kGray70);
        } else if (shown == kCombined && m_position && m_secondPosition) {
            const int32 left = fieldX(m_position->getNormalized());
            const int32 right = fieldX(m_secondPosition->getNormalized());
            drawNeedle(port, left);
            drawNeedle(port, right);
            drawHandle(port, Point(left, kDotArea.top), kYellow);
            drawHandle(port, Point(right, kDotArea.top), kRed);
        }
        // Drawn after the needles and handles so that the veil covers them.
        if (bypassValue() && bypassValue()->getValue() != 0)
            drawBypassVeil(port);
    }
    if (m_meter && update.intersects(kMeterRect))
        m_meter->draw(port, 0);
    if (volumeValue() && channel() && !isMidiChannel() && update.intersects(kIndexStrip))
        drawVolumeIndex(port, m_indexBitmap.get(), kIndexStrip, volumeValue()->getNormalized());
    return true;
}

// Touches.

void ChannelPanStereoPanView::dragBalance(const UPoint& p)
{
    // The drag is relative: the position moves by the finger's travel and does not jump to the
    // touched point. Holds the call in a loop until the touch ends or the drag is closed
    // elsewhere.
    if (!enabled(m_position))
        return;
    int32 m = modifierKeys();
    // A value without a default ignores the reset key and goes on to an ordinary drag.
    if (m == kResetModifier && PanDragEdits::hasDefault(*m_position)) {
        PanDragEdits::resetInEdit(*m_position);
        return;
    }
    int32 x0 = p.x;
    double base = m_position->getNormalized();
    bool fine = m == kFineModifier;
    drag().start();
    drag().begin(m_position);
    UPoint q;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        // Tested again after the flush and before m_position is used, because a rebind in between
        // ends the drag and may have replaced the value.
        if (!tracking() || !drag().running())
            break;
        getMousePos(q);
        m = modifierKeys();
        // When the fine key is pressed or let go, the drag restarts from the current finger and
        // position. Otherwise the whole travel so far would be rescaled at the new rate and the
        // position would jump.
        if ((m == kFineModifier) != fine) {
            x0 = q.x;
            base = m_position->getNormalized();
            fine = m == kFineModifier;
        }
        // Travel across the full field width is a change of 1.0, so half the width from base 0.25
        // gives 0.75; the fine key scales this by kFineRate.
        m_position->setNormalized(float(base + double(q.x - x0) / kFieldWidth * (fine ? kFineRate : 1.0)), true);
    } while (tracking() && drag().running());
    drag().end();
}

void ChannelPanStereoPanView::dragCombined(const UPoint& p)
{
    const bool leftOn = enabled(m_position);
    const bool rightOn = enabled(m_secondPosition);
    if (!leftOn && !rightOn)
        return;
    const int32 m = modifierKeys();
    // Reset spreads the pair to its outer ends, 0.0 and 1.0, each enabled value in its own edit.
    if (m == kResetModifier) {
        const std::pair<IValue*, float> ends[] = { { m_position, 0.0f }, { m_secondPosition, 1.0f } };
        for (const auto& [value, end] : ends) {
            if (!enabled(value))
                continue;
            UValueEditGuard bracket(*value);
            value->setNormalized(end, true);
        }
        return;
    }
    // Bases and modifier are read once at the touch, so unlike in dragBalance() the fine key has
    // no effect when changed during the drag.
    const double baseLeft = m_position->getNormalized();
    const double baseRight = m_secondPosition->getNormalized();
    const double dLeft = std::hypot(p.x - fieldX(baseLeft), p.y - kDotArea.top);
    const double dRight = std::hypot(p.x - fieldX(baseRight), p.y - kDotArea.top);
    const double f = m == kFineModifier ? kFineRate : 1.0;
    // A touch close to a handle moves just the nearer one, the second on a tie; a touch away from
    // both moves the pair.
    const bool near = dLeft < kPickDistance || dRight < kPickDistance;
    drag().start();
    if (leftOn)
        drag().begin(m_position);
    if (rightOn)
        drag().begin(m_secondPosition);
    UPoint q;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        if (!tracking() || !drag().running())
            break;
        getMousePos(q);
        const double across = double(q.x - p.x);
        const double up = double(p.y - q.y);
        // Sideways travel shifts both alike, while upward travel draws them together and downward
        // spreads them. From 0.2 and 0.8, a tenth of the width to the right gives 0.3 and 0.9, and
        // the same distance up gives 0.3 and 0.7.
        const double left = baseLeft + (across + up) / kFieldWidth * f;
        const double right = baseRight + (across - up) / kFieldWidth * f;
        if (leftOn && rightOn) {
            if (!near || dLeft < dRight)
                m_position->setNormalized(float(left), true);
            if (!near || dRight <= dLeft)
                m_secondPosition->setNormalized(float(right), true);
        } else {
            (leftOn ? m_position : m_secondPosition)
                ->setNormalized(float((leftOn ? baseLeft : baseRight) + across / kFieldWidth * f), true);
        }
    } while (tracking() && drag().running());
    drag().end();
}

bool ChannelPanStereoPanView::onMouseDown(UPoint& p)
{
    // Without a mode value the field is inactive and the touch goes to the common view. Inside the
    // field the touch is consumed even if no drag starts.
    if (!m_mode || !kTouchArea.pointInside(p))
        return ChannelCommonView::onMouseDown(p);
    if (mode() == kBalance && m_position)
        dragBalance(p);
    else if (mode() == kCombined && m_position && m_secondPosition)
        dragCombined(p);
    return true;
}
