#include "base/core/object/MetaClass.h"

#include "base/core/object/ClassFactory.h"

#include <cstring>

namespace Quillmark {

MetaClass::MetaClass(const char8* name, CreateFunction createFunction, const FUID* classId,
    const MetaClass* baseClass, uint16 classFlags, uint16 classVersion)
    : m_name(name)
    , m_persistentName(name)
    , m_classId(classId ? *classId : FUID())
    , m_createFunction(createFunction)
    , m_baseClass(baseClass)
    , m_classFlags(classFlags)
    , m_classVersion(classVersion)
{
    if (createFunction || baseClass)
        enter();
}

MetaClass::MetaClass(MetaClass& aliased, const char8* alias)
    : m_name(alias)
    , m_persistentName(alias)
    , m_createFunction(aliased.m_createFunction)
    , m_baseClass(nullptr)
    , m_classFlags(0)
    , m_classVersion(aliased.m_classVersion)
{
    aliased.m_persistentName = alias;
    if (m_createFunction)
        enter();
}

void MetaClass::enter()
{
    if (ClassFactory* factory = ClassFactory::instance(true))
        factory->addClass(this);
}

bool MetaClass::isKindOf(const char8* name) const
{
    if (!name)
        return false;
    for (const MetaClass* record = this; record; record = record->m_baseClass) {
        if (record->m_name && std::strcmp(record->m_name, name) == 0)
            return true;
    }
    return false;
}

} // namespace Quillmark
