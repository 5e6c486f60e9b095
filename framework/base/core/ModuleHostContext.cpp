#include "base/core/ModuleHostContext.h"

#include <algorithm>

namespace Quillmark {

ModuleHostContext& ModuleHostContext::instance()
{
    static ModuleHostContext context;
    return context;
}

tresult ModuleHostContext::queryInterface(const FUID& iid, void** obj)
{
    for (FUnknown* context : m_contexts) {
        if (context->queryInterface(iid, obj) == kResultOk)
            return kResultOk;
    }
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

void ModuleHostContext::addContext(FUnknown* object)
{
    if (object)
        m_contexts.push_back(object);
}

void ModuleHostContext::removeContext(FUnknown* object)
{
    auto found = std::find(m_contexts.begin(), m_contexts.end(), object);
    if (found != m_contexts.end())
        m_contexts.erase(found);
}

} // namespace Quillmark
