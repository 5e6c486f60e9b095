/*
 * Keeps one process-wide crash handler in an atomic pointer: clients reach the service through the
 * class registry and set the handler, and the static handler() reads it back without touching the
 * service object.
 */
#include "ui/application/crash/CrashHandlerService.h"

#include "base/core/object/MetaClass.h"

#include <atomic>

namespace Quillmark {

namespace {

std::atomic<ICrashHandler*> s_crashHandler { nullptr };

MetaClass crashHandlerServiceRecord { nullptr, &CrashHandlerService::getCrashHandlerService,
    &ICrashHandlerService::iid };

} // namespace

CrashHandlerService& CrashHandlerService::instance()
{
    static CrashHandlerService service;
    return service;
}

FUnknown* CrashHandlerService::getCrashHandlerService()
{
    return static_cast<ICrashHandlerService*>(&instance());
}

ICrashHandler* CrashHandlerService::handler()
{
    return s_crashHandler.load();
}

tresult CrashHandlerService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ICrashHandlerService>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

bool CrashHandlerService::setCrashHandler(ICrashHandler* handler)
{
    ICrashHandler* none = nullptr;
    // Only the first non-null handler is stored; a later one gets false and changes nothing.
    // Nothing here clears it, so it must outlive every possible reader.
    return handler && s_crashHandler.compare_exchange_strong(none, handler);
}

} // namespace Quillmark
