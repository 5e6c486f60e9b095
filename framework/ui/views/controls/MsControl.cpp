/*
 * Draws a native control inside its owner's window and follows the mouse, the focus and the
 * visible area for it. Changes of text, state or place invalidate the window, and the later paint
 * calls the subclass's paintFace. A press passes through mouseDown, mouseMove and mouseUp to
 * onClicked, from where a subclass can call pushValue to change the owner's value. The focus is
 * one pointer shared by all controls, and syncFocus brings the owners into line with it after it
 * has moved.
 */
#include "ui/views/controls/MsControl.h"

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The one native control with the keyboard focus, as a platform knows one per thread.
MsControl* s_focused = nullptr;

} // namespace

MsControl::MsControl(UPlatformControl& owner, const Rect& rect)
    : m_owner(owner)
    , m_rect(rect)
    , m_text(owner.getName())
{
}

MsControl::MsControl(const MsControl& other)
    : CmObject(other)
    , IPlatformControl(other)
    , m_owner(other.m_owner)
    , m_rect(other.m_rect)
    , m_text(other.m_text)
    , m_font(other.m_font)
    , m_enabled(other.m_enabled)
    , m_visible(other.m_visible)
{
}

MsControl::~MsControl()
{
    // Leaves no dangling pointer for focusedControl; the owner is not told, unlike in
    // releaseFocus.
    if (s_focused == this)
        s_focused = nullptr;
}

tresult MsControl::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformControl>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

MsControl* MsControl::focusedControl()
{
    return s_focused;
}

void MsControl::setFont(const UFont& font)
{
    m_font = font;
}

void MsControl::setText(const char16* text)
{
    m_text = String(text ? text : u"");
    invalidate();
}

void MsControl::setEnabled(int32 flags)
{
    // Only the low byte counts: 0x100 disables, 0x101 enables.
    bool enabled = (flags & 0xFF) != 0;
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    invalidate();
}

void MsControl::invalidateArea(const Rect& rect)
{
    if (UWindow* window = m_owner.getWindow())
        window->invalidate(URect(rect));
}

void MsControl::invalidate()
{
    if (m_visible)
        invalidateArea(m_rect);
}

void MsControl::setRect(const Rect& rect)
{
    bool wasVisible = m_visible;
    // The old place is invalidated before m_rect changes, or the control's image would stay there.
    if (wasVisible)
        invalidateArea(m_rect);
    m_rect = rect;
    UWindow* window = m_owner.getWindow();
    if (wasVisible && window && (window->getWindowFlags() & UWindow::kWindowPainted)) {
        invalidateArea(m_rect);
        IPlatformWindow* platform = window->getPlatformWindow();
        if (platform && !(window->getWindowFlags() & UWindow::kWindowCollecting))
            platform->update();
    }
    // Scrolled out of its clipping ancestors, the control is hidden rather than cut.
    URect visibleArea;
    bool shows = m_owner.getVisibleRect(visibleArea);
    if (shows == m_visible)
        return;
    // invalidate() asks m_visible, so both turns use invalidateArea: hiding must clear the old
    // image, showing must bring up the new one.
    if (!shows)
        invalidateArea(m_rect);
    m_visible = shows;
    if (shows)
        invalidateArea(m_rect);
}

void MsControl::paint(UDrawPort& port)
{
    UScheme* scheme = m_owner.getScheme();
    if (!m_visible || !scheme)
        return;
    if (m_font)
        port.setFont(*m_font);
    // The face starts at 0, 0 whatever the control's place in the window, because the port uses
    // the owner's client coordinates.
    paintFace(port, *scheme, URect(0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top));
}

void MsControl::setFocus()
{
    if (s_focused == this)
        return;
    MsControl* previous = s_focused;
    // The pointer moves before any owner is told, so a nested setFocus on this control or
    // releaseFocus on the previous one returns at once.
    s_focused = this;
    if (previous)
        syncFocus(previous->m_owner, false);
    syncFocus(m_owner, true);
}

void MsControl::releaseFocus()
{
    if (s_focused != this)
        return;
    s_focused = nullptr;
    syncFocus(m_owner, false);
}

void MsControl::syncFocus(UPlatformControl& owner, bool gained)
{
    if (gained) {
        if (!owner.hasFocus())
            owner.takeFocus();
        return;
    }
    if (!owner.hasFocus())
        return;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setFocus(nullptr);
    // A desktop that takes no null focus view still loses the window's.
    UWindow* window = owner.getWindow();
    if (window && window->getFocusView() == &owner)
        window->setFocusView(nullptr);
}

bool MsControl::mouseDown(const Point& p)
{
    if (!m_enabled || !m_visible || !m_rect.pointInside(p))
        return false;
    m_pressed = true;
    m_pressInside = true;
    invalidate();
    return true;
}

bool MsControl::mouseMove(const Point& p)
{
    if (!m_pressed)
        return false;
    bool inside = m_rect.pointInside(p);
    // Only crossing the edge repaints; the press lasts outside too, so moving back in pushes the
    // button in again.
    if (inside != m_pressInside) {
        m_pressInside = inside;
        invalidate();
    }
    return true;
}

bool MsControl::mouseUp(const Point& p)
{
    if (!m_pressed)
        return false;
    // Cleared before onClicked, so the control is already released when the click's handlers run.
    m_pressed = false;
    m_pressInside = false;
    invalidate();
    // A click may take the owner out of its tree and with it this control.
    IPtr<MsControl> self = this;
    if (m_enabled && m_rect.pointInside(p))
        onClicked();
    return true;
}

void MsControl::pushValue(int32 value)
{
    // Keeps the owner through takeFocus and applyValue, whose handlers may remove it from its
    // tree.
    IPtr<UPlatformControl> owner = &m_owner;
    // The press reached the control, not the window: the click is still the last mouse
    // event that the value's target may ask about.
    if (IViewEventController* controller = viewEventController()) {
        UPoint position;
        owner->getMousePos(position);
        controller->setMouseState(owner->clientToScreen(position), IViewEventController::kPrimaryButton);
    }
    if (owner->canTakeFocus())
        owner->takeFocus();
    owner->getValueObject()->applyValue(value);
}

} // namespace Quillmark
