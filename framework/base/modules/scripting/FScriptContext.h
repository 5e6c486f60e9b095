#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/modules/scripting/IScriptEngineContext.h"
#include "base/modules/scripting/IScriptErrorHandler.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FConsole;

// The framework's side of one script engine context: it owns the context, receives its
// error reports and writes them to its console, and compiles script texts into handles.
class FScriptContext : public CmObject, public IScriptErrorHandler {
    QM_CLASS(FScriptContext, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Takes a reference to the engine context and becomes its owner and error handler.
    explicit FScriptContext(IScriptEngineContext* context);
    // Shares the engine context and the console.
    FScriptContext(const FScriptContext& other);
    FScriptContext& operator=(const FScriptContext&) = delete;
    // Releases the console, then the engine context (the members' order).
    ~FScriptContext() override;

    // Answers IScriptErrorHandler with a reference, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new FScriptContext(*this); }

    // The handle of the compiled text (length -1: up to its end), or null: an empty text
    // never reaches the engine, and a compile error gives none.
    IScriptEngineContext::Handle compile(const char8* text, int32 length, const char8* source);
    // The console error reports go to; null for none.
    void setConsole(FConsole* console);
    FConsole* getConsole() const { return m_console; }
    IScriptEngineContext* getEngineContext() const { return m_context; }

    // The owner of an engine context, when it is a script context of this module.
    static FScriptContext* ownerOf(IScriptEngineContext* context);

    // IScriptErrorHandler: "source(line): Error number: 'quoted' message" and a line feed.
    void reportError(const FScriptError& error) override;
    // The text reportError writes.
    static String formatError(const FScriptError& error);

private:
    IPtr<IScriptEngineContext> m_context;
    IPtr<FConsole> m_console;
};

} // namespace Quillmark
