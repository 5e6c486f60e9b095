/*
 * Answers messages sent to the window and passes on its activation and sizing. handleMessage
 * serves the window's own message names first, then asks the focus controller, the action handling
 * and the window controller, or a single content view if there is no controller. An answer of 0
 * means not handled. Focus actions reach the focused view as requests and can end as key presses
 * in onKeyDown.
 */
#include "ui/views/window/UWindow.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controller/IDocumentProvider.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/IMenuCommand.h"

#include <cstring>

namespace Quillmark {

namespace {

bool named(FMessage& message, const char8* name)
{
    return std::strcmp(message.getName(), name) == 0;
}

GAction* actionOf(FMessage& message)
{
    CmObject* object = message.getObject("Action");
    return object && object->isTypeOf("GAction", true) ? static_cast<GAction*>(object) : nullptr;
}

} // namespace

int32 UWindow::handleMessage(FMessage& message)
{
    if (named(message, "MenuSelect")) {
        if (CmObject* item = message.getObject("MenuItem"))
            return selectWindowEntry(*item);
    }
    if (named(message, "Activate")) {
        activate();
        return 1;
    }
    if (named(message, "closeWindow")) {
        close();
        return 1;
    }
    if (named(message, "redrawWindow")) {
        redrawNow();
        return 1;
    }
    // Posted by postMouseMove. The pointer may have left since, which removes the attribute; then
    // there is nothing to track, and the message still counts as handled.
    if (named(message, "handleMouseMove")) {
        if (auto* point = static_cast<UPoint*>(attributes().getObject("mouseLoc", "UPoint")))
            updateTrackingView(*point);
        return 1;
    }
    if (m_controllerFocus) {
        if (int32 answer = m_controllerFocus->interpret(message))
            return answer;
    }
    // Kept apart from the answer because a Focus action ends here even with 0;
    // interpretFocusAction has already asked the window controller, which would otherwise hear it
    // twice.
    bool handled = false;
    int32 answer = interpretAction(message, handled);
    if (handled)
        return answer;
    // With a controller its answer is final, even 0; the content view is asked in windows without
    // one.
    if (m_windowController)
        return m_windowController->interpret(message);
    if (UView* content = named(message, "ContextMenu") ? nullptr : singleBaseView())
        return content->handleMessage(message);
    return 0;
}

int32 UWindow::selectWindowEntry(CmObject& item)
{
    OPtr<IMenuCommand> command = adoptRef(queryInterfaceOf<IMenuCommand>(&item));
    // A window entry has a negative tag and this window as target: tag -1 activates the window,
    // tag 0 gives -1. The cast through UView picks the CmObject base whose address is compared.
    if (!command || command->getCommandTag() >= 0
        || command->getCommandTarget() != static_cast<CmObject*>(static_cast<UView*>(this)))
        return -1;
    activate();
    return 1;
}

int32 UWindow::interpretAction(FMessage& message, bool& handled)
{
    GAction* action = named(message, "Interpret") ? actionOf(message) : nullptr;
    if (!action)
        return 0;
    const char8* category = action->getCategory().narrowText();
    const char8* name = action->getName().narrowText();
    if (std::strcmp(category, "Focus") == 0) {
        handled = true;
        return interpretFocusAction(message, name);
    }
    if (std::strcmp(category, "Windows") != 0 || !std::strstr(name, "Inline"))
        return 0;
    IViewEventController* controller = viewEventController();
    int32 answer = controller ? controller->dispatchToCommandHandlers(message) : 0;
    // Just 1 and -1 settle the action; after any other answer handleMessage goes on to the window
    // controller.
    handled = answer == 1 || answer == -1;
    return answer;
}

int32 UWindow::interpretFocusAction(FMessage& message, const char8* name)
{
    if (m_windowController) {
        if (int32 answer = m_windowController->interpret(message))
            return answer;
    }
    bool hit = std::strcmp(name, "Hit") == 0;
    if (hit || std::strcmp(name, "Escape") == 0) {
        IViewDesktop* desktop = viewDesktop();
        UView* focus = desktop ? desktop->getFocusView() : nullptr;
        // The focused view is asked first. If it declines, the action becomes a Return or Escape
        // key press, so the kCloseOnEnter and kCloseOnEscape styles work for it as well.
        FMessage request(hit ? "FocusHit" : "FocusEscape");
        if (focus && focus->handleMessage(request))
            return 1;
        UKeyCode key(0, hit ? UKeyCode::kReturnKey : UKeyCode::kEscapeKey, 0);
        return onKeyDown(key) ? 1 : 0;
    }
    bool forward = std::strcmp(name, "Fore") == 0;
    if (!forward && std::strcmp(name, "Back") != 0)
        return 0;
    IViewDesktop* desktop = viewDesktop();
    return desktop && desktop->moveFocus(forward) ? 1 : 0;
}

bool UWindow::onActivate(bool active)
{
    IViewDesktop* desktop = viewDesktop();
    // A repeated activation stops here, so the controller and owned windows are not notified
    // again.
    if (active && desktop && desktop->getActiveWindow() == this)
        return true;
    if (desktop)
        desktop->windowActivated(this, active);
    if (m_windowController) {
        if (CmObject* document = getDocument()) {
            if (IViewApplication* application = viewApplication())
                application->setActiveDocument(active ? document : nullptr);
        }
        notifyController("MsgWindowOnActivate", [active](FMessage& message) { message.setInt("State", active ? 1 : 0); });
    }
    // Iterates over a copy, since showing or hiding a window can run code that changes
    // m_ownedWindows.
    CmLinkedList owned(m_ownedWindows);
    for (auto it = owned.newIterator(); !it->done();) {
        auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
        if (window->m_style & kFollowsOwner)
            window->show(active);
    }
    return UView::onActivate(active);
}

// The flag is set before the controller hears the start and cleared before it hears the end, so
// the controller finds it matching the message.
void UWindow::onSizeStart()
{
    setWindowFlags(kWindowUserSizing, true);
    if (m_windowController) {
        FMessage message("MsgWindowSizeStart");
        m_windowController->interpret(message);
    }
}

void UWindow::onSizeEnd()
{
    setWindowFlags(kWindowUserSizing, false);
    if (m_windowController) {
        FMessage message("MsgWindowSizeEnd");
        m_windowController->interpret(message);
    }
}

// Null when the controller offers no IDocumentProvider. The query hands over a reference, which is
// released before returning.
CmObject* UWindow::getDocument()
{
    auto* provider = queryInterfaceOf<IDocumentProvider>(m_windowController);
    if (!provider)
        return nullptr;
    CmObject* document = provider->getDocument();
    provider->release();
    return document;
}

} // namespace Quillmark
