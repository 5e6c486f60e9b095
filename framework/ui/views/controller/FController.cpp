/*
 * Implements the controller base on an attribute list of named objects. Lookups by value go
 * through the virtual findValue, so a subclass that overrides it serves both controller
 * interfaces.
 */
#include "ui/views/controller/FController.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

FController::FController(const FController& other)
    : CmObject(other)
    , IController()
    , IValueProvider()
{
    m_objects.copyEntriesFrom(other.m_objects);
}

FController::~FController()
{
    // The current handler, the one its dependents were added with (a host installs its own).
    if (IUpdateHandler* handler = getUpdateHandler()) {
        // Several bases lead to FUnknown; the cast through FObject picks one, and both handler
        // calls must use that same pointer.
        FUnknown* self = static_cast<FObject*>(this);
        // Dependents have to be told before they are removed, or the message would reach nobody.
        handler->triggerUpdates(self, UValue::kDestroyed);
        handler->removeDependent(self, nullptr);
    }
}

tresult FController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IController>(iid, this, obj)
        || answerInterface<IValueProvider>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

CmObject* FController::getObject(const char8* name)
{
    return m_objects.getObject(name);
}

bool FController::setObject(const char8* name, CmObject* object, bool shared)
{
    return m_objects.setObject(name, object, shared ? kAttributeShare : kAttributePlain);
}

IValue* FController::getValue(const char8* name)
{
    IValue* value = findValue(name);
    // findValue lends its result, whereas callers of getValue own a reference and must release it.
    if (value)
        value->addRef();
    return value;
}

} // namespace Quillmark
