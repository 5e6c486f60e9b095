/*
 * Opens a small window with one slider at a screen point, runs a single drag in it and closes it
 * again. The static popup function drives the sequence: place the window, move the mouse onto the
 * handle, show, drag, close. The window's content comes from a template if one supplies a usable
 * slider, otherwise from the scheme or a plain USlider. The mouse position saved before the drag
 * is restored by the destructor, so the popup's lifetime also bounds the mouse move.
 */
#include "ui/controls/sliders/UPopupSlider.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/PlatformScreen.h"

#include <cstring>
#include <memory>

namespace Quillmark {

namespace {

// The popup's size across and along its slider, the slider's inset and the minimum size.
constexpr int32 kPopupThickness = 20;
constexpr int32 kPopupLength = 150;
constexpr int32 kPopupSliderInset = 3;
constexpr int32 kPopupMinimumSize = 20;
// The kind of the frame drawn over the standard slider.
constexpr int32 kPopupFrameKind = 2;

// Static rectangles, because the window's constructor is given their address.
const URect& popupFrame(bool vertical)
{
    static const URect verticalFrame(0, 0, kPopupThickness, kPopupLength);
    static const URect horizontalFrame(0, 0, kPopupLength, kPopupThickness);
    return vertical ? verticalFrame : horizontalFrame;
}

// The popup slider that is open now, or null.
UWindow* findOpenPopupSlider(UDesktop& desktop)
{
    std::unique_ptr<CmIterator> windows = desktop.getWindows().newIterator();
    while (!windows->done()) {
        CmObject* window = windows->next();
        if (window && window->isTypeOf("UPopupSlider", false))
            return static_cast<UWindow*>(window);
    }
    return nullptr;
}

// Accepts null, so callers can pass on the result of a failed creation directly.
USlider* asSlider(UView* view)
{
    return view && view->isTypeOf("USlider", true) ? static_cast<USlider*>(view) : nullptr;
}

// Moves start into [low, high - length], the low edge winning.
int32 keepPopupInside(int32 start, int32 length, int32 low, int32 high)
{
    if (start + length > high)
        return high - length;
    return start < low ? low : start;
}

} // namespace

// Running

void UPopupSlider::popup(UView* owner, const UPoint& screenPoint, UValue* value, int32 flags)
{
    UDesktop* desktop = UDesktop::instance();
    if (!value || !desktop)
        return;
    // Keeps the owner alive through the event polling and the drag, since it is used again
    // afterwards.
    IPtr<UView> keptOwner(owner);
    // Closes a popup slider that is still open, before the new one is made.
    if (UWindow* open = findOpenPopupSlider(*desktop))
        open->closeNow();
    OPtr<UPopupSlider> popup = adoptRef(new UPopupSlider(value, flags));
    // Must come before moveMouseToHandle, which converts the handle's place to screen coordinates
    // through the window's position.
    popup->placeAt(screenPoint);
    popup->moveMouseToHandle();
    popup->show();
    if (UController* controller = UController::instance())
        controller->pollEvents();
    // Returns when the drag is over; the window is closed right after it.
    popup->runModalDrag();
    popup->closeNow();
    // Gives up this reference before the focus is handled, so that the destructor can put the
    // mouse back.
    popup = nullptr;
    UWindow* window = owner ? owner->getWindow() : nullptr;
    if (window && window->isFocusView(owner)) {
        window->setFocusView(nullptr);
        desktop->adoptWindowFocus(window);
    }
}

void UPopupSlider::placeAt(const UPoint& screenPoint)
{
    Rect area;
    int32 monitor = PlatformScreen::findMonitor(screenPoint);
    // Falls back to the desktop's screen rectangle when the point is on no monitor or the
    // monitor's rectangle can't be read.
    if (monitor < 0 || !PlatformScreen::getMonitorRect(monitor, area, false))
        area = UDesktop::instance()->getScreenRect();
    int32 width = getFrame().right - getFrame().left;
    int32 height = getFrame().bottom - getFrame().top;
    UPoint position = screenPoint;
    // Centres the window on the point along the slider only; the other coordinate stays as given.
    // With a height of 150 and an area of 0–1080, y = 40 gives -35 and so 0, while y = 1060 gives
    // 985 and so 930.
    if (m_vertical)
        position.y = keepPopupInside(screenPoint.y - height / 2, height, area.top, area.bottom);
    else
        position.x = keepPopupInside(screenPoint.x - width / 2, width, area.left, area.right);
    setPosition(position);
}

void UPopupSlider::moveMouseToHandle()
{
    UDesktop* desktop = UDesktop::instance();
    if (!m_slider || !desktop)
        return;
    desktop->getMousePos(m_savedMousePosition);
    // From here on the destructor moves the mouse back; the early return above leaves that off.
    m_mouseMoved = true;
    UPoint target = m_savedMousePosition;
    float x = m_value->getNormalized();
    // A reversed value is mirrored, 0.2 becoming 0.8, unless the slider's style rules it out, as
    // the standard horizontal one's does.
    if ((m_value->getKind() & UValue::kReversedKind) && !m_slider->hasStyle(USlider::kNoReverse))
        x = 1.0f - x;
    const URect& frame = m_slider->getFrame();
    int32 length = m_vertical ? frame.bottom - frame.top : frame.right - frame.left;
    int32 handleSize = m_slider->getHandleSize();
    int32 along = static_cast<int32>(float(length - handleSize) * x);
    int32 width = getFrame().right - getFrame().left;
    int32 height = getFrame().bottom - getFrame().top;
    if (m_vertical) {
        // Counts up from the bottom: a frame from 3 to 147 with a handle of 10 and x = 0.5 gives
        // along = 67 and y = 147 - 1 - 5 - 67 = 74.
        target.y = frame.bottom - 1 - handleSize / 2 - along;
        target.x = frame.left + width / 2;
    } else {
        target.x = frame.left + along + handleSize / 2 - 1;
        target.y = frame.top + height / 2;
    }
    clientToScreen(target);
    desktop->setMousePosition(target);
}

void UPopupSlider::runModalDrag()
{
    UDesktop* desktop = UDesktop::instance();
    if (!m_slider || !desktop)
        return;
    UWindow* previous = desktop->getCaptureWindow();
    desktop->setCaptureWindow(this);
    // Holds the slider for the whole drag, even if its window lets go of it meanwhile.
    IPtr<UView> slider(m_slider);
    m_slider->setModalTracking(true);
    UPoint point;
    m_slider->getMousePos(point);
    // A simulated click starts the drag at the current mouse position, which moveMouseToHandle has
    // put on the handle. Modal tracking must be on before it.
    m_slider->onMouseDown(point);
    desktop->setCaptureWindow(previous);
}

// Construction

UPopupSlider::UPopupSlider(UValue* value, int32 flags)
    : UPopupWindow(&popupFrame((flags & kVerticalPopup) != 0), kPopupStyle, nullptr)
    , m_value(value)
    , m_vertical((flags & kVerticalPopup) != 0)
{
    setSizeLimits(URect(kPopupMinimumSize, kPopupMinimumSize, 0, 0));
    if (!buildFromTemplate())
        buildStandardSlider(flags);
}

// m_slider and m_mouseMoved are deliberately not taken over: the slider pointer refers to a
// subview of the other window, and the duty to restore the mouse stays with that window.
UPopupSlider::UPopupSlider(const UPopupSlider& other)
    : UPopupWindow(other)
    , m_value(other.m_value)
    , m_vertical(other.m_vertical)
    , m_savedMousePosition(other.m_savedMousePosition)
{
}

UPopupSlider::~UPopupSlider()
{
    UDesktop* desktop = UDesktop::instance();
    if (m_mouseMoved && desktop)
        desktop->setMousePosition(m_savedMousePosition);
}

bool UPopupSlider::buildFromTemplate()
{
    IControlPopups* popups = controlPopups();
    if (!popups)
        return false;
    // While the template is built, viewCreated is expected to set m_slider as a side effect.
    OPtr<UView> view = popups->createView(m_vertical ? kVerticalTemplate : kHorizontalTemplate, &m_templateController);
    if (!view || !m_slider) {
        // Clears a pointer that viewCreated may have set to a view that is dropped here, so that
        // the standard slider starts clean.
        m_slider = nullptr;
        return false;
    }
    const URect& frame = view->getFrame();
    setSize(URect(0, 0, frame.right - frame.left, frame.bottom - frame.top), false);
    addSubview(view.take());
    return true;
}

void UPopupSlider::buildStandardSlider(int32 flags)
{
    URect frame = popupFrame(m_vertical);
    frame.inset(kPopupSliderInset);
    int32 style = m_vertical ? flags : flags | static_cast<int32>(USlider::kNoReverse);
    UScheme* scheme = getScheme();
    OPtr<UView> view = scheme ? scheme->createControl(UScheme::kSlider, frame, style, m_value.get(), nullptr) : OPtr<UView>();
    // A scheme that is absent, returns nothing or returns a control of another class leads to a
    // plain USlider.
    if (!asSlider(view.get()))
        view = adoptRef<UView>(new USlider(frame, style, m_value.get()));
    // Read before take() empties the owning pointer; m_slider itself holds no claim on the view.
    m_slider = asSlider(view.get());
    addSubview(view.take());
    addSubview(new UFrame(getClientRect(), kPopupFrameKind, nullptr));
}

// Interfaces and notifications

tresult UPopupSlider::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IController>(iid, &m_templateController, obj))
        return kResultOk;
    return UPopupWindow::queryInterface(iid, obj);
}

// Any message from a value tagged kCloseTag closes the popup, whatever the message says.
// Dependents are told first, while the window is still open.
void UPopupSlider::notify(CmObject* sender, int32 message)
{
    if (sender && sender->isTypeOf("UValue", true) && static_cast<UValue*>(sender)->getTag() == kCloseTag) {
        changed(UValue::kDestroyed);
        closeNow();
        return;
    }
    UPopupWindow::notify(sender, message);
}

// Answers for IController itself and leaves other interfaces to the popup, so template code can
// reach both from either object.
tresult UPopupSlider::TemplateController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IController>(iid, this, obj))
        return kResultOk;
    return m_popup.queryInterface(iid, obj);
}

UValue* UPopupSlider::TemplateController::findValue(const char8* name)
{
    // Only kSliderName is known, and it yields the popup's value; a null or different name yields
    // null.
    return name && std::strcmp(name, kSliderName) == 0 ? m_popup.m_value.get() : nullptr;
}

CmObject* UPopupSlider::TemplateController::getObject(const char8* name)
{
    return findValue(name);
}

void UPopupSlider::TemplateController::viewCreated(UView* view, UIElement*)
{
    if (view && view->getName() == kSliderName)
        m_popup.m_slider = asSlider(view);
}

} // namespace Quillmark
