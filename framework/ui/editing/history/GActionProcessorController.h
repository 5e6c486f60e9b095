#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class GActionProcessor;
class IActionFilter;

// The controller of the "Edit History" window: the values its template binds to (the filter
// menu, the branch buttons and switch, undo and redo by key), the two views it makes ("matrix",
// the list of the shown branch's actions, and "branches", the branch view in a scroll view),
// the conditions "hasFilters" and "showBranches", and the branch the window shows (-1: the
// processor's active one). It depends on its processor and tells its own dependents: a new
// selection (kSelectionChanged), a changed branch structure (kStructureChanged), a new
// filter (kFilterChanged), any other change of the processor (kProcessorChanged). It ignores
// the processor while it navigates. Main thread only.
class GActionProcessorController : public FController {
    QM_CLASS(GActionProcessorController, FController)
public:
    enum Notice : int32 {
        kProcessorChanged = 1,
        kSelectionChanged = 1000,
        kStructureChanged = 1001,
        kFilterChanged = 1002,
    };
    enum ValueTag : int32 {
        kFilterListTag = 100,
        kActivateSelectedTag = 101,
        kRemoveInactiveTag = 102,
        kBranchesEnabledTag = 103,
        kPerformUndoTag = 104,
        kPerformRedoTag = 105,
    };
    static constexpr int32 kActiveBranch = -1;
    static constexpr const char16* kRemoveBranchesQuestion
        = u"This will remove all inactive redo branches.\n\nDo you want to continue?";

    // Holds processor (may be null); the fixed filter is not owned and hides the filter menu.
    GActionProcessorController(GActionProcessor* processor, IActionFilter* fixedFilter);
    GActionProcessorController(const GActionProcessorController& other);
    GActionProcessorController& operator=(const GActionProcessorController&) = delete;
    ~GActionProcessorController() override;

    [[nodiscard]] CmObject* clone() const override { return new GActionProcessorController(*this); }
    void notify(CmObject* changed, int32 message) override;
    // "ModelCompare": 1 when "Model" is this controller's processor.
    int32 handleMessage(FMessage& message) override;

    UValue* findValue(const char8* name) override { return m_values->findValue(name); }
    bool checkCondition(const char8* name) override;
    [[nodiscard]] UView* createView(UIElement* element) override;

    GActionProcessor* getProcessor() const { return m_processor; }
    // False when it is the one held; with notify, updates the branch values and tells
    // kStructureChanged.
    bool setProcessor(GActionProcessor* processor, bool notify);
    bool setProcessor(GActionProcessor* processor) { return setProcessor(processor, true); }
    void selectBranch(int32 branch);
    int32 getSelectedBranch() const { return m_selectedBranch; }
    // With resolve, kActiveBranch is the processor's active branch (0 without a processor).
    int32 getShownBranch(bool resolve);
    bool isShowingActiveBranch();
    IActionFilter* getCurrentFilter();
    UValue* getValue(int32 tag) const { return m_values->getValueByTag(tag); }

private:
    void makeValues();
    void updateBranchValues();
    void valueChanged(UValue& value);
    bool askRemoveBranches();

    OPtr<UValueContainer> m_values;
    IPtr<GActionProcessor> m_processor;
    IActionFilter* m_fixedFilter;
    int32 m_selectedBranch { kActiveBranch };
};

} // namespace Quillmark
