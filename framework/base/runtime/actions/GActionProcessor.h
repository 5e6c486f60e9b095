#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/actions/GActionProcessorBase.h"

namespace Quillmark {

class GActionNode;
class IActionHistoryObserver;
class IActionIterator;

// The processor that keeps an undo history as a tree: each node holds an action, the
// current node the last done one; undone actions follow it on the current path, and with
// branch keeping on, older continuations stay as side branches. Main thread only.
class GActionProcessor : public GActionProcessorBase {
    QM_CMOBJECT_CLASS(GActionProcessor, GActionProcessorBase)
public:
    // Change notices to dependents.
    enum Notice : int32 {
        kTreeChanged = 1,
        kActionAdded = 1000,
        kActionUndone = 1001,
        kActionRedone = 1002,
        kHistoryCleared = 1003,
        kBusyEnded = 1004,
    };
    enum Flag : uint32 {
        kBusy = 1,
        kBranchesNumbered = 2,
        kStructureChanged = 4,
        kKeepingChanged = 8,
    };
    using Clock = int64 (*)();

    GActionProcessor();
    ~GActionProcessor() override;
    GActionProcessor(const GActionProcessor&) = delete;
    GActionProcessor& operator=(const GActionProcessor&) = delete;

    // A history tree has one owner: a copy is refused (null).
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    void updateDone(int32 message) override;

    bool addAction(GAction* action) override;
    bool undo() override;
    bool redo() override;
    GAction* getUndoAction() override;
    GAction* getRedoAction() override;
    GAction* findAction(IActionFilter* filter) override;
    bool collectActions(IActionFilter* filter, ActionList& list) override;
    bool clearHistory() override;
    bool removeAction(GAction* action) override;
    bool purgeTargets(IActionFilter* filter) override;
    bool isLocked() const override;

    // Puts an executed action into the tree without merging; false when nothing was kept.
    bool recordAction(GAction* action);
    bool undoSelected(GAction* action);
    bool redoSelected(GAction* action);
    bool selectBranch(int32 index);
    bool undoUntil(IActionFilter* filter);
    bool redoUntil(IActionFilter* filter);
    GAction* findUndoable(IActionFilter* filter, bool nearOnly);
    GAction* findRedoable(IActionFilter* filter, bool nearOnly);
    // The current path: done actions newest first, undone ones in redo order; with a filter
    // only the matching ones.
    bool collectHistory(ActionList& done, ActionList& undone);
    bool collectHistory(IActionFilter* filter, ActionList& done, ActionList& undone);
    // Walks the history after the root in an iterator mode; the caller owns the reference.
    [[nodiscard]] IActionIterator* newIterator(int32 mode);
    int32 getCurrentBranch();
    int32 getBranchCount();
    uint32 getFlags() const { return m_flags; }
    // The root of the history tree (it holds no action); its views walk the tree from it.
    GActionNode* getRoot() const { return m_root; }
    void setBusy(bool busy);
    bool beginGroup();
    bool endGroup(const char16* title);
    bool pruneBranches();
    void setObserver(IActionHistoryObserver* observer) { m_observer = observer; }

    // Module settings.
    static void setMaxUndoSteps(int32 steps);
    static int32 getMaxUndoSteps();
    static void setMergeInterval(int32 milliseconds);
    static int32 getMergeInterval();
    static void setKeepBranches(bool keep);
    static bool getKeepBranches();
    static bool anyHistoryHasBranches();
    // The global group: the first processor that gets an action while it is open collects
    // it; endActionGroup records that processor's group with the title.
    static bool beginActionGroup();
    static bool endActionGroup(const char16* title);
    // The millisecond clock of merging; null restores the system's.
    static void setClock(Clock clock);

private:
    void removeSubtree(GActionNode* node);
    void removeChildren(GActionNode* node);
    void removeNode(GActionNode* node);
    void structureChanged();
    void numberBranches();
    bool undoAction(GAction* action);
    bool redoAction(GAction* action);
    // True when filter claims action, or one of its targets.
    static bool matches(GAction* action, IActionFilter* filter);
    static int64 now();

    GActionNode* m_root;
    GActionNode* m_current;
    int32 m_currentBranch { 0 };
    int32 m_branchCount { 1 };
    uint32 m_flags { 0 };
    int64 m_lastAddTime { 0 };
    IActionHistoryObserver* m_observer { nullptr };
    IPtr<GAction> m_pendingGroup;
    int32 m_groupDepth { 0 };
};

} // namespace Quillmark
