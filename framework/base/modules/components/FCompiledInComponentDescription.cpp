#include "base/modules/components/FCompiledInComponentDescription.h"

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmDelegatingUnknown.h"

namespace Quillmark {

FCompiledInComponentDescription::FCompiledInComponentDescription(int32 cardinality,
    const char8* category, const char8* name, const FUID& classId, Callback callback,
    void* userData)
    : FComponentDescription(category, name, nullptr, cardinality, &classId)
    , m_callback(callback)
    , m_userData(userData)
{
}

FUnknown* FCompiledInComponentDescription::createInstance(FUnknown* context)
{
    if (!m_callback)
        return nullptr;
    OPtr<FUnknown> made = adoptRef(m_callback(m_userData, context, this));
    if (!made)
        return nullptr;
    return static_cast<FObject*>(new CmDelegatingUnknown(made));
}

FUnknown* FCompiledInComponentDescription::getInterface(bool wrapped)
{
    if (wrapped)
        return createInstance(nullptr);
    return m_callback ? m_callback(m_userData, nullptr, this) : nullptr;
}

} // namespace Quillmark
