#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IScriptEngineContext;

// A script engine, asked of a component of category "ScriptEngine".
class IScriptEngine : public FUnknown {
public:
    static constexpr FUID iid { 0xFA1700CC, 0x45C64E36, 0x91C5F0CB, 0x87C054D6 };
    static constexpr const char8* kCategory = "ScriptEngine";

    // context is the host context; kResultOk when the engine is ready.
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
    // A new context with one reference for the caller.
    virtual tresult createContext(IScriptEngineContext*& context, int32 flags) = 0;

protected:
    ~IScriptEngine() = default;
};

} // namespace Quillmark
