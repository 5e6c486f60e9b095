/*
 * Presents the history as matrix rows and turns clicks, drags and keys into undo and redo.
 * rebuild() copies the shown branch's actions into m_actions and derives m_lastExecutedRow from
 * them; drawing, hit handling and navigation all work from these two. Navigation changes the
 * processor, not the list: the change comes back through the controller's notice to notify(),
 * which rebuilds. Arrow keys go through the controller's values, so they obey its filter, while a
 * click drives the processor directly.
 */
#include "ui/editing/history/GActionProcessorDef.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionNode.h"
#include "base/runtime/actions/GActionNodeIterator.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/IActionFilter.h"
#include "base/runtime/actions/IActionIterator.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/editing/history/GActionProcessorController.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

TranslatableText executedText { u"Executed" };
TranslatableText undoneText { u"Undone" };

// Shown for an action that is neither done nor undone.
constexpr const char16* kOtherStateText = u"~~~";
// Marks the value that editCell() opens, so that notify() can tell a details edit from other
// string values.
constexpr int32 kDetailsEditTag = 4;

// The list colours by index of the client's colours.
struct NamedListColor {
    int32 index;
    const char8* name;
};
const NamedListColor kListColors[] = {
    { UMatrixDef::kBackColor, "ssResultMvBackColor" },
    { UMatrixDef::kForeColor, "ssResultMvForeColor" },
    { UMatrixDef::kSelectColor, "ssResultMvSelectColor" },
    { UMatrixDef::kSelectTextColor, "ssResultMvSelectTextColor" },
    { UMatrixDef::kSortedTextColor, "ssResultMvSortedTextColor" },
    { UMatrixDef::kLineColor1, "ssResultMvLine1Color" },
    { UMatrixDef::kLineColor2, "ssResultMvLine2Color" },
    { UMatrixDef::kFocusColor, "ssResultMvFocusColor" },
    { UMatrixDef::kStripedRowColor, "ssResultMvStripedRowColor" },
};

// A null filter accepts every action; otherwise the filter is asked by a visit in kAsk mode.
bool claims(IActionFilter* filter, GAction* action)
{
    return !filter || action->visit(filter, GAction::kAsk, nullptr);
}

// A named colour of the skin as it is now, so that the line follows a skin reload; black
// without one.
UColor skinColor(UScheme* scheme, const char8* name)
{
    UColor color(kBlack);
    if (scheme)
        scheme->findNamedColor(name, color);
    return color;
}

} // namespace

GActionProcessorDef::GActionProcessorDef(GActionProcessorController* controller)
    : m_controller(controller)
{
    m_actions.setOwnership(CmContainer::kShared);
    if (m_controller)
        m_controller->addDependent(this);
}

GActionProcessorDef::GActionProcessorDef(const GActionProcessorDef& other)
    : UMatrixDef(other)
    , m_lastExecutedRow(other.m_lastExecutedRow)
    , m_controller(other.m_controller)
{
    m_actions.setOwnership(CmContainer::kShared);
    m_actions.addAll(other.m_actions);
}

GActionProcessorDef::~GActionProcessorDef()
{
    if (m_controller)
        m_controller->removeDependent(this);
}

GActionProcessor* GActionProcessorDef::getProcessor() const
{
    return m_controller ? m_controller->getProcessor() : nullptr;
}

// Null for a row outside the list, which is how callers recognise the empty last row.
GAction* GActionProcessorDef::actionAt(int32 row) const
{
    CmObject* item = m_actions.at(row);
    return item && item->isA("GAction") ? static_cast<GAction*>(item) : nullptr;
}

void GActionProcessorDef::notify(CmObject* changed, int32 message)
{
    if (changed && changed->isA("UStringValue") && static_cast<UValue*>(changed)->getTag() == kDetailsEditTag) {
        UMatrixView* view = getView();
        // The value carries no row, so the edited action is found through the view's selection.
        if (GAction* action = view ? actionAt(view->getSelectedIndex()) : nullptr) {
            String text;
            static_cast<UStringValue*>(changed)->toText(text);
            text.toWideString();
            action->setDescriptionID(text.wideText());
        }
        return;
    }
    if (changed != m_controller.get() || message == 1003 || message == GActionProcessor::kBusyEnded)
        return;
    // A notice that comes while the view is detached can be dropped, because attachChanged()
    // rebuilds the list on attaching.
    UMatrixView* view = getView();
    if (!view || !view->isAttached())
        return;
    // rebuild() stands first so that it runs for each notice. It compares only counts, and two
    // branches can have equal counts with different actions, so a new selection redraws in any
    // case.
    if (rebuild() || message == GActionProcessorController::kSelectionChanged)
        view->invalidate();
}

bool GActionProcessorDef::rebuild()
{
    UMatrixView* view = getView();
    // The edit control is closed before the list is refilled: a details edit finds its action by
    // row, and that row may hold another action afterwards.
    if (view)
        view->setEditControl(nullptr, false);
    int32 oldCount = m_actions.count();
    m_actions.removeAll();
    GActionProcessor* processor = getProcessor();
    int32 executed = 0;
    if (processor) {
        IActionFilter* filter = m_controller->getCurrentFilter();
        int32 branch = m_controller->getShownBranch(false);
        // The active branch is walked as the current path; any other branch is walked by its
        // number.
        int32 mode = branch == GActionProcessorController::kActiveBranch ? GActionNodeIterator::kCurrentPath : branch;
        OPtr<IActionIterator> walk = adoptRef(processor->newIterator(mode));
        while (!walk->isDone()) {
            GAction* action = walk->next();
            if (!action || !claims(filter, action))
                continue;
            m_actions.add(action);
            executed += action->getState() == GAction::kDone ? 1 : 0;
        }
    }
    // m_lastExecutedRow still holds the previous result here, so adding 1 gives the previous
    // executed count. With five actions listed and three done, the new last executed row is 2 and
    // the view gets six rows, the sixth being the empty one.
    bool changed = executed != m_lastExecutedRow + 1 || m_actions.count() != oldCount;
    m_lastExecutedRow = executed - 1;
    if (changed && view) {
        view->setRowCount(m_actions.count() + 1);
        // Scrolls to the end of the executed actions only after a change, so an unchanged rebuild
        // leaves the scroll position alone.
        view->makeCellVisible(-1, m_lastExecutedRow);
    }
    return changed;
}

bool GActionProcessorDef::getCellText(int32 row, String& text, int32 column)
{
    GAction* action = actionAt(row);
    if (!action)
        return false;
    switch (column) {
    case kNumberColumn:
        text.printf("%d", row + 1);
        return true;
    case kActionColumn:
        text.assign(action->getTitle());
        return true;
    case kTimeColumn:
        text.assign(u"");
        action->getTimeStamp().toString(text, true);
        return true;
    case kStateColumn: {
        int32 state = action->getState();
        text.assign(state == GAction::kDone ? executedText.get()
                : state == GAction::kUndone ? undoneText.get()
                                            : kOtherStateText);
        // More than one successor means that the history forks after this action; with two, the
        // cell reads "Executed - Br: 2".
        int32 children = action->getSuccessorCount();
        if (children > 1) {
            String branches;
            branches.printf(" - Br: %d", children);
            text.append(branches);
        }
        return true;
    }
    case kDetailsColumn:
        text.assign(u"");
        action->getDescription(text);
        return true;
    default:
        return false;
    }
}

bool GActionProcessorDef::executionLineIn(int32 row, int32 top, int32 bottom, int32& y)
{
    if (!m_controller || !m_controller->isShowingActiveBranch())
        return false;
    // The line lies on the border of two rows, and both report it. With last executed row 2, row 2
    // gives its bottom and row 3 its top. With nothing executed, only row 0 matches; with
    // everything executed, the empty last row supplies the lower side.
    if (row == m_lastExecutedRow) {
        y = bottom;
        return true;
    }
    if (row == m_lastExecutedRow + 1) {
        y = top;
        return true;
    }
    return false;
}

bool GActionProcessorDef::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    if (GAction* action = actionAt(row)) {
        String text;
        getCellText(row, text, column);
        port.getFont().setColor(action->getState() == GAction::kDone ? getColor(kForeColor) : UColor(kGray70));
        int32 alignment = column == kNumberColumn ? Graphics::kAlignRight : Graphics::kAlignLeft;
        port.drawString(text.wideText(), Rect(rect.left, rect.top, rect.right, rect.bottom), alignment, 0);
    }
    // Drawn after the text, so the line lies over it, and also for the empty last row, which has
    // no action.
    drawExecutionLine(port, rect, column, row);
    return true;
}

void GActionProcessorDef::drawExecutionLine(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    int32 y = 0;
    if (!executionLineIn(row, rect.top, rect.bottom, y))
        return;
    UScheme* scheme = getView() ? getView()->getScheme() : nullptr;
    port.setBrush(UBrush(skinColor(scheme, kLineHandleColor)));
    // The strip is two units high, centred on the border: for y = 40 it runs from 39 to 41. It
    // also reaches one unit past the cell on either side.
    port.fillRect(Rect(rect.left - 1, y - 1, rect.right + 1, y + 1));
    if (column != kNumberColumn)
        return;
    // Each of the two rows draws half of an arrowhead pointing right. In a row from 20 to 38, h is
    // 6: a line at the bottom puts the tip at 32, one at the top puts it at 26.
    int32 h = (rect.bottom - rect.top) / 3;
    int32 tip = y == rect.top ? y + h : y - h;
    UPolygon arrow;
    arrow.addPoint(Graphics::Point { double(rect.left), double(y) });
    arrow.addPoint(Graphics::Point { double(rect.left + h), double(y) });
    arrow.addPoint(Graphics::Point { double(rect.left), double(tip) });
    arrow.addPoint(Graphics::Point { double(rect.left), double(y) });
    port.setBrush(UBrush(skinColor(scheme, kLineArrowColor)));
    port.fillPolygon(arrow);
}

bool GActionProcessorDef::editCell(const URect& rect, int32 column, int32 row, bool byKeyboard)
{
    IViewEventController* events = viewEventController();
    bool doubleClick = !byKeyboard && events && events->isDoubleClick();
    // A single click in the details column does not edit; it falls through and navigates as in the
    // other columns.
    if (column == kDetailsColumn && (byKeyboard || doubleClick)) {
        if (GAction* action = actionAt(row)) {
            String text;
            action->getDescription(text);
            OPtr<UStringValue> value = adoptRef(new UStringValue);
            value->setText(text.wideText());
            editWithValue(value, kDetailsEditTag, 0, rect, nullptr);
            return true;
        }
    }
    // Only a mouse click on the active branch moves the history. Undo and redo work on that
    // branch, so the rows of another one cannot serve as targets.
    if (!getProcessor() || byKeyboard || !m_controller->isShowingActiveBranch())
        return false;
    navigateTo(row);
    UMatrixView* view = getView();
    UMatrixClient* client = view ? view->getMatrixClient() : nullptr;
    IViewEventController* controller = viewEventController();
    // Follows the pointer for as long as a button is held. The event controller is fetched again
    // in each round, and the loop ends when there is none or the application is quitting.
    while (client && controller && client->getMouseButtons() != 0 && controller->flushDisplay()
        && !controller->isQuitting()) {
        UPoint mouse;
        URect visible;
        int32 hitColumn = -1;
        int32 hitRow = -1;
        // Inside the view but on no cell means the empty last row (-1), and above the view means
        // row 0, which undoes everything listed. Anywhere else row keeps its last value.
        if (client->getMousePos(mouse)) {
            client->getVisibleRect(visible);
            if (view->hitTestCell(mouse, hitColumn, hitRow))
                row = hitRow;
            else if (visible.pointInside(mouse))
                row = -1;
            else if (mouse.x >= visible.left && mouse.x < visible.right && mouse.y < visible.top)
                row = 0;
            navigateTo(row);
        }
        controller = viewEventController();
    }
    return true;
}

void GActionProcessorDef::navigateTo(int32 row)
{
    GActionProcessor* processor = getProcessor();
    UMatrixView* view = getView();
    if (!processor)
        return;
    // Turns -1 into the index of the empty last row: with five actions there are six rows, so row
    // becomes 5.
    if (row < 0)
        row = (view ? view->getRowCount() : m_actions.count() + 1) - 1;
    // The line already lies above this row, so a drag that stays on one row does nothing.
    if (row - 1 == m_lastExecutedRow)
        return;
    // Busy must span the whole loop. The controller ignores the processor meanwhile, so m_actions
    // and m_lastExecutedRow stay as they were while the steps run.
    processor->setBusy(true);
    // The action just before the row: for the empty last row, the last one listed.
    GAction* action = actionAt(row);
    // The predecessor is taken from the history, not from the row above, because a filter may hide
    // actions between the two.
    GAction* target = action ? action->getPreviousAction() : actionAt(row - 1);
    // With last executed row 4, a click on row 2 compares 1 with 4 and undoes; with last executed
    // row 0, the same click redoes.
    bool undo = row - 1 < m_lastExecutedRow;
    // Steps until the next action to undo is the target. A step that returns false also ends the
    // loop, so an unreachable target cannot keep it running.
    while (processor->getUndoAction() != target && (undo ? processor->undo() : processor->redo())) {
    }
    processor->setBusy(false);
}

void GActionProcessorDef::pressValue(int32 tag)
{
    UValue* value = m_controller ? m_controller->getValue(tag) : nullptr;
    if (!value)
        return;
    // Acts like a button press: notifyTarget() runs while the value is 1, and the reset to 0
    // leaves it ready for the next press.
    value->setValue(1);
    value->notifyTarget();
    value->setValue(0);
}

bool GActionProcessorDef::keyDown(const UKeyCode& key)
{
    // Keys with modifiers, and all keys while another branch is shown, are left unhandled. Up and
    // Down Arrow count as handled even when there is nothing to undo or redo.
    if (key.modifiers != 0 || !m_controller || !m_controller->isShowingActiveBranch())
        return false;
    if (key.virtualKey == UKeyCode::kUpKey) {
        pressValue(GActionProcessorController::kPerformUndoTag);
        return true;
    }
    if (key.virtualKey == UKeyCode::kDownKey) {
        pressValue(GActionProcessorController::kPerformRedoTag);
        return true;
    }
    return false;
}

void GActionProcessorDef::setMatrixView(UMatrixView* view)
{
    // The base class takes the view first, a null one included; the colours and the focus setting
    // need a view.
    UMatrixDef::setMatrixView(view);
    if (!view)
        return;
    for (const NamedListColor& color : kListColors)
        setColorByName(color.index, color.name);
    if (UMatrixClient* client = view->getMatrixClient())
        client->setWantsFocus(true);
}

void GActionProcessorDef::viewChanged()
{
    UMatrixView* view = getView();
    if (view && view->isAttached())
        rebuild();
}

void GActionProcessorDef::attachChanged(bool attached)
{
    if (attached)
        rebuild();
}

void GActionProcessorDef::focusChanged(bool hasFocus)
{
    UMatrixView* view = getView();
    UMatrixClient* client = view ? view->getMatrixClient() : nullptr;
    if (!client)
        return;
    // Makes the matrix client the window's focus view when focus arrives. The redraw below happens
    // on gaining and on losing focus.
    if (hasFocus) {
        if (UWindow* window = client->getWindow())
            window->setFocusView(client);
    }
    client->invalidate();
}

} // namespace Quillmark
