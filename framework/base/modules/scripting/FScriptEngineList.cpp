#include "base/modules/scripting/FScriptEngineList.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/scripting/FScriptEngineEntry.h"
#include "base/modules/scripting/IScriptEngineContext.h"

namespace Quillmark {

namespace {

FScriptEngineList* g_scriptEngineList = nullptr;

// The first component of the category that the module registered itself: a plug-in
// class found in a folder is not taken.
FComponentDescription* firstRegisteredEngine()
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    for (int32 index = 0;; ++index) {
        FComponentDescription* description = registry.findComponent(IScriptEngine::kCategory, index);
        if (!description || !description->isTypeOf("FPluginComponent", true))
            return description;
    }
}

} // namespace

FScriptEngineList::FScriptEngineList()
{
    setOwnership(kOwned);
    if (!g_scriptEngineList)
        g_scriptEngineList = this;
}

FScriptEngineList::~FScriptEngineList()
{
    if (g_scriptEngineList == this)
        g_scriptEngineList = nullptr;
}

FScriptEngineList* FScriptEngineList::instance()
{
    return g_scriptEngineList;
}

bool FScriptEngineList::addFirstEngine()
{
    FComponentDescription* description = firstRegisteredEngine();
    if (!description)
        return false;
    // The module's component registry is the host context engines are started with.
    FUnknown* host = static_cast<IComponentRegistry*>(&FComponentRegistry::instance());
    OPtr<FUnknown> component = adoptRef(description->createInstance(host));
    OPtr<IScriptEngine> engine = adoptRef(queryInterfaceOf<IScriptEngine>(component.get()));
    if (!engine || engine->initialize(host) != kResultOk)
        return false;
    CmObject* entry = new FScriptEngineEntry(engine.get(), component.get());
    if (append(entry))
        return true;
    entry->release();
    return false;
}

IScriptEngineContext* FScriptEngineList::createContext()
{
    if (count() == 0 && !addFirstEngine())
        return nullptr;
    auto* entry = static_cast<FScriptEngineEntry*>(at(0));
    IScriptEngineContext* context = nullptr;
    if (entry->getEngine()->createContext(context, 0) != kResultOk) {
        if (context)
            context->release();
        return nullptr;
    }
    return context;
}

} // namespace Quillmark
