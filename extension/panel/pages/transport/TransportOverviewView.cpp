/*
 * Ties a touch panel page to the host's active project, so that three knobs and the host's left
 * and right window times follow each other. createContent() builds the knob values and controls,
 * and activate() then takes the project and starts listening for changes. Most change messages
 * only set m_stale; onIdle() later calls refresh(), which swaps the zoom object if needed and
 * rebuilds the rows. A knob turn goes through update() to applyKnob(), and a host time change goes
 * through update() to rangeKnobs(). Two guard flags stop these two paths from triggering each
 * other without end.
 */
#include "extension/panel/pages/transport/TransportOverviewView.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/shared/TrackVisibilityLink.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostProjectZoom.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;

const URect TransportOverviewView::kOverviewArea { 32, 88, 768, 388 };
// Same rows as the overview area, but 32 pixels wider on either side, up to x 0 and 800.
const URect TransportOverviewView::kTouchBand { 0, 88, 800, 388 };

namespace {

constexpr float kKnobMaximum = 1000;
// Below it, refresh leaves a knob's range alone.
const double kRefreshThreshold = std::pow(10.0, -4.8);
// The label pane's slot styles of the three knobs and the slots' flag.
constexpr std::array<uint32, TransportOverviewView::kKnobCount> kKnobStyles { 72, 24, 8 };
constexpr uint8 kKnobSlotFlag = 10;
constexpr std::array<const char8*, TransportOverviewView::kKnobCount> kKnobTexts { "Move", "Left", "Right" };

// The rectangle is in panel coordinates; createModeButtons() shifts it into the group.
struct ModeButton {
    Rect rect;
    const char8* bitmap;
};
constexpr Rect kOverviewModeGroup { 50, 50, 279, 82 };
constexpr std::array<ModeButton, 4> kOverviewModeButtons { {
    { { 50, 50, 107, 82 }, "trans_btn_move" },
    { { 108, 50, 164, 82 }, "trans_btn_move_zoom" },
    { { 165, 50, 221, 82 }, "trans_btn_left" },
    { { 222, 50, 279, 82 }, "trans_btn_right" },
} };

// A value without the time interface reads as 0, which a caller cannot tell from a real time of
// zero.
double timeOfValue(IValue* value)
{
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(value));
    return time ? time->getTime() : 0;
}

double projectLengthOf(FUnknown* project)
{
    OPtr<IHostProjectLength> length = adoptRef(queryInterfaceOf<IHostProjectLength>(project));
    return length ? length->getLength() : 0;
}

// The pointer is passed on as the host gives it, with no reference adopted here. Null means that
// the project has no zoom interface or currently no zoom object.
FUnknown* zoomObjectOf(FUnknown* project)
{
    OPtr<IHostProjectZoom> zoom = adoptRef(queryInterfaceOf<IHostProjectZoom>(project));
    return zoom ? zoom->getZoomObject() : nullptr;
}

bool isOn(IValue* value)
{
    return value && value->getValue() != 0;
}

} // namespace

TransportOverviewView::TransportOverviewView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "trans_back_overview")
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_projectAccess(queryHostService<IHostProjectRegistry>(hostContext))
{
}

TransportOverviewView::~TransportOverviewView()
{
    // Covers destruction without a prior deactivate(). m_listening is set only after a successful
    // null check of m_projectAccess, so the pointer needs no second check here.
    if (m_listening)
        m_projectAccess->removeProjectNotification(this);
    TrackVisibilityLink::drop(m_visibility, this, true);
}

tresult TransportOverviewView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

IValue* TransportOverviewView::knobValue(Knob knob) const
{
    return m_knobValues[knob].get();
}

void TransportOverviewView::createContent()
{
    for (OPtr<UFloatDefValue>& value : m_knobValues) {
        value = adoptRef(new UFloatDefValue(0, kKnobMaximum));
        value->setImmediate(true);
        observe(static_cast<IValue*>(value.get()));
    }
    createModeButtons();
    createLabelPane();
    // Must follow createLabelPane(), which sets the pane that labelPane() returns. A slot may have
    // no touch value; knobTouched() counts such a slot as not touched.
    for (uint8 slot = 0; slot < kKnobCount; ++slot) {
        m_knobTouches[slot] = labelPane()->slotValue(slot);
        if (m_knobTouches[slot])
            observe(m_knobTouches[slot]);
    }
    OPtr<IHostTransport> transport = queryHostService<IHostTransport>(hostContext());
    // Without a transport m_start stays null and reads as off, so touching a knob then never
    // suspends auto-scroll.
    m_start = adoptRef(transport ? queryInterfaceOf<IValue>(transport->getValue("start")) : nullptr);
    if (m_start)
        observe(m_start.get());
}

void TransportOverviewView::createModeButtons()
{
    m_modeValue = adoptRef(new UIntValue(kMove, kLeftEdge));
    auto* group = new URadioGroup(URect(kOverviewModeGroup), nullptr, m_modeValue.get(), 0, -1);
    for (const ModeButton& button : kOverviewModeButtons) {
        // Subviews are placed relative to their group: the second button's 108, 50, 164, 82
        // becomes 58, 0, 114, 32.
        const Rect inGroup(button.rect.left - kOverviewModeGroup.left, button.rect.top - kOverviewModeGroup.top,
            button.rect.right - kOverviewModeGroup.left, button.rect.bottom - kOverviewModeGroup.top);
        OPtr<UBitmapCheckBox> radio
            = UBitmapCheckBox::makeRadio(URect(inGroup), nullptr, nullptr, getPanelBitmap(*this, button.bitmap));
        radio->setWantsFocus(false);
        // The local pointer gives up its reference at the end of each pass; this extra one stays
        // behind for the group.
        radio->addRef();
        group->addSubview(radio.get());
    }
    addSubview(group);
    // From here on a change of the mode value arrives in notify().
    m_modeValue->setTarget(this, 0, false);
}

void TransportOverviewView::createLabelPane()
{
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 0));
    for (uint8 slot = 0; slot < kKnobCount; ++slot) {
        pane->slotData(slot).ledColor = kKnobSlotFlag;
        pane->setFirstText(slot, utf8String(kKnobTexts[slot]));
    }
    addSubview(pane.get());
    // As with the radio buttons, the added reference outlives the local pointer and belongs to the
    // view tree.
    pane->addRef();
    setLabelPane(pane.get());
}

void TransportOverviewView::activate()
{
    TouchPanelView::activate();
    // Without a registry there is no project, and the page stays empty until a later activation
    // finds one.
    setProject(m_projectAccess ? m_projectAccess->getActiveProject() : nullptr);
    m_stale = false;
    if (m_project) {
        refreshTrackVisibility();
        refresh();
    }
    // The flag keeps repeated activations from registering the view twice.
    if (m_projectAccess && !m_listening) {
        m_projectAccess->addProjectNotification(this);
        m_listening = true;
    }
    setIdleEnabled(true);
}

void TransportOverviewView::deactivate()
{
    // Idle calls stop first, so that onIdle() cannot refresh a page that is being taken down.
    setIdleEnabled(false);
    if (m_project) {
        // Has to happen before the refresh() below, because dropZoom() clears both
        // m_autoScrollSuspended and m_suspendedHere. A suspension set elsewhere is left alone.
        if (m_suspendedHere && m_autoScrollSuspended)
            m_autoScrollSuspended->setValueNotify(0, true);
        m_suspendedHere = false;
        setProject(nullptr);
        m_stale = false;
        refresh();
    }
    TrackVisibilityLink::drop(m_visibility, this, true);
    if (m_listening) {
        m_projectAccess->removeProjectNotification(this);
        m_listening = false;
    }
    TouchPanelView::deactivate();
}

// Only moves the observation from the old project to the new one. The zoom object and rows still
// belong to the old project until the caller runs refresh().
void TransportOverviewView::setProject(FUnknown* project)
{
    if (m_project)
        unobserve(m_project);
    m_project = project;
    if (m_project)
        observe(m_project);
}

void TransportOverviewView::refreshTrackVisibility()
{
    TrackVisibilityLink::follow(m_visibility, this, m_directory.get(), m_project);
}

void TransportOverviewView::onIdle(const uint32*)
{
    if (!m_project)
        return;
    // Polls for two things: with a zoom object held, a changed project length; without one,
    // whether the project has gained one.
    if (m_zoom ? projectLengthOf(m_project) != m_projectLength : zoomObjectOf(m_project) != nullptr)
        m_stale = true;
    // While no visibility object is held, each idle call tries again to follow one, and success
    // marks the rows for rebuilding.
    if (!m_visibility && TrackVisibilityLink::follow(m_visibility, this, m_directory.get(), m_project))
        m_stale = true;
    if (m_stale)
        refresh();
}

void TransportOverviewView::refresh()
{
    if (m_project) {
        // The length is stored before takeZoom() runs, because rangeKnobs() computes the knob
        // spans from it.
        m_projectLength = projectLengthOf(m_project);
        m_latestEnd = 0;
        FUnknown* zoom = zoomObjectOf(m_project);
        if (zoom != m_zoom) {
            // The old object goes first: takeZoom() asserts that none is held, and the old
            // observers must be removed while the pointers are still known.
            dropZoom();
            if (zoom)
                takeZoom(zoom);
        }
        if (m_zoom)
            rebuildRows();
        else
            m_rows.clear();
    } else {
        dropZoom();
        m_projectLength = 0;
        m_latestEnd = 0;
        m_rows.clear();
    }
    // Every change that reaches the lanes marks them again: the project's own change message
    // (event edits), its length, its zoom object and the visibility object.
    m_stale = false;
    invalidatePanel();
}

void TransportOverviewView::takeZoom(FUnknown* zoom)
{
    QM_ASSERT(zoom && !m_zoom, "a zoom object is taken in place of none");
    // Set before the zoomValue() calls, which query m_zoom.
    m_zoom = zoom;
    observe(m_zoom);
    m_left = zoomValue("leftTime");
    m_right = zoomValue("rightTime");
    if (m_left)
        observe(m_left.get());
    if (m_right)
        observe(m_right.get());
    m_autoScrollButton = zoomValue("autoScrollButton");
    m_autoScrollSuspended = zoomValue("autoScrollSuspended");
    // With clear false, a knob without enough travel keeps its slot as it is instead of having it
    // cleared.
    if (hasWindow())
        rangeKnobs(kRefreshThreshold, false);
}

void TransportOverviewView::dropZoom()
{
    if (m_zoom) {
        // Observation ends before the fields are reset below, since afterwards the observed
        // objects can no longer be named. With no zoom object held, the function just resets
        // fields.
        unobserve(m_zoom);
        if (m_left)
            unobserve(m_left.get());
        if (m_right)
            unobserve(m_right.get());
        clearKnobSlots();
    }
    m_suspendedHere = false;
    m_zoom = nullptr;
    m_left = nullptr;
    m_right = nullptr;
    m_autoScrollButton = nullptr;
    m_autoScrollSuspended = nullptr;
}

// Yields null if the zoom object has no named values or the named one is not an IValue, so callers
// check each result.
OPtr<IValue> TransportOverviewView::zoomValue(const char8* name) const
{
    OPtr<IHostZoomValues> values = adoptRef(queryInterfaceOf<IHostZoomValues>(m_zoom));
    return adoptRef(values ? queryInterfaceOf<IValue>(values->getZoomValue(name)) : nullptr);
}

void TransportOverviewView::clearKnobSlots()
{
    if (LabelPane* pane = labelPane())
        for (uint8 slot = 0; slot < kKnobCount; ++slot)
            pane->clearValue(slot);
}

// Sets each knob's range to the distance its edge can travel and its position to the current place
// in it. With length 100 and window 20 to 60, the move knob spans 100 - 40 = 60 and stands at 20 /
// 60, about 0.33. The left knob runs from 0 to the right edge less kMinimumWidth; the right knob
// starts at kMinimumWidth past the left edge and ends at the project's end.
void TransportOverviewView::rangeKnobs(double threshold, bool clear)
{
    LabelPane* pane = labelPane();
    if (!pane || !hasWindow())
        return;
    const Window now = window();
    const double width = now.right - now.left;
    const double length = m_projectLength;
    const std::array<double, kKnobCount> spans { length - width, now.right - kMinimumWidth,
        length - now.left - kMinimumWidth };
    const std::array<double, kKnobCount> positions { now.left, now.left, width - kMinimumWidth };
    for (uint8 slot = 0; slot < kKnobCount; ++slot) {
        UFloatDefValue& value = *m_knobValues[slot];
        // Callers pass a threshold of zero or more, so this test also keeps the division below
        // from dividing by zero or a negative span.
        if (spans[slot] > threshold) {
            value.setFloatMax(float(spans[slot]));
            value.setNormalized(float(positions[slot] / spans[slot]), true);
            pane->setValue(slot, &value, kKnobStyles[slot]);
        } else if (clear) {
            pane->clearValue(slot);
        }
    }
}

// Reverses the formulas of rangeKnobs(), so a change to one needs the same change in the other.
// For length 100 and window 20 to 60, a move position of 0.5 gives left 0.5 * 60 = 30 and right
// 70. The left and right knobs write one edge and leave the other.
void TransportOverviewView::applyKnob(Knob knob)
{
    LabelPane* pane = labelPane();
    if (!pane || !pane->slotState(knob))
        return;
    const Window now = window();
    const double width = now.right - now.left;
    const double n = m_knobValues[knob]->getNormalized();
    if (knob == kMoveKnob) {
        const double left = n * (m_projectLength - width);
        setWindow(left, left + width);
    } else if (knob == kLeftKnob) {
        setLeft(n * (now.right - kMinimumWidth), kNotify);
    } else {
        setRight(n * (m_projectLength - now.left - kMinimumWidth) + now.left + kMinimumWidth, kNotify);
    }
}

void TransportOverviewView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (message != IDependent::kChanged || sender != m_modeValue.get())
        return;
    m_mode = std::clamp(m_modeValue->getValue(), int32(kMove), int32(kRightEdge));
    invalidatePanel();
}

void TransportOverviewView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    const bool isTime = value && (value == m_left || value == m_right);
    // A dying time value is let go at once, so dropZoom() will not try to unobserve it later. The
    // knobs lose their slots because their ranges need both edges.
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        if (!isTime)
            return;
        (value == m_left ? m_left : m_right) = nullptr;
        clearKnobSlots();
        m_stale = true;
        return;
    }
    if (message != IDependent::kChanged)
        return;
    if (isTime) {
        // Ranging the knobs can make them write times back to the host; the guard ignores the time
        // changes that this causes.
        if (m_hostValueGuard || !hasWindow())
            return;
        m_hostValueGuard = true;
        // Threshold 0 with clear true removes a knob that has no travel left: a window as wide as
        // the project gives the move knob a span of 0.
        rangeKnobs(0, true);
        m_hostValueGuard = false;
        m_stale = true;
        return;
    }
    if (value) {
        const bool touch = std::find(m_knobTouches.begin(), m_knobTouches.end(), value.get()) != m_knobTouches.end();
        if (value == m_start || touch) {
            updateAutoScrollSuspension();
            return;
        }
        for (uint8 knob = 0; knob < kKnobCount; ++knob) {
            if (value.get() != knobValue(Knob(knob)))
                continue;
            // applyKnob() changes host times, which range the knobs again through the branch
            // above; the guard ends that round trip here.
            if (!m_knobGuard && hasWindow()) {
                m_knobGuard = true;
                applyKnob(Knob(knob));
                m_knobGuard = false;
            }
            return;
        }
    }
    // The update handler names a changed object by its identity.
    FUnknown* identity = identityOf(changed);
    // A project change can alter the rows and needs a rebuild, while a zoom object change needs
    // only a repaint.
    if (m_project && identity == identityOf(m_project))
        m_stale = true;
    else if (m_zoom && identity == identityOf(m_zoom))
        invalidatePanel();
}

bool TransportOverviewView::knobTouched() const
{
    return std::any_of(m_knobTouches.begin(), m_knobTouches.end(), [](IValue* touch) { return isOn(touch); });
}

// Suspends auto-scroll while the panel is touched, or while m_start is on and a knob is touched
// with auto-scroll enabled. Testing suspended as well holds an existing suspension until the knob
// is released, even if the button value goes off meanwhile.
void TransportOverviewView::updateAutoScrollSuspension()
{
    if (!m_autoScrollSuspended)
        return;
    const bool suspended = isOn(m_autoScrollSuspended.get());
    const bool wanted = m_touching
        || (isOn(m_start.get()) && (isOn(m_autoScrollButton.get()) || suspended) && knobTouched());
    if (wanted == suspended)
        return;
    if (wanted) {
        m_suspendedHere = true;
        m_autoScrollSuspended->setValueNotify(1, true);
    } else if (m_suspendedHere) {
        // Reached only for a suspension this view started. If the flag was already on when one was
        // wanted, the early return above left m_suspendedHere false, and the flag is not cleared
        // here.
        m_autoScrollSuspended->setValueNotify(0, true);
        m_suspendedHere = false;
    }
}

// Gives the time that the full area width stands for, or 0 if nothing can be drawn. With right
// edge 150, length 600 and latest end 100, the result is max(150, min(600, 200)) = 200, unless
// kMinimumScale is larger.
double TransportOverviewView::timeScale() const
{
    if (!isActive() || !m_right)
        return 0;
    return std::max({ kMinimumScale, timeOfValue(m_right.get()), std::min(m_projectLength, 2 * m_latestEnd) });
}

// Inside the dead zone the factor is 1. Past it, each further kZoomOctave halves the factor for
// positive f and doubles it for negative f. Subtracting the dead zone first makes the factor start
// from 1 without a jump.
double TransportOverviewView::zoomFactor(double f, double d, double e)
{
    double factor = 1;
    if (f > kZoomDeadZone)
        factor = std::exp2((kZoomDeadZone - f) / kZoomOctave);
    else if (f < -kZoomDeadZone)
        factor = std::exp2((-kZoomDeadZone - f) / kZoomOctave);
    // The lower limit keeps (e - d) * factor at kMinimumWidth or more; an empty or reversed span
    // skips it, which avoids dividing by zero.
    return e - d > 0 ? std::max(factor, kMinimumWidth / (e - d)) : factor;
}

TransportOverviewView::Window TransportOverviewView::window() const
{
    return { timeOfValue(m_left.get()), timeOfValue(m_right.get()) };
}

void TransportOverviewView::setLeft(double left, int32 flags)
{
    if (OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(m_left.get())))
        time->setTime(left, flags);
}

void TransportOverviewView::setRight(double right, int32 flags)
{
    if (OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(m_right.get())))
        time->setTime(right, flags);
}

void TransportOverviewView::setWindow(double left, double right)
{
    // The first edge is set quietly so that observers react once, with both edges in place. Moving
    // 20 to 60 on to 70 to 110 would otherwise show a window from 70 to 60 in between.
    setLeft(left, kQuiet);
    setRight(right, kNotify);
}

// Keeps the width: with window 20 to 60, moving left to 30 puts right at 70. The old window must
// be read before the first write.
void TransportOverviewView::moveLeftTo(double left)
{
    const Window old = window();
    setLeft(left, kQuiet);
    setRight(old.right + (left - old.left), kNotify);
}

// Mirrors moveLeftTo(), so here the left edge is written last and carries the notification.
void TransportOverviewView::moveRightTo(double right)
{
    const Window old = window();
    setRight(right, kQuiet);
    setLeft(old.left + (right - old.right), kNotify);
}

// Takes x in panel coordinates, so x 32 is time 0, whereas xOf() returns a position relative to
// the area's left edge. When timeScale() is 0 the result is 0 too.
double TransportOverviewView::timeAt(int32 x) const
{
    return timeScale() * (x - kOverviewArea.left) / kAreaWidth;
}

// The scale is a divisor, so callers must turn away a 0 from timeScale() first. A time of three
// times the scale is held at 2 * kAreaWidth, and fractions are cut toward zero.
int32 TransportOverviewView::xOf(double time, double scale) const
{
    QM_ASSERT(scale > 0, "positions are drawn on a time scale");
    // Far outside the area a position stays a valid integer.
    const double x = std::clamp(kAreaWidth * time / scale, -double(kAreaWidth), 2.0 * kAreaWidth);
    return int32(std::trunc(x));
}

void TransportOverviewView::invalidateArea()
{
    if (isActive() && viewManager())
        viewManager()->invalidRect(kOverviewArea);
}

void TransportOverviewView::projectActivated(FUnknown* project)
{
    // Being told again about the project already shown must not tear down and rebuild its state.
    if (project == m_project)
        return;
    setProject(project);
    m_stale = false;
    refreshTrackVisibility();
    refresh();
}

void TransportOverviewView::projectDeactivated(FUnknown* project)
{
    // The null test matters because a null project would otherwise equal an empty m_project.
    if (!project || project != m_project)
        return;
    setProject(nullptr);
    m_stale = false;
    refreshTrackVisibility();
    refresh();
}

void TransportOverviewView::projectClosed(FUnknown* project)
{
    if (!project || project != m_project)
        return;
    setProject(nullptr);
    m_stale = false;
    // Unlike projectDeactivated(), this drops the visibility link outright instead of going
    // through follow().
    TrackVisibilityLink::drop(m_visibility, this, false);
    refresh();
}

void TransportOverviewView::visibilityChanged(TrackMixer::ITrackVisibility*, int32 code)
{
    if (code == TrackMixer::ITrackVisibilityListener::kVisibilityChanged) {
        m_stale = true;
    } else if (code == TrackMixer::ITrackVisibilityListener::kVisibilityGone) {
        // After the link is dropped, onIdle() can look for a new visibility object.
        TrackVisibilityLink::drop(m_visibility, this, true);
        m_stale = true;
    }
}
