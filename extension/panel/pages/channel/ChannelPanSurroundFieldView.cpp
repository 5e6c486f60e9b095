/*
 * Shows two panner positions as a dot in a square field and turns touches on that field into value
 * edits. createContent builds the controls, the meter and the knob pane, and bindChannelValues
 * then attaches the panner's values at the entries that m_row names. A touch runs through
 * onMouseDown into dragDot, which loops until the touch ends and passes short touches to endTap.
 * That loop, draw and dropPanner share m_x and m_y, so a value that is dropped during a drag also
 * stops the drag. The tap fields outlive one touch, and onIdle lets them expire.
 */
#include "extension/panel/pages/channel/ChannelPanSurroundFieldView.h"

#include "extension/model/KIV_Pan.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/PanFieldDrawing.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cmath>

using namespace Quillmark;
using namespace PanFieldDrawing;

namespace {

constexpr const char8* kSurroundBackground = "ch_Pan_back_Sur";
constexpr const char8* kSurroundSendsBackground = "ch_Pan_sends_back_Sur";

} // namespace

// The row is kept by reference and its span does not own the knobs, so both must outlive the page.
ChannelPanSurroundFieldView::ChannelPanSurroundFieldView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner,
    const Row& row)
    : ChannelPanCommonView(viewManager, hostContext, model, displayManager, owner,
        isSendsPanner ? kSurroundSendsBackground : kSurroundBackground, isSendsPanner)
    , m_row(row)
{
}

void ChannelPanSurroundFieldView::createContent()
{
    m_indexBitmap = getPanelBitmap(*this, "triangle_index");
    createPannerControls();
    // The meter exists only when the host offers a meter scale. Without one m_meter stays null,
    // which is why it is tested wherever it is used.
    if (queryHostService<TrackMixer::IMeterScale>(hostContext()))
        m_meter = adoptRef(new LevelMeter(hostContext(), this, URect(kMeterRect), LevelMeter::kVertical));
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = adopt(*this, new LabelPane(directory.get(), model(), displayManager(), 0));
    for (uint8 slot = 0; slot < m_row.knobs.size(); ++slot) {
        pane->slotData(slot).ledColor = m_row.knobs[slot].flag;
        pane->setFirstText(slot, utf8String(m_row.knobs[slot].text));
    }
    setLabelPane(pane);
    ChannelCommonView::createContent();
}

void ChannelPanSurroundFieldView::bindChannelValues()
{
    // Ends a running drag before the values are exchanged, so its edits are closed on the values
    // they were opened on. dragDot then finds the drag no longer running and leaves its loop.
    drag().end();
    KIV_Pan* panner = pagePanner();
    bindPannerControls(entry(panner, m_row.bypassEntry), entry(panner, m_row.presetEntry));
    holdValue(m_x, entry(panner, m_row.xEntry), true);
    holdValue(m_y, entry(panner, m_row.yEntry), true);
    if (m_meter)
        feedMeter(*m_meter);
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < m_row.knobs.size(); ++slot)
            pane->setValue(slot, entry(panner, m_row.knobs[slot].entry), m_row.knobs[slot].style);
    }
    updateOutputBus();
    bindSendDestination();
    ChannelCommonView::bindChannelValues();
}

void ChannelPanSurroundFieldView::dropPanner()
{
    // dragDot tests both pointers before it uses them, so clearing them here stops a drag that is
    // still in its loop.
    m_x = m_y = nullptr;
    if (m_meter)
        m_meter->clear();
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < m_row.knobs.size(); ++slot)
            pane->clearValue(slot);
    }
}

// While the page is active, a change of any value redraws the frame, because it may have moved the
// dot or switched the bypass veil. The volume also needs the index strip redrawn.
void ChannelPanSurroundFieldView::update(FUnknown* changed, int32 message)
{
    ChannelPanCommonView::update(changed, message);
    if (!isActive() || message != IDependent::kChanged)
        return;
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    if (value.get() == volumeValue())
        invalidate(kIndexStrip);
    invalidate(kFrame);
}

// The idle calls are switched on last and switched off first in deactivate. They are needed for a
// lone first tap to expire.
void ChannelPanSurroundFieldView::activate()
{
    ChannelPanCommonView::activate();
    if (m_meter)
        m_meter->start();
    setIdleEnabled(true);
}

void ChannelPanSurroundFieldView::deactivate()
{
    setIdleEnabled(false);
    if (m_meter)
        m_meter->stop();
    ChannelPanCommonView::deactivate();
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < m_row.knobs.size(); ++slot)
            pane->setValue(slot, nullptr, 0);
    }
}

void ChannelPanSurroundFieldView::onIdle(const uint32* tick)
{
    // The unsigned difference stays right when the tick counter wraps: a tap at 4294967290 seen at
    // tick 10 is 16 old. With a tap at 1000, tick 1500 still keeps it and 1501 drops it.
    if (m_tapPending && tick && *tick - m_tapTime > kTapPairMs)
        m_tapPending = false;
}

bool ChannelPanSurroundFieldView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    if (update.intersects(kFrame)) {
        port.setClipRect(kFrame);
        if (m_x && m_y) {
            // Adding 0.5 before the cast rounds to the nearest pixel. Position 0 lies on the left
            // or top edge of kDotArea and 1 a full kFieldWidth further; endTap uses the inverse of
            // this mapping.
            const Point at(kDotArea.left + int32(m_x->getNormalized() * kFieldWidth + 0.5),
                kDotArea.top + int32(m_y->getNormalized() * kFieldWidth + 0.5));
            drawHandle(port, at, kGray70);
        }
        if (bypassValue() && bypassValue()->getValue() != 0)
            drawBypassVeil(port);
    }
    if (m_meter && update.intersects(kMeterRect))
        m_meter->draw(port, 0);
    if (volumeValue() && channel() && !isMidiChannel() && update.intersects(kIndexStrip))
        drawVolumeIndex(port, m_indexBitmap.get(), kIndexStrip, volumeValue()->getNormalized());
    return true;
}

// Moves the dot by the finger's distance from an anchor, so it does not jump to the finger when
// touched. Both values must be bound on entry. The call returns only when the touch or the drag is
// over.
void ChannelPanSurroundFieldView::dragDot(const UPoint& p)
{
    IIdleClock& clock = viewManager() ? viewManager()->clock() : IIdleClock::system();
    Point anchor(p.x, p.y);
    double x0 = m_x->getNormalized();
    double y0 = m_y->getNormalized();
    int32 m = modifierKeys();
    drag().start();
    drag().begin(m_x);
    drag().begin(m_y);
    const uint32 start = uint32(clock.ticks());
    UPoint q;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        // Tested again after the display flush and before the pointers are used, since the loop
        // must not touch a value that was dropped meanwhile.
        if (!tracking() || !drag().running() || !m_x || !m_y)
            break;
        getMousePos(q);
        const int32 now = modifierKeys();
        // A changed modifier starts a new anchor at the finger and the current values. Otherwise
        // the distance already covered would be rescaled and the dot would jump, say from 0.5 +
        // 0.2 to 0.5 + 0.2 * kFineRate.
        if (now != m) {
            m = now;
            anchor = Point(q.x, q.y);
            x0 = m_x->getNormalized();
            y0 = m_y->getNormalized();
        }
        const double dx = double(q.x - anchor.x) / kFieldWidth;
        const double dy = double(q.y - anchor.y) / kFieldWidth;
        // Modifiers pick the axis: kSecondAxisModifier holds x and moves y alone, kResetModifier
        // holds y and moves x alone. kFineModifier moves both at the reduced rate.
        if (m != kSecondAxisModifier)
            m_x->setNormalized(float(x0 + dx * (m == kFineModifier ? kFineRate : 1.0)), true);
        if (m != kResetModifier)
            m_y->setNormalized(float(y0 + dy * (m == kFineModifier ? kFineRate : 1.0)), true);
    } while (tracking() && drag().running() && m_x && m_y);
    // Must come before the drag ends, because endTap writes its values inside the edits opened
    // above and does nothing once the drag has stopped.
    if (uint32(clock.ticks()) - start <= kTapMs)
        endTap(start, anchor);
    drag().end();
}

void ChannelPanSurroundFieldView::endTap(uint32 start, const UPoint& at)
{
    if (!m_tapPending) {
        m_tapPending = true;
        m_tapTime = start;
        m_tapPoint = Point(at.x, at.y);
        return;
    }
    // The second tap uses up the pair even when it lies too far away, so the tap after it counts
    // as a first one again. Taps at (100, 100) and (115, 120) are exactly 25 apart and still pair.
    m_tapPending = false;
    const double apart = std::hypot(double(m_tapPoint.x - at.x), double(m_tapPoint.y - at.y));
    if (!drag().running() || !m_x || !m_y || apart > kTapDistance)
        return;
    m_x->setNormalized(float(double(m_tapPoint.x - kDotArea.left) / kFieldWidth), true);
    m_y->setNormalized(float(double(m_tapPoint.y - kDotArea.top) / kFieldWidth), true);
}

bool ChannelPanSurroundFieldView::onMouseDown(UPoint& p)
{
    if (!m_x || !m_y || !kTouchArea.pointInside(p))
        return ChannelCommonView::onMouseDown(p);
    // Both values need a default, or neither is reset and the touch becomes an ordinary drag.
    if (modifierKeys() == kResetModifier && PanDragEdits::hasDefault(*m_x) && PanDragEdits::hasDefault(*m_y)) {
        PanDragEdits::resetInEdit(*m_x);
        PanDragEdits::resetInEdit(*m_y);
        return true;
    }
    dragDot(p);
    return true;
}
