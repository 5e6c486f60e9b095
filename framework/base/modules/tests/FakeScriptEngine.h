#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/scripting/FScriptArgs.h"
#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptResult.h"
#include "base/modules/scripting/IScriptEngine.h"
#include "base/modules/scripting/IScriptEngineContext.h"
#include "base/modules/scripting/IScriptErrorHandler.h"
#include "base/modules/scripting/IScriptObject.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quillmark::ScriptTests {

class FakeScriptContext;

// What a compiled script does when it runs; the answer is execute's.
using ScriptAction = std::function<tresult(FakeScriptContext& context, FScriptResult* result)>;
// A script function that the engine calls back.
using ScriptFunction = std::function<tresult(FScriptResult& result)>;

// An engine context that records the calls it gets and runs, for a compiled text, the
// action the test gave for that text. A text beginning with "error" does not compile: it
// reports an error record to the error handler instead.
class FakeScriptContext : public FObject, public IScriptEngineContext {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IScriptEngineContext>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    void setOwner(FUnknown* value) override { owner = value; }
    FUnknown* getOwner() override { return owner; }
    void setErrorHandler(IScriptErrorHandler* handler) override { errorHandler = handler; }
    void logMessage(const char8* text, int32) override { log.push_back(std::string("log ") + text); }
    tresult defineClass(const FScriptClassInfo& info) override
    {
        log.push_back(std::string("class ") + info.name);
        classes[info.name] = &info;
        return kResultOk;
    }
    tresult defineObject(const char8* name, IScriptObject* object) override
    {
        log.push_back(std::string("object ") + name);
        objects[name] = object;
        return kResultOk;
    }
    tresult defineFunction(const char8* name, Function function, int32, int32) override
    {
        log.push_back(std::string("function ") + name);
        globalFunctions[name] = function;
        return kResultOk;
    }
    tresult compile(Handle& handle, const char8* text, int32 length, int32, const char8* source) override
    {
        std::string script(text, size_t(length));
        log.push_back("compile " + script);
        sources.push_back(source ? source : "");
        if (script.rfind("error", 0) == 0) {
            FScriptError error;
            error.number = 5;
            error.line = 1;
            error.sourceName = source;
            error.quotedText = text;
            error.message = "does not compile";
            if (errorHandler)
                errorHandler->reportError(error);
            return kResultFailed;
        }
        scripts.push_back(std::make_unique<std::string>(script));
        handle = scripts.back().get();
        return kResultOk;
    }
    tresult execute(Handle handle, FScriptResult* result) override
    {
        const std::string& script = *static_cast<std::string*>(handle);
        log.push_back("execute " + script);
        auto action = actions.find(script);
        return action == actions.end() ? kResultOk : action->second(*this, result);
    }
    void releaseScript(Handle handle) override { log.push_back("release " + *static_cast<std::string*>(handle)); }
    tresult callFunction(IScriptObject*, int64 function, const FScriptArgs&, FScriptResult& result) override
    {
        log.push_back("call " + std::to_string(function));
        auto found = functions.find(function);
        return found == functions.end() ? kResultFailed : found->second(result);
    }

    // The global object of that name, or null.
    IScriptObject* object(const std::string& name) const
    {
        auto found = objects.find(name);
        return found == objects.end() ? nullptr : found->second.get();
    }
    // A new object of a defined class made by its create function (one reference), or null.
    OPtr<IScriptObject> create(const std::string& className, std::vector<VariantValue> arguments)
    {
        auto found = classes.find(className);
        if (found == classes.end())
            return nullptr;
        FScriptArgs args;
        args.count = int32(arguments.size());
        args.values = arguments.data();
        args.context = this;
        return adoptRef(found->second->create(args));
    }
    // Calls a method of an object by its name in the object's class description.
    int32 invoke(IScriptObject& target, const char8* method, std::vector<VariantValue> arguments, VariantValue& result)
    {
        const FScriptClassInfo* info = target.getClassInfo();
        for (int32 index = 0; info && index < info->methodCount; ++index) {
            if (std::strcmp(info->methods[index].name, method) != 0)
                continue;
            FScriptArgs args;
            args.count = int32(arguments.size());
            args.values = arguments.data();
            args.context = this;
            return target.invoke(info->methods[index].id, args, result);
        }
        return IScriptObject::kNotHandled;
    }

    FUnknown* owner = nullptr;
    IScriptErrorHandler* errorHandler = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> sources;
    std::map<std::string, ScriptAction> actions;
    std::map<int64, ScriptFunction> functions;
    std::map<std::string, const FScriptClassInfo*> classes;
    std::map<std::string, IPtr<IScriptObject>> objects;
    std::map<std::string, Function> globalFunctions;
    std::vector<std::unique_ptr<std::string>> scripts;
};

// An engine whose contexts are FakeScriptContext; the last one made is kept for the test.
class FakeScriptEngine : public FObject, public IScriptEngine {
public:
    QM_REFCOUNT_METHODS(FObject)
    static constexpr FUID cid { 0x7CAF676B, 0x574B4FB7, 0x8D634F7E, 0x4338BC4F };

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IScriptEngine>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult initialize(FUnknown* context) override { return context && !failInitialize ? kResultOk : kResultFailed; }
    tresult terminate() override { return kResultOk; }
    tresult createContext(IScriptEngineContext*& context, int32) override
    {
        lastContext = new FakeScriptContext;
        context = lastContext;
        return kResultOk;
    }

    static inline FakeScriptContext* lastContext = nullptr;
    static inline bool failInitialize = false;
};

// Registers the fake engine as the module's "ScriptEngine" component for its lifetime.
struct FakeScriptEngineRegistered {
    FakeScriptEngineRegistered()
    {
        FakeScriptEngine::lastContext = nullptr;
        FComponentRegistry::instance().registerComponent(
            IScriptEngine::kCategory, "Fake Script Engine", 1,
            [](FUnknown*, FComponentDescription&) -> FUnknown* {
                return static_cast<IScriptEngine*>(new FakeScriptEngine);
            },
            &FakeScriptEngine::cid);
    }
    ~FakeScriptEngineRegistered()
    {
        FComponentRegistry::instance().removeComponent(FakeScriptEngine::cid);
        FakeScriptEngine::failInitialize = false;
    }
    FakeScriptEngineRegistered(const FakeScriptEngineRegistered&) = delete;
    FakeScriptEngineRegistered& operator=(const FakeScriptEngineRegistered&) = delete;
};

// Values as a script passes them.
inline VariantValue scriptInteger(int64 number)
{
    VariantValue value;
    value.type = VariantValue::kInteger;
    value.intValue = number;
    return value;
}
inline VariantValue scriptFloat(double number)
{
    VariantValue value;
    value.type = VariantValue::kFloat;
    value.floatValue = number;
    return value;
}
// Borrowed: the text must outlive the value.
inline VariantValue scriptText(const char8* text)
{
    VariantValue value;
    value.type = VariantValue::kString8;
    value.string8 = text;
    return value;
}
// Borrowed: the object must outlive the value.
inline VariantValue scriptObject(FUnknown* object)
{
    VariantValue value;
    value.type = VariantValue::kObject;
    value.object = object;
    return value;
}

} // namespace Quillmark::ScriptTests
