#include "ui/controls/popups/UPopupSelector.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/popups/UPopupSelectorWindow.h"
#include "ui/views/window/PlatformScreen.h"

namespace Quillmark {

namespace {

// The one open popup of all selectors.
UPopupSelectorWindow* g_openSelectorPopup = nullptr;

} // namespace

UPopupSelector::UPopupSelector(UView* content, UView* owner, CmObject* listener)
    : m_content(content)
    , m_owner(owner)
    , m_listener(listener)
{
}

UPopupSelector::~UPopupSelector() = default;

bool UPopupSelector::handleClick(UPoint&)
{
    return false;
}

bool UPopupSelector::isPopupOpen()
{
    return g_openSelectorPopup != nullptr;
}

void UPopupSelector::tellListener(const char8* name, UView* window, bool withOwner)
{
    if (!m_listener)
        return;
    FMessage message(name);
    message.setObject("Window", window, false);
    if (withOwner)
        message.setObject("Owner", m_owner, false);
    m_listener->handleMessage(message);
}

bool UPopupSelector::popup(const UPoint& position, int32& first, int32& second, uint32 windowStyle)
{
    UController* controller = UController::instance();
    if (g_openSelectorPopup || !m_content || !controller)
        return false;
    Rect frame(position.x, position.y, position.x + m_content->getWidth(), position.y + m_content->getHeight());
    PlatformScreen::fitRectToMonitorAt(position, frame, kMonitorInset);
    UDesktop* desktop = UDesktop::instance();
    if (desktop)
        desktop->dropWindowFocus(nullptr);

    bool result = false;
    first = -1;
    second = -1;
    OPtr<UPopupSelectorWindow> window
        = adoptRef(new UPopupSelectorWindow(URect(frame), windowStyle, m_content, *this, first, second, result));
    g_openSelectorPopup = window;
    UWindow* ownerWindow = m_owner ? m_owner->getWindow() : nullptr;
    if (ownerWindow)
        ownerWindow->addOwnedWindow(window);
    tellListener(kBeforeOpenMessage, window, true);

    window->show();
    window->takeFocus();
    bool wasModal = controller->setModalFlag(false);
    if (desktop)
        desktop->setCaptureWindow(window);
    tellListener(kBeforeCloseMessage, window, false);
    controller->runModalLoop(window);

    if (desktop && desktop->getCaptureWindow() == window.get())
        desktop->setCaptureWindow(nullptr);
    if (ownerWindow)
        ownerWindow->removeOwnedWindow(window);
    if (wasModal)
        controller->setModalFlag(true);
    g_openSelectorPopup = nullptr;
    // The content goes back to the caller, who may pop it up again.
    if (window->removeSubview(m_content))
        m_content->release();
    return result;
}

} // namespace Quillmark
