/*
 * Passes a module's integer reads and writes on to the HostObject behind the container. The
 * integer is kept as decimal text, so 42 is stored as "42" and parsed back when read.
 */
#include "host/objects/HostAttributeAccess.h"

#include "host/objects/HostObject.h"

#include <string>

using namespace Quillmark;

namespace hostsim {

tresult HostAttributeAccess::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostAttributeAccess>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostAttributeAccess::setIntAttribute(FUnknown* container, const char8* key, int32 value)
{
    HostObject* object = HostObject::cast(container);
    if (!object || !key)
        return kInvalidArgument;
    object->setAttributeText(key, std::to_string(value));
    return kResultOk;
}

bool HostAttributeAccess::getIntAttribute(FUnknown* container, const char8* key, int32* value)
{
    HostObject* object = HostObject::cast(container);
    // The null checks come before value is dereferenced, and value is written only when the answer
    // is true.
    return object && key && value && object->getIntAttribute(key, *value);
}

} // namespace hostsim
