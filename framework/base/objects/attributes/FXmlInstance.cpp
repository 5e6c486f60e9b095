#include "base/objects/attributes/FXmlInstance.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

FXmlInstance::FXmlInstance(uint64 key, const char8* className, FAttributes* storedState)
    : FXmlObject(key)
    , m_className(className)
{
    m_storedState = adoptRef(storedState);
}

CmObject* FXmlInstance::getObject()
{
    if (m_object || !m_storedState || m_className.isEmpty())
        return m_object;
    OPtr<CmObject> object = adoptRef(createCmObject(m_className.narrowText()));
    if (object && object->restoreAttributes(*m_storedState))
        m_object = object;
    m_storedState = nullptr;
    return m_object;
}

bool FXmlInstance::hasClassName(const char8* className) const
{
    return className && m_className.compare(ConstString(className), ConstString::kCaseSensitive) == 0;
}

CmObject* FXmlInstance::createCmObject(const char8* className)
{
    ClassFactory* factory = ClassFactory::instance();
    return CmObject::takeOver(factory ? factory->createObject(className) : nullptr);
}

IPtr<FAttributes> FXmlInstance::storedStateOf(CmObject& object, String& className)
{
    CmObject* source = &object;
    if (auto* instance = dynamic_cast<FXmlInstance*>(&object)) {
        if (instance->m_storedState) {
            className = instance->m_className;
            return instance->m_storedState;
        }
        if (!(source = instance->getObject()))
            return nullptr;
    }
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    if (!source->storeAttributes(*state))
        return nullptr;
    className.assign(storedClassName(*source));
    return state;
}

} // namespace Quillmark
