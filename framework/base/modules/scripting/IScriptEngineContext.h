#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IScriptErrorHandler;
class IScriptObject;
struct FScriptArgs;
struct FScriptClassInfo;
struct FScriptResult;

// One context of a script engine, in which the framework defines its objects, classes and
// functions and compiles and runs scripts. Operations answer kResultOk on success.
class IScriptEngineContext : public FUnknown {
public:
    static constexpr FUID iid { 0xED793AC3, 0x11454AB0, 0x89E46C48, 0x40957ECC };
    // A compiled script, opaque to the framework.
    using Handle = void*;
    // A global function: answers kResultOk when it ran.
    using Function = tresult (*)(const FScriptArgs& args, FScriptResult* result);

    // The framework object that owns the context (borrowed), answered by getOwner.
    virtual void setOwner(FUnknown* owner) = 0;
    virtual FUnknown* getOwner() = 0;
    virtual void setErrorHandler(IScriptErrorHandler* handler) = 0;
    // Reports a script-level error text.
    virtual void logMessage(const char8* text, int32 flags) = 0;
    virtual tresult defineClass(const FScriptClassInfo& info) = 0;
    // A global object; the engine keeps its own reference.
    virtual tresult defineObject(const char8* name, IScriptObject* object) = 0;
    virtual tresult defineFunction(const char8* name, Function function, int32 argumentCount, int32 flags) = 0;
    // source names the script in error reports; may be null.
    virtual tresult compile(Handle& handle, const char8* text, int32 length, int32 flags, const char8* source) = 0;
    // result may be null.
    virtual tresult execute(Handle handle, FScriptResult* result) = 0;
    virtual void releaseScript(Handle handle) = 0;
    // Calls a function reference (VariantValue::kFunction) with the arguments.
    virtual tresult callFunction(IScriptObject* self, int64 function, const FScriptArgs& args, FScriptResult& result)
        = 0;

protected:
    ~IScriptEngineContext() = default;
};

} // namespace Quillmark
