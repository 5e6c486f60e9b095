#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

#include <vector>

namespace Quillmark {

class ConstString;
class GAction;
class IActionFilter;
class GActionTarget;

using ActionList = std::vector<IPtr<GAction>>;

// Takes executed actions and keeps them so that they can be undone and redone. The editor
// layer talks to every processor through this class. Main thread only.
class GActionProcessorBase : public CmObject {
    QM_CMOBJECT_CLASS(GActionProcessorBase, CmObject)
public:
    // Told of a processor that goes, before its base part is destroyed.
    using DestroyHook = void (*)(GActionProcessorBase* processor);

    GActionProcessorBase() = default;
    GActionProcessorBase(const GActionProcessorBase& other) = default;
    GActionProcessorBase& operator=(const GActionProcessorBase&) = delete;
    // Stops being the default processor and tells the destroy hook.
    ~GActionProcessorBase() override;

    // Gives action the title (when one is given), executes it and adds it when that works.
    virtual bool perform(GAction* action, const char16* title);
    virtual bool addAction(GAction* action) = 0;
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual GAction* getUndoAction() = 0;
    virtual GAction* getRedoAction() = 0;
    virtual GAction* findAction(IActionFilter* filter) = 0;
    // Adds every matching action to list; true when it added any.
    virtual bool collectActions(IActionFilter* filter, ActionList& list) = 0;
    virtual bool clearHistory() = 0;
    virtual bool removeAction(GAction* action) = 0;
    virtual bool purgeTargets(IActionFilter* filter) = 0;
    // Locks nest; the first lock and the last unlock refresh the edit menus.
    virtual void setLocked(bool lock);
    virtual bool isLocked() const { return m_lockCount > 0; }

    // The application's processor, used when a caller names none; null when there is none.
    static GActionProcessorBase* getDefault();
    static void setDefault(GActionProcessorBase* processor);

    // The receiver of "UpdateEditMenus" (the application installs itself); null: nobody.
    static void setEditMenuReceiver(CmObject* receiver);
    // Posts "UpdateEditMenus" to the receiver, once while one waits.
    static void postUpdateEditMenus();
    // The application installs one so that a processor it acts on is forgotten; null: none.
    static void setDestroyHook(DestroyHook hook);

private:
    int32 m_lockCount { 0 };
};

// Performs target as an action of its own through processor (null: the default
// processor). False when there is no processor or the action did not work.
bool performTarget(GActionTarget* target, const char16* title, GActionProcessorBase* processor);

} // namespace Quillmark
