/*
 * Slides a level drawer in and out and draws the selected channel's meter, pointer and texts in
 * it. A touch flips m_open and starts a slide; the timer's messages then advance m_slideProgress
 * by the clock, and offset turns that into the shift applied to everything drawn. Changes are
 * gathered in m_dirtyRect and redrawn from onIdle, which is enabled from the opening touch until
 * the drawer has closed. The channel's values are bare pointers, so their registration with the
 * update handler has to be kept in step with them.
 */
#include "extension/panel/shared/OutputLevelSlider.h"

#include "extension/panel/shared/ILevelSliderOwner.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace {

constexpr const char8* kSliderTimerMessage = "Timer";
// Touch areas, the drawer's body and the texts, in unshifted view coordinates.
const Rect kSliderHandleArea(91, 0, 133, 42);
const Rect kSliderTopStrip(0, 0, 133, 42);
// The left edge plus kSlideDistance, 31 + 102, is 133, the view's width: closed, the body lies
// wholly beyond the right edge.
const Rect kSliderBody(31, 0, 133, 412);
// This repeats kPointerX, kPointerTop and kPointerTrack (101 + 226 = 327) as the area to redraw
// when the volume changes, so it must move along with them.
const Rect kSliderPointerTrack(119, 101, 124, 327);
const Rect kSliderVolumeText(50, 363, 112, 384);
const Rect kSliderPeakText(92, 347, 118, 362);
const Point kSliderIconPlace(4, 8);
constexpr int32 kSliderVolumeFont = 18;
constexpr int32 kSliderPeakFont = 12;

Rect slidRect(const Rect& rect, int32 dx)
{
    return Rect(rect.left + dx, rect.top, rect.right + dx, rect.bottom);
}

bool slideRectsMeet(const Rect& a, const Rect& b)
{
    return a.overlapsH(b) && a.overlapsV(b);
}

void drawSliderText(UDrawPort& port, IValue* value, const Rect& rect, int32 size)
{
    UFont font(kSansFont, size, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kWhite));
    port.setFont(font);
    drawPanelText(port, valueText(value).c_str(), rect, 0);
}

} // namespace

OutputLevelSlider::OutputLevelSlider(FUnknown* hostContext, ILevelSliderOwner* owner, IIdleClock& clock)
    : UView(URect(kLeft, 0, kLeft + kWidth, kHeight), nullptr)
    , m_updates(hostContext ? queryHostService<IUpdateHandler>(hostContext) : nullptr)
    , m_owner(owner)
    , m_clock(clock)
    , m_slideTimer(adoptRef(new UTimer(this, 0, kTimerInterval)))
    , m_backBitmap(getPanelBitmap(*this, "ch_back_slide_level_on"))
    , m_openIcon(getPanelBitmap(*this, "ch_icon_slide_level_open"))
    , m_closeIcon(getPanelBitmap(*this, "ch_icon_slide_level_close"))
    , m_pointerBitmap(getPanelBitmap(*this, "triangle_index"))
{
    // The timer rests until beginSlide starts it.
    m_slideTimer->stop();
    m_meter = adoptRef(new LevelMeter(hostContext, this));
}

OutputLevelSlider::~OutputLevelSlider()
{
    // Timer, meter and update handler are all cut off here, so that none of them calls into the
    // slider once it is gone.
    m_slideTimer->stop();
    m_meter->stop();
    dropValues();
}

// The shift eases out in both directions. Halfway through an opening slide rest is 0.5 and the
// shift 102 * 0.25 = 25.5, rounded to 26; halfway through a closing one it is 102 * 0.75 = 76.5,
// rounded to 77. Both curves start where the resting drawer stood, so there is no jump.
int32 OutputLevelSlider::offset() const
{
    if (!m_sliding)
        return m_open ? 0 : kSlideDistance;
    const double rest = 1 - m_slideProgress;
    const double distance = m_open ? kSlideDistance * rest * rest : kSlideDistance * (1 - rest * rest);
    return int32(distance + 0.5);
}

// Registrations are removed while the pointers are still known; clearing the pointers first would
// leave the slider registered with values it has forgotten.
void OutputLevelSlider::dropValues()
{
    if (m_updates) {
        if (m_mainValue)
            m_updates->removeDependent(m_mainValue, this);
        if (m_secondValue)
            m_updates->removeDependent(m_secondValue, this);
    }
    m_mainValue = nullptr;
    m_secondValue = nullptr;
}

void OutputLevelSlider::markAll()
{
    invalidateRect(URect());
}

void OutputLevelSlider::setValues(IValue* main, IValue* second)
{
    // The same pair again needs no new registration and no redraw.
    if (main == m_mainValue && second == m_secondValue)
        return;
    dropValues();
    m_mainValue = main;
    m_secondValue = second;
    if (m_updates) {
        if (m_mainValue)
            m_updates->addDependent(m_mainValue, this);
        if (m_secondValue)
            m_updates->addDependent(m_secondValue, this);
    }
    if (m_open || m_sliding)
        markAll();
}

void OutputLevelSlider::setChannel(IValue* main, IValue* second, TrackMixer::IMeterSource* source, int32 mode)
{
    m_mode = mode;
    setValues(main, second);
    // The meter is set even when the values were unchanged, since the source or the mode may
    // differ on their own.
    if (source)
        m_meter->setChannel(source, mode == kMidiMode);
    else
        m_meter->clearChannels(mode == kMidiMode);
}

void OutputLevelSlider::setChannelSummary(IValue* main, IValue* second, IValue* firstSource, IValue* secondSource,
    int32 mode)
{
    m_mode = mode;
    setValues(main, second);
    // One of the two sources is enough to feed the meter; the other may be null.
    if (firstSource || secondSource)
        m_meter->setChannels(firstSource, secondSource, mode == kMidiMode);
    else
        m_meter->clearChannels(mode == kMidiMode);
}

void OutputLevelSlider::clear()
{
    m_meter->clear();
    if (!m_mainValue && !m_secondValue)
        return;
    dropValues();
    if (m_open || m_sliding)
        markAll();
}

void OutputLevelSlider::invalidateRect(const URect& rect)
{
    // Areas add up to one enclosing rectangle until onIdle takes it, so many changes cost one
    // redraw.
    m_dirtyRect.join(rect.isEmpty() ? URect(0, 0, getWidth(), getHeight()) : rect);
}

void OutputLevelSlider::beginSlide()
{
    m_sliding = true;
    m_slideProgress = 0;
    m_slideTicks = m_clock.ticks();
    m_slideTimer->start(0);
}

// Redraws at once instead of marking the area, because onIdle, which would pick the mark up, has
// just been switched off.
void OutputLevelSlider::endClosed()
{
    m_meter->stop();
    setIdleEnabled(false);
    redraw();
}

bool OutputLevelSlider::onMouseDown(UPoint& p)
{
    // Touches are swallowed during a slide, so a slide cannot be reversed halfway.
    if (m_sliding)
        return true;
    if (m_open) {
        if (kSliderTopStrip.pointInside(p)) {
            m_open = false;
            if (m_owner)
                m_owner->levelSliderClosing();
            beginSlide();
            // If the timer did not start, no message would ever end the slide, so the drawer jumps
            // straight to its closed state. Opening does the same below.
            if (!m_slideTimer->isRunning()) {
                m_sliding = false;
                endClosed();
            }
            return true;
        }
        return kSliderBody.pointInside(p);
    }
    if (!kSliderHandleArea.pointInside(p))
        return false;
    m_open = true;
    // Started before the slide, so the meter is already live while the drawer comes into view.
    m_meter->start();
    setIdleEnabled(true);
    beginSlide();
    if (!m_slideTimer->isRunning()) {
        if (m_owner)
            m_owner->levelSliderOpened();
        m_sliding = false;
        markAll();
    }
    return true;
}

void OutputLevelSlider::slideStep()
{
    const int32 now = m_clock.ticks();
    // Progress is measured by time, not by counting steps, so late timer messages do not lengthen
    // the slide: a step after 20 ms adds 20 / 200 = 0.1, one after 50 ms adds 0.25.
    const double x = double(now - m_slideTicks) / kSlideMs + m_slideProgress;
    if (x >= 1) {
        m_sliding = false;
        m_slideTimer->stop();
        if (m_open) {
            if (m_owner)
                m_owner->levelSliderOpened();
            markAll();
        } else {
            endClosed();
        }
        return;
    }
    // When the clock has stepped back so far that x is negative, the drawer stays put and the next
    // step counts from the new reading.
    if (x >= 0) {
        m_slideProgress = x;
        markAll();
    }
    m_slideTicks = now;
}

int32 OutputLevelSlider::handleMessage(FMessage& message)
{
    // A timer message that arrives after the slide has ended is not taken for a step.
    if (message.isMessage(kSliderTimerMessage) && m_sliding)
        slideStep();
    return CmObject::handleMessage(message);
}

void OutputLevelSlider::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
    const bool isMain = value && value.get() == m_mainValue;
    const bool isSecond = value && value.get() == m_secondValue;
    if (isMain || isSecond) {
        if (message == IDependent::kChanged) {
            // During a slide every step marks the whole view anyway, and a closed drawer shows
            // neither text nor pointer.
            if (m_open && !m_sliding) {
                if (isMain) {
                    invalidateRect(kSliderPointerTrack);
                    invalidateRect(kSliderVolumeText);
                }
                if (isSecond)
                    invalidateRect(kSliderPeakText);
            }
        } else if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
            // A value about to go can still be unregistered; for one already destroyed only the
            // pointer is dropped.
            if (message == IDependent::kAboutToBeDestroyed && m_updates)
                m_updates->removeDependent(value.get(), this);
            if (isMain)
                m_mainValue = nullptr;
            if (isSecond)
                m_secondValue = nullptr;
            if (isMain && message == IDependent::kDestroyed)
                m_meter->clear();
            else if (isMain)
                m_meter->clearChannels(false);
        }
    }
    UView::update(changed, message);
}

bool OutputLevelSlider::draw(const URect& update)
{
    UView::draw(update);
    UDrawPort port(this);
    const int32 dx = offset();
    if (m_backBitmap)
        port.drawBitmapAt(m_backBitmap.get(), Point(dx, 0), 0);
    if (UBitmap* icon = m_open ? m_closeIcon.get() : m_openIcon.get())
        port.drawBitmapAt(icon, Point(dx + kSliderIconPlace.x, kSliderIconPlace.y), 0);
    // At rest and closed, only the background and the icon are drawn.
    if (!m_open && !m_sliding)
        return true;
    if (m_mainValue) {
        if (m_mode != kMidiMode && m_pointerBitmap) {
            const double travel = kPointerTrack - m_pointerBitmap->getHeight();
            // A full value puts the pointer at the top. With a bitmap 26 high, travel is 200, and
            // a normalised value of 0.75 gives 101 + 200 * 0.25 = 151.
            const auto y = int32(kPointerTop + travel * (1 - m_mainValue->getNormalized()) + 0.5);
            port.drawBitmapAt(m_pointerBitmap.get(), Point(dx + kPointerX, y), 0);
        }
        const Rect volume = slidRect(kSliderVolumeText, dx);
        if (slideRectsMeet(volume, update))
            drawSliderText(port, m_mainValue, volume, kSliderVolumeFont);
    }
    if (m_secondValue) {
        const Rect peak = slidRect(kSliderPeakText, dx);
        if (slideRectsMeet(peak, update))
            drawSliderText(port, m_secondValue, peak, kSliderPeakFont);
    }
    m_meter->draw(port, dx);
    return true;
}

void OutputLevelSlider::onIdle(const uint32*)
{
    if (m_dirtyRect.isEmpty())
        return;
    const URect dirty = m_dirtyRect;
    // Emptied before the redraw, so that an area marked while drawing is kept for the next idle
    // call.
    m_dirtyRect = URect();
    redraw(dirty);
}
