#pragma once

#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

class IScriptEngineContext;

// The script engines in use (FScriptEngineEntry, owned). Engines come only from
// components of category "ScriptEngine" that a module registered itself; plug-in modules
// found in a folder are never asked. The first list made is the process-wide one.
class FScriptEngineList : public CmLinkedList {
    QM_CLASS(FScriptEngineList, CmLinkedList)
public:
    FScriptEngineList();
    FScriptEngineList(const FScriptEngineList&) = delete;
    FScriptEngineList& operator=(const FScriptEngineList&) = delete;
    ~FScriptEngineList() override;

    // The process-wide list, or null.
    static FScriptEngineList* instance();

    // A new context (one reference for the caller) of the first engine, found and
    // initialized on the first call; null when there is no engine or it makes no context.
    [[nodiscard]] IScriptEngineContext* createContext();

private:
    // Finds, makes and initializes the first registered engine; false when none works.
    bool addFirstEngine();
};

} // namespace Quillmark
