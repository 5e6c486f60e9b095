/*
 * Shows a bitmap in a popup window and supplies such popups to the drop targets as drag images.
 * The registered opener builds the popup at the bitmap's size and hands back a wrapper, through
 * which the drop target moves the image and, by destroying it, closes the window.
 */
#include "ui/application/popups/UDragImageWindow.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/window/IPlatformWindow.h"

namespace Quillmark {

namespace {

// The image of a drag over a drop target, in a window of its own.
class DropImageWindow final : public OleDropTarget::IImageWindow {
public:
    explicit DropImageWindow(OPtr<UDragImageWindow> window)
        : m_window(std::move(window))
    {
    }
    // Closes the window explicitly, so it goes even while another reference to it is held.
    ~DropImageWindow() override { m_window->closeNow(); }
    DropImageWindow(const DropImageWindow&) = delete;
    DropImageWindow& operator=(const DropImageWindow&) = delete;

    void moveTo(const Point& topLeft) override { m_window->setPosition(UPoint(topLeft)); }

private:
    OPtr<UDragImageWindow> m_window;
};

std::unique_ptr<OleDropTarget::IImageWindow> openDropImageWindow(UBitmap* bitmap, const Point& topLeft)
{
    // The frame has the bitmap's exact size: a 32x16 bitmap at (100, 40) gives (100, 40, 132, 56).
    // The bitmap must not be null.
    URect frame(topLeft.x, topLeft.y, topLeft.x + bitmap->getWidth(), topLeft.y + bitmap->getHeight());
    OPtr<UDragImageWindow> window = adoptRef(new UDragImageWindow(frame, bitmap));
    if (!window->show())
        return nullptr;
    return std::make_unique<DropImageWindow>(std::move(window));
}

} // namespace

void UDragImageWindow::installForDrops()
{
    OleDropTarget::setImageWindowOpener(openDropImageWindow);
}

UDragImageWindow::UDragImageWindow(const URect& screenFrame, UBitmap* image)
    : UPopupWindow(&screenFrame, kNoActivate | kTopmost, nullptr)
    , m_image(image)
{
    setPopupFlags(kMayLeaveScreen, true);
}

UDragImageWindow::UDragImageWindow(const UDragImageWindow& other)
    : UPopupWindow(other)
    , m_image(other.m_image)
{
}

bool UDragImageWindow::show()
{
    bool shown = UPopupWindow::show();
    // Runs after the base call, once there may be a platform window to revoke, and whether or not
    // that call reported success.
    if (IPlatformWindow* platformWindow = getPlatformWindow())
        Ole::revokeDragDrop(platformWindow->getSystemHandle());
    return shown;
}

bool UDragImageWindow::paint(const URect&)
{
    // With a null image nothing is drawn, but the paint still counts as handled.
    if (m_image) {
        UDrawPort port(this);
        port.drawBitmapAt(m_image, Point(0, 0), 0);
    }
    return true;
}

} // namespace Quillmark
