#include "base/modules/scripting/FScript.h"

#include "base/modules/scripting/FScriptResult.h"
#include "base/objects/attributes/FAttributeValue.h"

namespace Quillmark {

FScript::FScript(IScriptEngineContext::Handle handle, FScriptContext* context)
    : m_handle(handle)
    , m_context(context)
{
}

FScript::~FScript()
{
    IScriptEngineContext* engine = m_context ? m_context->getEngineContext() : nullptr;
    if (m_handle && engine)
        engine->releaseScript(m_handle);
}

bool FScript::run(FAttributeValue* result)
{
    IScriptEngineContext* engine = m_context ? m_context->getEngineContext() : nullptr;
    if (!engine || !m_handle)
        return false;
    IPtr<FScriptContext> keep = m_context;
    FScriptResult answer;
    if (engine->execute(m_handle, result ? &answer : nullptr) != kResultOk)
        return false;
    if (result)
        storeResult(answer.value, *result);
    return true;
}

void FScript::storeResult(const VariantValue& value, FAttributeValue& result)
{
    switch (value.type & ~(VariantValue::kOwner | VariantValue::kAllocated)) {
    case VariantValue::kInteger: result.setInt(value.intValue); break;
    case VariantValue::kFloat: result.setFloat(value.floatValue); break;
    case VariantValue::kString8: result.setString8(value.string8 ? value.string8 : "", false); break;
    case VariantValue::kString16: result.setString16(value.string16 ? value.string16 : u"", false); break;
    case VariantValue::kObject: result.setInterface(value.object, FAttributeValue::kShared); break;
    default: result.setInt(0); break;
    }
}

} // namespace Quillmark
