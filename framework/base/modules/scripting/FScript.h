#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/modules/scripting/FScriptContext.h"

namespace Quillmark {

class FAttributeValue;

// A compiled script of a script context; it holds the context while it lives and gives
// the handle back to the engine when it goes.
class FScript : public CmObject {
    QM_CLASS(FScript, CmObject)
public:
    // Keeps the handle and a reference to the context.
    FScript(IScriptEngineContext::Handle handle, FScriptContext* context);
    // Not copied: two holders would give the one handle back twice.
    FScript(const FScript&) = delete;
    FScript& operator=(const FScript&) = delete;
    ~FScript() override;

    // Runs the script; a script that ran stores its result into result when one is given.
    // True when the engine ran it.
    bool run(FAttributeValue* result = nullptr);

    IScriptEngineContext::Handle getHandle() const { return m_handle; }
    FScriptContext* getContext() const { return m_context; }

    // Stores a script's result value into an attribute value: numbers, copies of texts,
    // objects with a reference; anything else empties it.
    static void storeResult(const VariantValue& value, FAttributeValue& result);

private:
    IScriptEngineContext::Handle m_handle;
    IPtr<FScriptContext> m_context;
};

} // namespace Quillmark
