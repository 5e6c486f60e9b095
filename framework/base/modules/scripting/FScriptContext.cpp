#include "base/modules/scripting/FScriptContext.h"

#include "base/core/string/String.h"
#include "base/runtime/console/FConsole.h"

#include <cstring>
#include <string>

namespace Quillmark {

FScriptContext::FScriptContext(IScriptEngineContext* context)
    : m_context(context)
{
    if (!m_context)
        return;
    m_context->setErrorHandler(this);
    m_context->setOwner(static_cast<CmObject*>(this));
}

FScriptContext::FScriptContext(const FScriptContext& other)
    : CmObject(other)
    , IScriptErrorHandler()
    , m_context(other.m_context)
    , m_console(other.m_console)
{
}

FScriptContext::~FScriptContext() = default;

tresult FScriptContext::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IScriptErrorHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

IScriptEngineContext::Handle FScriptContext::compile(const char8* text, int32 length, const char8* source)
{
    if (!m_context || !text)
        return nullptr;
    if (length < 0)
        length = static_cast<int32>(std::strlen(text));
    if (length == 0)
        return nullptr;
    IScriptEngineContext::Handle handle = nullptr;
    if (m_context->compile(handle, text, length, 0, source) != kResultOk)
        return nullptr;
    return handle;
}

void FScriptContext::setConsole(FConsole* console)
{
    m_console = console;
}

FScriptContext* FScriptContext::ownerOf(IScriptEngineContext* context)
{
    CmObject* owner = context ? CmObject::fromInterface(context->getOwner()) : nullptr;
    return owner && owner->isTypeOf("FScriptContext", true) ? static_cast<FScriptContext*>(owner) : nullptr;
}

String FScriptContext::formatError(const FScriptError& error)
{
    auto text = [](const char8* value) { return value ? value : ""; };
    std::string line = std::string(text(error.sourceName)) + "(" + std::to_string(error.line) + "): Error "
        + (error.number ? std::to_string(error.number) : std::string()) + ": '" + text(error.quotedText) + "' "
        + text(error.message) + "\n";
    return String(line.c_str());
}

void FScriptContext::reportError(const FScriptError& error)
{
    if (!m_console)
        return;
    String line = formatError(error);
    line.toWideString();
    m_console->write(line.wideText());
}

} // namespace Quillmark
