/*
 * Lets the window manager use a factory of another module as if it were a local one: calls go to
 * the remote interface, and its results are turned into framework types. The base constructor does
 * the registering, so making the object is enough to make it known.
 */
#include "ui/application/layouts/UPlugWindowFactory.h"

#include "base/objects/attributes/FAttributes.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

UPlugWindowFactory::UPlugWindowFactory(IPlugWindowFactory* remote)
    : m_remote(remote)
{
    QM_ASSERT(remote, "a plug window factory needs a remote factory");
}

String UPlugWindowFactory::getFactoryId()
{
    const char8* id = m_remote->getId();
    return String(id ? id : "");
}

bool UPlugWindowFactory::ownsWindow(UWindow* window)
{
    const char8* id = m_remote->getId();
    if (!id || !window)
        return false;
    // A window's class name is its content's.
    UView* content = window->getFirstSubview();
    // The content's class is compared when there is a first subview, otherwise the window's own.
    const char8* className = content ? content->getClassName() : window->getClassName();
    return std::strcmp(id, className) == 0;
}

bool UPlugWindowFactory::mayCloseWindow(UWindow* window, int64 context)
{
    // Null stays null, and the remote factory is asked all the same.
    FUnknown* face = window ? static_cast<IWindow*>(window) : nullptr;
    return m_remote->mayClose(face, context) == 0;
}

UWindow* UPlugWindowFactory::createWindow(int64 context)
{
    CmObject* made = CmObject::takeOver(m_remote->create(context));
    if (made && made->isTypeOf("UWindow", true))
        return static_cast<UWindow*>(made);
    // The remote factory hands over one reference. A window passes it on to the caller; any other
    // object must give it back here or it would leak.
    if (made)
        made->release();
    return nullptr;
}

bool UPlugWindowFactory::storeWindowState(UWindow* window, FAttributes* tree, int64 context)
{
    // The remote factory is asked first, so a refusal leaves the tree untouched.
    return mayCloseWindow(window, context) && window && tree && window->storeAttributes(*tree);
}

} // namespace Quillmark
