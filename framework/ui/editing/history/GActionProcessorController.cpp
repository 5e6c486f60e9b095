/*
 * Links an action processor to a history window: it makes the bound values, builds the views and
 * turns changes on either side into notices for its dependents. Processor changes arrive in
 * notify(), which refreshes the branch values and passes a notice on. Changes of its own values
 * also arrive there and go to valueChanged(), which calls the processor. The list reads the shown
 * branch and the filter back from here. Registration with the processor is paired with removal, so
 * at most one processor is watched at a time.
 */
#include "ui/editing/history/GActionProcessorController.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/editing/history/GActionBranchView.h"
#include "ui/editing/history/GActionFilterItem.h"
#include "ui/editing/history/GActionProcessorDef.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"

#include <cstring>

namespace Quillmark {

namespace {

TranslatableText removeBranchesQuestion { GActionProcessorController::kRemoveBranchesQuestion };
TranslatableText continueButton { u"Continue" };
TranslatableText cancelButton { u"Cancel" };
TranslatableText numberColumn { u"#" };
TranslatableText actionColumn { u"Action" };
TranslatableText timeColumn { u"Time" };
TranslatableText stateColumn { u"State" };
TranslatableText detailsColumn { u"Details" };

// The showAlert answer that askRemoveBranches() takes as a refusal; any other answer counts as
// consent.
constexpr int32 kCancelAnswer = 2;
constexpr int32 kListBackgroundBrush = 28;
constexpr uint64 kMatrixStyle = UMatrixView::kExtLastColumn | UScrollView::kAutoHideVertical
    | UScrollView::kAutoHideHorizontal | UScrollView::kBorder | UScrollView::kTitle | UScrollView::kVScroll
    | UScrollView::kHScroll;
constexpr uint64 kBranchesStyle = UScrollView::kAutoHideVertical | UScrollView::kAutoHideHorizontal
    | UScrollView::kBorder | UScrollView::kVScroll | UScrollView::kHScroll;

URect frameOf(UIElement* element)
{
    // An element that is missing or is not a view element gives an empty rectangle, since the cast
    // below needs a UIViewElement.
    if (!element || !element->isKindOf(UIViewElement::kKind))
        return URect();
    return URect(static_cast<UIViewElement*>(element)->getSize());
}

OPtr<UColumnList> historyColumns()
{
    OPtr<UColumnList> columns = adoptRef(new UColumnList);
    columns->addColumn(20, String(numberColumn.get()), 10);
    columns->addColumn(150, String(actionColumn.get()), 10);
    columns->addColumn(80, String(timeColumn.get()), 10);
    columns->addColumn(80, String(stateColumn.get()), 10);
    columns->addColumn(250, String(detailsColumn.get()), 100);
    return columns;
}

} // namespace

GActionProcessorController::GActionProcessorController(GActionProcessor* processor, IActionFilter* fixedFilter)
    : m_values(adoptRef(new UValueContainer))
    , m_processor(processor)
    , m_fixedFilter(fixedFilter)
{
    if (m_processor)
        m_processor->addDependent(this);
    makeValues();
    updateBranchValues();
}

// The copy has value objects of its own and registers itself with the processor, so both
// controllers get its notices; the fixed filter is shared as a plain pointer.
GActionProcessorController::GActionProcessorController(const GActionProcessorController& other)
    : FController(other)
    , m_values(adoptRef(new UValueContainer))
    , m_processor(other.m_processor)
    , m_fixedFilter(other.m_fixedFilter)
    , m_selectedBranch(other.m_selectedBranch)
{
    if (m_processor)
        m_processor->addDependent(this);
    makeValues();
    for (int32 index = 0; index < m_values->countValues(); ++index)
        m_values->getValueAt(index)->setValue(other.m_values->getValueAt(index)->getValue());
    // The loop carries over the values but not their enabled states, which are set here.
    updateBranchValues();
}

GActionProcessorController::~GActionProcessorController()
{
    if (m_processor)
        m_processor->removeDependent(this);
}

void GActionProcessorController::makeValues()
{
    // The list is made only if filters are registered at this moment; its entries are not extended
    // when more are added later. Entry 0, "-", stands for no filter, so the filter at index n sits
    // at entry n + 1.
    if (!m_fixedFilter && countActionFilters() > 0) {
        UStringListValue* list = m_values->addStringListValue(this, kFilterListTag, "filterList");
        list->addString(u"-");
        for (int32 index = 0; index < countActionFilters(); ++index) {
            const String* title = getActionFilterTitle(index);
            list->addString(title ? title->wideText() : u"");
        }
    }
    m_values->addValue(this, kActivateSelectedTag, "activateSelected");
    m_values->addValue(this, kRemoveInactiveTag, "removeInactive");
    m_values->addValue(this, kBranchesEnabledTag, "branchesEnabled");
    m_values->addValue(this, kPerformUndoTag, "performUndo");
    m_values->addValue(this, kPerformRedoTag, "performRedo");
}

bool GActionProcessorController::setProcessor(GActionProcessor* processor, bool notify)
{
    if (processor == m_processor.get())
        return false;
    // The old processor must drop this dependent before m_processor is overwritten, because
    // afterwards it can no longer be reached from here.
    if (m_processor)
        m_processor->removeDependent(this);
    m_processor = processor;
    if (m_processor)
        m_processor->addDependent(this);
    if (notify) {
        updateBranchValues();
        changed(kStructureChanged);
    }
    return true;
}

int32 GActionProcessorController::handleMessage(FMessage& message)
{
    if (!message.isMessage("ModelCompare"))
        return 0;
    return m_processor && message.getObject("Model") == m_processor.get() ? 1 : 0;
}

bool GActionProcessorController::checkCondition(const char8* name)
{
    if (!name)
        return false;
    if (std::strcmp(name, "hasFilters") == 0)
        return !m_fixedFilter && countActionFilters() > 0;
    if (std::strcmp(name, "showBranches") == 0)
        return GActionProcessor::getKeepBranches();
    return false;
}

UView* GActionProcessorController::createView(UIElement* element)
{
    if (!element)
        return nullptr;
    if (element->getName() == ConstString("matrix")) {
        auto* definition = new GActionProcessorDef(this);
        return new UMatrixView(frameOf(element), kMatrixStyle, definition, historyColumns().take(), -1, 0);
    }
    if (element->getName() == ConstString("branches")) {
        URect frame = frameOf(element);
        auto* branches = new GActionBranchView(this);
        auto* scroller = new UScrollView(frame, kBranchesStyle, branches, 0);
        if (UScheme* scheme = scroller->getScheme())
            scroller->setBackground(scheme->getBrush(kListBackgroundBrush));
        return scroller;
    }
    return nullptr;
}

int32 GActionProcessorController::getShownBranch(bool resolve)
{
    // Without resolve the caller may get kActiveBranch itself, which
    // GActionProcessorDef::rebuild() needs to tell the active path from a numbered branch.
    if (!resolve || m_selectedBranch != kActiveBranch)
        return m_selectedBranch;
    return m_processor ? m_processor->getCurrentBranch() : 0;
}

bool GActionProcessorController::isShowingActiveBranch()
{
    return m_processor && (m_selectedBranch == kActiveBranch || m_selectedBranch == m_processor->getCurrentBranch());
}

IActionFilter* GActionProcessorController::getCurrentFilter()
{
    if (m_fixedFilter)
        return m_fixedFilter;
    // Value 2 gives getActionFilter(1), the second filter, while value 0 gives index -1 and so
    // null, meaning no filtering. The list is absent when makeValues() found no filters.
    UValue* list = m_values->getValueByTag(kFilterListTag);
    return list ? getActionFilter(list->getValue() - 1) : nullptr;
}

void GActionProcessorController::selectBranch(int32 branch)
{
    // The active branch is stored as kActiveBranch rather than by number, so the window keeps
    // following it when another branch becomes active. With branch 2 active, selectBranch(2)
    // stores -1, and if -1 was already selected nothing is sent.
    if (m_processor && branch == m_processor->getCurrentBranch())
        branch = kActiveBranch;
    if (branch == m_selectedBranch)
        return;
    m_selectedBranch = branch;
    updateBranchValues();
    changed(kSelectionChanged);
}

void GActionProcessorController::updateBranchValues()
{
    // No processor counts as one branch, number 0. With two branches, 1 active and 0 selected,
    // both buttons are enabled; with kActiveBranch selected, shown equals active and the activate
    // button is off.
    int32 count = m_processor ? m_processor->getBranchCount() : 1;
    int32 active = m_processor ? m_processor->getCurrentBranch() : 0;
    int32 shown = m_selectedBranch == kActiveBranch ? active : m_selectedBranch;
    m_values->getValueByTag(kActivateSelectedTag)->setEnabled(active != shown);
    m_values->getValueByTag(kRemoveInactiveTag)->setEnabled(count > 1);
    m_values->getValueByTag(kBranchesEnabledTag)->setValue(GActionProcessor::getKeepBranches() ? 1 : 0);
}

bool GActionProcessorController::askRemoveBranches()
{
    return showAlert(removeBranchesQuestion.get(), kAlertWarning, continueButton.get(), cancelButton.get())
        != kCancelAnswer;
}

void GActionProcessorController::notify(CmObject* changed, int32 message)
{
    if (changed && changed == m_processor.get()) {
        // While the processor is busy, as in GActionProcessorDef::navigateTo(), its steps are not
        // passed on, so the list is not rebuilt for each single undo or redo.
        if (m_processor->getFlags() & GActionProcessor::kBusy)
            return;
        // A new action brings the window back to the active branch. If the selection moves,
        // selectBranch() sends its own kSelectionChanged ahead of the notice below.
        if (message == GActionProcessor::kActionAdded)
            selectBranch(kActiveBranch);
        updateBranchValues();
        bool structure = m_processor->getFlags() & GActionProcessor::kStructureChanged;
        this->changed(structure ? kStructureChanged : kProcessorChanged);
        return;
    }
    // The container lookup admits only this controller's own values; other senders go to the base
    // class.
    if (changed && changed->isTypeOf("UValue", true) && m_values->indexOfValue(static_cast<UValue*>(changed)) >= 0) {
        valueChanged(*static_cast<UValue*>(changed));
        return;
    }
    FController::notify(changed, message);
}

void GActionProcessorController::valueChanged(UValue& value)
{
    // The commands are pulses: GActionProcessorDef::pressValue() sets 1, notifies and then resets
    // to 0. They act only on a nonzero value, so a return to 0 runs nothing.
    bool on = value.getValue() != 0;
    switch (value.getTag()) {
    case kFilterListTag:
        changed(kFilterChanged);
        break;
    case kActivateSelectedTag:
        // Once the processor has switched, the selected number is the active branch, so the window
        // goes back to kActiveBranch and follows it. A failed switch leaves the selection alone.
        if (on && m_selectedBranch != kActiveBranch && m_processor && m_processor->selectBranch(m_selectedBranch))
            selectBranch(kActiveBranch);
        break;
    case kRemoveInactiveTag:
        if (!on || !m_processor)
            break;
        // With a single branch there is nothing to confirm, so pruneBranches() runs without the
        // question.
        if (m_processor->getBranchCount() > 1 && !askRemoveBranches())
            break;
        m_processor->pruneBranches();
        break;
    case kBranchesEnabledTag:
        // On cancel the value goes back to 1 and setKeepBranches() is not reached, so the switch
        // and the setting stay in step.
        if (!on && GActionProcessor::anyHistoryHasBranches() && !askRemoveBranches()) {
            value.setValue(1);
            break;
        }
        GActionProcessor::setKeepBranches(on);
        // Without a processor, no processor notice can arrive to refresh the values, so it is done
        // here.
        if (!m_processor)
            updateBranchValues();
        break;
    case kPerformUndoTag:
    case kPerformRedoTag: {
        if (!on || !m_processor)
            break;
        bool undo = value.getTag() == kPerformUndoTag;
        // With a filter, the step acts on the action the processor finds for that filter; without
        // one it is the plain next undo or redo.
        if (IActionFilter* filter = getCurrentFilter()) {
            if (undo)
                m_processor->undoSelected(m_processor->findUndoable(filter, true));
            else
                m_processor->redoSelected(m_processor->findRedoable(filter, true));
        } else if (undo) {
            m_processor->undo();
        } else {
            m_processor->redo();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Quillmark
