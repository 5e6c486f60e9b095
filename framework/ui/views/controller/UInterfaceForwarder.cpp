/*
 * Stands in for an inner controller by passing calls on, with a neutral answer when there is none.
 * The null check is made on every call, so the inner controller can be set or dropped at any time
 * between calls.
 */
#include "ui/views/controller/UInterfaceForwarder.h"

namespace Quillmark {

tresult UInterfaceForwarder::queryInterface(const FUID& iid, void** obj)
{
    // These two are answered first; passed on, they would hand out the inner controller and
    // callers would bypass this object.
    if (answerInterface<IController>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
        return kResultOk;
    if (m_inner)
        return m_inner->queryInterface(iid, obj);
    // A caller that ignores the result then finds null rather than an old pointer.
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

int32 UInterfaceForwarder::interpret(FMessage& message)
{
    return m_inner ? m_inner->interpret(message) : 0;
}

UValue* UInterfaceForwarder::findValue(const char8* name)
{
    return m_inner ? m_inner->findValue(name) : nullptr;
}

bool UInterfaceForwarder::checkCondition(const char8* name)
{
    return m_inner && m_inner->checkCondition(name);
}

CmObject* UInterfaceForwarder::getObject(const char8* name)
{
    return m_inner ? m_inner->getObject(name) : nullptr;
}

bool UInterfaceForwarder::setObject(const char8* name, CmObject* object, bool shared)
{
    return m_inner && m_inner->setObject(name, object, shared);
}

IController* UInterfaceForwarder::getSubController(const char8* name)
{
    return m_inner ? m_inner->getSubController(name) : nullptr;
}

UView* UInterfaceForwarder::createView(UIElement* element)
{
    return m_inner ? m_inner->createView(element) : nullptr;
}

UView* UInterfaceForwarder::verifyView(UView* view, UIElement* element)
{
    // Null would mean losing the view just built, so the fallback is the view itself, like the
    // interface's default.
    return m_inner ? m_inner->verifyView(view, element) : view;
}

void UInterfaceForwarder::viewCreated(UView* view, UIElement* element)
{
    if (m_inner)
        m_inner->viewCreated(view, element);
}

} // namespace Quillmark
