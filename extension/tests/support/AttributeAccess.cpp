#include "extension/tests/support/AttributeAccess.h"

namespace ExtensionTest {

tresult AttributeAccess::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostAttributeAccess>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult AttributeAccess::setIntAttribute(FUnknown* container, const char8* key, int32 value)
{
    attributes[{ container, key }] = value;
    return kResultOk;
}

bool AttributeAccess::getIntAttribute(FUnknown* container, const char8* key, int32* value)
{
    auto found = attributes.find({ container, key });
    if (found == attributes.end())
        return false;
    *value = found->second;
    return true;
}

} // namespace ExtensionTest
