#include "ui/application/native/ModalSession.h"

#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UMainFrameWindow.h"
#include "ui/application/controller/UMdiClientView.h"
#include "ui/application/native/NativeConversions.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/views/window/IPlatformWindow.h"

namespace Quillmark {
namespace {

constexpr int32 kFramelessMode = 1;

int32 applicationMode()
{
    UApplication* application = UApplication::instance();
    return application ? application->getMode() : UApplication::kStandAlone;
}

UWindow* frameWindow()
{
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->getFrameWindow() : nullptr;
}

UWindow* chooseWindow(UDesktop& desktop)
{
    if (UWindow* modal = desktop.findWindowOfType(UWindow::kModal))
        return modal;
    if (UWindow* active = desktop.getActiveWindow())
        return active;
    if (UWindow* document = desktop.findWindowOfType(UWindow::kDocument))
        return document;
    if (applicationMode() == UApplication::kStandAlone)
        return nullptr;
    if (applicationMode() == UApplication::kPlugInMode) {
        if (UWindow* child = desktop.findWindowOfType(UWindow::kChild))
            return child;
    }
    return desktop.findWindowOfType(UWindow::kFloating);
}

// A window that floats over the others and is not in the task bar.
bool isToolWindow(UWindow& window)
{
    int32 type = window.getWindowType();
    return type == UWindow::kFloating || type == UWindow::kPopup
        || (type == UWindow::kFull && (window.getStyle() & UWindow::kNoActivate));
}

} // namespace

ModalSession& ModalSession::state()
{
    static ModalSession session;
    return session;
}

void* ModalSession::chooseOwnerWindow()
{
    UDesktop* desktop = UDesktop::instance();
    UWindow* chosen = desktop ? chooseWindow(*desktop) : nullptr;
    if (chosen && chosen->getSystemWindow())
        return chosen->getSystemWindow();
    UWindow* frame = frameWindow();
    return frame ? frame->getSystemWindow() : nullptr;
}

void ModalSession::resolveOwner(OwnerRecord& record)
{
    if (!record.owner)
        record.owner = chooseOwnerWindow();
}

void ModalSession::beginModalSession(void*& savedOwner, void*& owner)
{
    ModalSession& session = state();
    savedOwner = session.m_modalOwner;
    session.m_modalOwner = nullptr;
    if (!owner)
        owner = chooseOwnerWindow();
    UDesktop* desktop = UDesktop::instance();
    if (!desktop)
        return;
    if (!desktop->isModal()) {
        session.m_disabledToolWindows.clear();
        UWindow* frame = desktop->getFrameWindow();
        for (auto it = desktop->getWindows().newIterator(); !it->done();) {
            auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
            if (window != frame && window->isEnabled() && window->isVisible() && isToolWindow(*window))
                session.m_disabledToolWindows.emplace_back(window);
        }
        for (IPtr<UWindow>& window : session.m_disabledToolWindows)
            window->setEnabled(false);
    }
    desktop->changeModalCount(1);
}

void ModalSession::endModalSession(void* savedOwner)
{
    ModalSession& session = state();
    UDesktop* desktop = UDesktop::instance();
    if (desktop) {
        desktop->changeModalCount(-1);
        if (!desktop->isModal()) {
            for (IPtr<UWindow>& window : session.m_disabledToolWindows)
                window->setEnabled(true);
            session.m_disabledToolWindows.clear();
        }
    }
    session.m_modalOwner = savedOwner;
}

void ModalSession::setModalOwner(void* owner)
{
    state().m_modalOwner = owner;
}

void* ModalSession::getModalOwner()
{
    return state().m_ownerSuppressed ? nullptr : state().m_modalOwner;
}

void ModalSession::suppressModalOwner(bool suppressed)
{
    state().m_ownerSuppressed = suppressed;
}

void ModalSession::activateFrameWindow()
{
    UWindow* frame = frameWindow();
    if (frame && applicationMode() == UApplication::kStandAlone)
        frame->activate();
}

void ModalSession::enableFrameWindow(bool enabled)
{
    UWindow* frame = frameWindow();
    if (frame && applicationMode() != kFramelessMode)
        frame->setEnabled(enabled);
}

void ModalSession::bringFrameToFront()
{
    UWindow* frame = frameWindow();
    if (!frame || applicationMode() != UApplication::kStandAlone)
        return;
    if (frame->isMinimized())
        frame->setShowState(UWindow::kNormal);
    if (IPlatformWindow* platformWindow = frame->getPlatformWindow())
        platformWindow->bringToFront();
}

bool ModalSession::setMdiBackground(const UColor& colour)
{
    if (applicationMode() != UApplication::kStandAlone)
        return false;
    constexpr uint32 kOpaque = 0xFF000000;
    UMdiClientView::setBackground(UColor(kOpaque | NativeConversions::colorToPixel(colour)));
    UWindow* frame = frameWindow();
    if (frame && frame->isTypeOf("UMainFrameWindow", true))
        static_cast<UMainFrameWindow*>(frame)->getMdiClient()->invalidate();
    return true;
}

} // namespace Quillmark
