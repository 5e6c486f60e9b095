/*
 * Ties a view to a native control that does the painting and input. attached creates the native
 * control and brings it up to date, removed releases it, and in between each change of value,
 * name, enabled state, focus or place is passed on. While detached, changes stay in the view
 * alone, so the methods test the pointer first.
 */
#include "ui/views/controls/UPlatformControl.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/PlatformControls.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The native control is placed in window coordinates, so it must be placed again when an ancestor
// moves or resizes, even if this view's own frame stays the same.
constexpr uint32 kFollowsAncestors = UView::kAncestorSizeDependent | UView::kAncestorMoveDependent;

} // namespace

UPlatformControl::UPlatformControl()
{
    setFlags(kFollowsAncestors, true);
}

UPlatformControl::UPlatformControl(const URect& frame, const char16* name, UValue* value, uint32 style)
    : UControl(frame, name, value, style)
{
    setFlags(kFollowsAncestors, true);
}

UPlatformControl::UPlatformControl(const UPlatformControl& other)
    : UControl(other)
{
    // The copy is in no window yet, so it must not carry over the attached state of its source.
    setFlags(kAttached, false);
}

UPlatformControl::~UPlatformControl() = default;

void UPlatformControl::notify(CmObject* sender, int32 message)
{
    UControl::notify(sender, message);
    // Messages from senders other than the control's own value stop at the base class.
    if (m_nativeControl && sender == getValueObject())
        m_nativeControl->valueChanged(getValueObject());
}

bool UPlatformControl::invalidate(const URect&)
{
    if (m_nativeControl)
        m_nativeControl->invalidate();
    return true;
}

bool UPlatformControl::draw(const URect& update)
{
    if (m_nativeControl) {
        // The port is closed at the end of this block, before the base class draws.
        UDrawPort port(this);
        m_nativeControl->paint(port);
    }
    return UControl::draw(update);
}

void UPlatformControl::setEnabled(bool enabled)
{
    if (enabled == !hasFlags(kDisabled))
        return;
    UControl::setEnabled(enabled);
    if (m_nativeControl)
        m_nativeControl->setEnabled(enabled ? 1 : 0);
}

void UPlatformControl::onFocus()
{
    if (m_nativeControl && getValueObject()->isEnabled())
        m_nativeControl->setFocus();
}

void UPlatformControl::onFocusLost()
{
    if (m_nativeControl)
        m_nativeControl->releaseFocus();
}

void UPlatformControl::setName(const char16* name)
{
    UControl::setName(name);
    if (m_nativeControl)
        m_nativeControl->setText(name ? name : u"");
}

Rect UPlatformControl::windowRect()
{
    // With the client origin at (30, 40) in the window, a view of 100 by 20 gives (30, 40, 130,
    // 60).
    UPoint origin;
    clientToWindow(origin);
    return Rect(origin.x, origin.y, origin.x + getWidth(), origin.y + getHeight());
}

void UPlatformControl::placeNativeControl()
{
    if (m_nativeControl)
        m_nativeControl->setRect(windowRect());
}

void UPlatformControl::onMove()
{
    placeNativeControl();
}

void UPlatformControl::onSize(const URect&)
{
    placeNativeControl();
}

void UPlatformControl::onPositionChanged()
{
    placeNativeControl();
}

bool UPlatformControl::attached(UView* parent)
{
    UWindow* window = getWindow();
    if (!window)
        return false;
    if (window->getStyle() & UWindow::kNoActivate)
        setWantsFocus(false);
    // The old native control is released before the new one is made; a single assignment would let
    // both exist for a moment.
    m_nativeControl = nullptr;
    m_nativeControl = createPlatformControl(*this, windowRect());
    if (!m_nativeControl)
        return false;
    // Value changes made while detached reached no native control, so the present value is handed
    // over now.
    m_nativeControl->valueChanged(getValueObject());
    if (hasFlags(kDisabled))
        m_nativeControl->setEnabled(0);
    // The base attaches last, so a failure above returns before any of its work is done.
    return UControl::attached(parent);
}

bool UPlatformControl::removed(UView* parent)
{
    m_nativeControl = nullptr;
    return UControl::removed(parent);
}

} // namespace Quillmark
