#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/scripting/IScriptEngine.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A script engine of the engine list and the component object it came from, one
// reference each; the engine is released first.
class FScriptEngineEntry : public CmObject {
    QM_CLASS(FScriptEngineEntry, CmObject)
public:
    FScriptEngineEntry(IScriptEngine* engine, FUnknown* component)
        : m_component(component)
        , m_engine(engine)
    {
    }
    FScriptEngineEntry(const FScriptEngineEntry& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new FScriptEngineEntry(*this); }

    IScriptEngine* getEngine() const { return m_engine; }

private:
    IPtr<FUnknown> m_component;
    IPtr<IScriptEngine> m_engine;
};

} // namespace Quillmark
