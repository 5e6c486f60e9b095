/*
 * Shows a movable picture over a host view by putting a small child view into the host's window
 * and letting a callback paint it. The constructor only works out size, position and grab offset;
 * nothing appears until createView. The position is kept in the host's coordinates, and reposition
 * converts it for the window whenever the sprite or its host moves. removeView, which the
 * destructor also calls, takes the view out again.
 */
#include "ui/views/drawing/USprite.h"

#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/drawing/USpriteView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The message a view announces after it moved (UView::onMove).
constexpr int32 kHostMovedMessage = 12;

} // namespace

USprite::USprite(UView* host, const URect& rect, DrawCallback drawCallback, const UPoint& grabPoint, void* userData)
    : m_drawCallback(std::move(drawCallback))
    , m_userData(userData)
    , m_rect(rect)
    , m_host(host)
{
    if (!m_host || !m_host->getWindow())
        return;
    // A rectangle (100, 50, 140, 80) grabbed at (110, 60) gives the hot spot (10, 10), the
    // position (100, 50) and a size rectangle (0, 0, 40, 30).
    m_hotSpot = UPoint(grabPoint.x - rect.left, grabPoint.y - rect.top);
    m_position = UPoint(rect.left, rect.top);
    m_rect = URect(0, 0, width(rect), height(rect));
}

USprite::USprite(const USprite& other)
    : CmObject(other)
    , ISprite()
    , m_drawCallback(other.m_drawCallback)
    , m_userData(other.m_userData)
    , m_rect(other.m_rect)
    , m_hotSpot(other.m_hotSpot)
    , m_position(other.m_position)
    , m_host(other.m_host)
    , m_view(other.m_view)
{
}

USprite::~USprite()
{
    removeView();
}

void USprite::createView()
{
    UWindow* window = m_host ? m_host->getWindow() : nullptr;
    if (m_view || !window)
        return;
    m_view = adoptRef(new USpriteView(URect(0, 0, width(m_rect), height(m_rect)), this));
    // The view gets its place before it joins the window, so it does not first appear at the
    // window's corner.
    reposition(true);
    // The window takes a reference of its own; the sprite keeps the one it made.
    window->addSubview(IPtr<USpriteView>(m_view).take());
    m_host->addDependent(this);
}

void USprite::removeView()
{
    if (!m_view)
        return;
    OPtr<USpriteView> view = std::move(m_view);
    // Copies share the view, but it names a single sprite. Any other holder just drops its
    // reference and leaves the view in place.
    if (view->getSprite() != this)
        return;
    m_host->removeDependent(this);
    // A copy may still hold the view: it shows nothing once its sprite went.
    view->forgetSprite();
    // Once the parent has let the view go, this release gives back the reference handed over in
    // createView. The local pointer keeps the view alive until the function ends.
    if (UView* parent = view->getParent(); parent && parent->removeSubview(view.get()))
        view->release();
}

void USprite::setRect(const UPoint& mouse)
{
    UPoint position(mouse.x - m_hotSpot.x, mouse.y - m_hotSpot.y);
    if (Point(position) == Point(m_position))
        return;
    m_position = position;
    reposition(true);
}

void USprite::setRect(const URect& r)
{
    // Adds the hot spot that the other overload subtracts, so the corner of r becomes the
    // position. The size of r is ignored.
    setRect(UPoint(r.left + m_hotSpot.x, r.top + m_hotSpot.y));
}

void USprite::setDrawCallback(DrawCallback drawCallback)
{
    m_drawCallback = std::move(drawCallback);
    if (m_view)
        m_view->invalidate();
}

void USprite::notify(CmObject* sender, int32 message)
{
    // The position relative to the host is unchanged, but its place in the window is not, so only
    // the frame is computed anew.
    if (sender == m_host && message == kHostMovedMessage)
        reposition(false);
}

void USprite::drawContent(UDrawPort& port)
{
    if (m_drawCallback)
        m_drawCallback(port, *this);
}

void USprite::reposition(bool redraw)
{
    if (!m_view)
        return;
    UPoint corner(m_position);
    // The view is a child of the window, not of the host: with the host's origin at (20, 30), a
    // position of (100, 50) becomes (120, 80).
    m_host->clientToWindow(corner);
    URect frame(0, 0, width(m_rect), height(m_rect));
    frame.moveTo(corner);
    m_view->setSize(frame, redraw);
}

std::unique_ptr<ISprite> USprite::makeFilled(UWindow& window, const URect& rect, int32 standardColor)
{
    // The colour is captured by value because the callback runs after this function has returned.
    auto fill = [standardColor](UDrawPort& port, USprite& sprite) {
        port.setBrush(UBrush(UColor(StandardColor(standardColor))));
        port.fillRect(sprite.getRect());
    };
    // Grabbed at its corner, so that the sprite's position is the rectangle's top left.
    return std::make_unique<USprite>(&window, rect, fill, UPoint(rect.left, rect.top), nullptr);
}

} // namespace Quillmark
