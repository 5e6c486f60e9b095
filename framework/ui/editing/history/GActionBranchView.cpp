#include "ui/editing/history/GActionBranchView.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionNode.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/IActionFilter.h"
#include "ui/editing/history/GActionProcessorController.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/skin/ISkinBitmapSource.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <deque>

namespace Quillmark {

namespace {

constexpr int32 kBranchesFont = 5;
constexpr int32 kLineWidth = 2;

void drawBlob(UDrawPort& port, UBitmap* bitmap, const Rect& into)
{
    port.drawBitmap(bitmap, Rect(0, 0, bitmap->getWidth(), bitmap->getHeight()), into, 0);
}

void branchLine(UDrawPort& port, int32 x1, int32 y1, int32 x2, int32 y2)
{
    port.moveTo(Point(x1, y1));
    port.lineTo(Point(x2, y2));
}

} // namespace

// The skin resources of the view, looked up for each drawing so that they follow a skin
// reload (the bitmaps are the skin's, borrowed for the drawing).
struct GActionBranchView::Resources {
    UColor activeBackground;
    UColor selectedBackground;
    UColor undoneText;
    UColor executedText;
    UColor line;
    UBitmap* executedBlob = nullptr;
    UBitmap* undoneBlob = nullptr;
    UBitmap* executedSkipped = nullptr;
    UBitmap* undoneSkipped = nullptr;

    bool complete() const { return executedBlob && undoneBlob && executedSkipped && undoneSkipped; }
    void lookUp(UScheme* scheme)
    {
        if (scheme) {
            scheme->findNamedColor("activeBranchBackgroundColor", activeBackground);
            scheme->findNamedColor("selectedBranchBackgroundColor", selectedBackground);
            scheme->findNamedColor("undoneActionsTextColor", undoneText);
            scheme->findNamedColor("executedActionsTextColor", executedText);
            scheme->findNamedColor("connectionLineColor", line);
        }
        if (ISkinBitmapSource* source = ISkinBitmapSource::current()) {
            executedBlob = source->getBitmap("bmExecutedActionBlob", true);
            undoneBlob = source->getBitmap("bmUndoneActionBlob", true);
            executedSkipped = source->getBitmap("bmExecutedSkippedActionBlob", true);
            undoneSkipped = source->getBitmap("bmUndoneSkippedActionBlob", true);
        }
    }
};

struct GActionBranchView::LayoutState {
    int32 nextRow = 0;
    int32 branch = 0;
    int32 deepest = 0;
    IActionFilter* filter = nullptr;
    GAction* undoAction = nullptr;
    bool skipped = false;
};

GActionBranchView::GActionBranchView(GActionProcessorController* controller)
    : UView(URect(0, 0, kCellWidth, kCellHeight), nullptr)
    , m_controller(controller)
{
    if (m_controller)
        m_controller->addDependent(this);
    setWantsFocus(true);
}

GActionBranchView::~GActionBranchView()
{
    if (m_controller)
        m_controller->removeDependent(this);
}

GActionProcessor* GActionBranchView::getProcessor() const
{
    return m_controller ? m_controller->getProcessor() : nullptr;
}

URect GActionBranchView::cellOf(int32 row, int32 depth)
{
    return URect(depth * kCellWidth, row * kRowHeight, depth * kCellWidth + kCellWidth, row * kRowHeight + kCellHeight);
}

void GActionBranchView::notify(CmObject* changed, int32 message)
{
    if (changed != m_controller.get()) {
        UView::notify(changed, message);
        return;
    }
    if (!isAttached())
        return;
    if (message == 1003 || message == GActionProcessor::kBusyEnded) {
        UKeyCode key(0, message == 1003 ? UKeyCode::kDownKey : UKeyCode::kUpKey, 0);
        onKeyDown(key);
        return;
    }
    if (message != GActionProcessorController::kSelectionChanged)
        layout(message == GActionProcessorController::kStructureChanged);
    invalidate();
}

void GActionBranchView::layout(bool full)
{
    GActionProcessor* processor = getProcessor();
    if (!full) {
        // Breadth first to the node of the undo action.
        GAction* undo = processor ? processor->getUndoAction() : nullptr;
        std::deque<GActionBranchNode*> queue;
        if (m_root)
            queue.push_back(m_root);
        while (!queue.empty()) {
            GActionBranchNode* node = queue.front();
            queue.pop_front();
            if (undo && node->getAction() == undo) {
                makeRectVisible(cellOf(node->getRow(), node->getDepth()), 0);
                break;
            }
            for (int32 index = 0; index < node->countChildren(); ++index)
                queue.push_back(node->getChild(index));
        }
        return;
    }
    m_root = nullptr;
    m_undoNode = nullptr;
    m_rows.clear();
    LayoutState state;
    GActionNode* treeRoot = processor ? processor->getRoot() : nullptr;
    if (treeRoot) {
        m_root = adoptRef(new GActionBranchNode(treeRoot->getAction(), 0, -1, false));
        state.filter = m_controller->getCurrentFilter();
        state.undoAction = processor->getUndoAction();
        for (int32 index = 0; index < treeRoot->countChildren(); ++index) {
            if (index > 0)
                ++state.branch;
            visit(*treeRoot->getChild(index), *m_root, 0, state);
        }
    }
    URect corner = cellOf(state.nextRow, state.deepest);
    URect size(0, 0, corner.right, corner.bottom);
    if (UScrollView* scroller = findScrollView(1)) {
        URect visible;
        scroller->getContentArea(visible);
        size.right = std::max(size.right, visible.right - visible.left);
        size.bottom = std::max(size.bottom, visible.bottom - visible.top);
    }
    URect frame = getFrame();
    if (frame.right - frame.left != size.right || frame.bottom - frame.top != size.bottom)
        setSize(URect(frame.left, frame.top, frame.left + size.right, frame.top + size.bottom), true);
}

// The nodes of a tree node's children, depth first; hidden actions give no node.
void GActionBranchView::visit(GActionNode& treeNode, GActionBranchNode& parent, int32 depth, LayoutState& state)
{
    GAction* action = treeNode.getAction();
    bool shown = action && (!state.filter || action->visit(state.filter, GAction::kAsk, nullptr));
    GActionBranchNode* layoutParent = &parent;
    int32 childDepth = depth;
    if (shown) {
        if (parent.countChildren() > 0) {
            ++state.nextRow;
            m_rows.push_back(state.branch);
        } else if (m_rows.empty()) {
            m_rows.push_back(state.branch);
        }
        auto* node = new GActionBranchNode(action, state.nextRow, depth, state.skipped);
        parent.addChild(node);
        node->release();
        state.skipped = false;
        state.deepest = std::max(state.deepest, depth);
        if (action == state.undoAction)
            m_undoNode = node;
        layoutParent = node;
        childDepth = depth + 1;
    } else {
        state.skipped = true;
    }
    for (int32 index = 0; index < treeNode.countChildren(); ++index) {
        if (index > 0)
            ++state.branch;
        visit(*treeNode.getChild(index), *layoutParent, childDepth, state);
    }
}

bool GActionBranchView::draw(const URect& update)
{
    Resources resources;
    resources.lookUp(getScheme());
    if (!resources.complete() || !m_root)
        return UView::draw(update);
    UDrawPort port(this);
    port.setPen(UPen(resources.line, kLineWidth, false));
    if (UScheme* scheme = getScheme())
        port.setFont(scheme->getFont(kBranchesFont));
    GActionProcessor* processor = getProcessor();
    int32 active = processor ? processor->getCurrentBranch() : 0;
    int32 shown = m_controller->getShownBranch(true);
    auto fillRow = [&](int32 branch, const UColor& color) {
        int32 row = rowOfBranch(branch);
        if (row < 0)
            return;
        Rect rect(0, row * kRowHeight, getWidth(), row * kRowHeight + kCellHeight);
        rect.inset(-1, -3);
        if (!rect.rectOverlap(update))
            return;
        port.setBrush(UBrush(color));
        port.fillRect(rect);
    };
    fillRow(shown, shown == active ? resources.activeBackground : resources.selectedBackground);
    if (shown != active)
        fillRow(active, resources.activeBackground);
    std::deque<GActionBranchNode*> queue { m_root };
    while (!queue.empty()) {
        GActionBranchNode* node = queue.front();
        queue.pop_front();
        if (node->getAction())
            drawNode(port, *node, update, resources);
        for (int32 index = 0; index < node->countChildren(); ++index)
            queue.push_back(node->getChild(index));
    }
    return UView::draw(update);
}

void GActionBranchView::drawNode(UDrawPort& port, GActionBranchNode& node, const URect& update,
    const Resources& resources)
{
    URect cell = cellOf(node.getRow(), node.getDepth());
    if (!cell.rectOverlap(update))
        return;
    int32 y = cell.top + kCellHeight / 2;
    Rect blob(cell.right - kBlobWidth, cell.top + 1, cell.right, cell.bottom - 1);
    GAction* action = node.getAction();
    if (node.isSkipped()) {
        Rect marker(cell.left, cell.top, cell.right - kBlobWidth, cell.bottom);
        marker.inset(2, 6);
        marker.top += 1;
        branchLine(port, cell.left, y, marker.left - 1, y);
        branchLine(port, marker.left + 7, y, marker.right + 1, y);
        GAction* before = action->getPreviousAction();
        bool executedBefore = before && before->getState() == GAction::kDone;
        drawBlob(port, executedBefore ? resources.executedSkipped : resources.undoneSkipped, marker);
    } else {
        branchLine(port, cell.left, y, blob.left - 1, y);
    }
    bool executed = action->getState() == GAction::kDone;
    drawBlob(port, executed ? resources.executedBlob : resources.undoneBlob, blob);
    String number;
    number.printf("%d", node.getDepth() + 1);
    number.toWideString();
    port.getFont().setColor(executed ? resources.executedText : resources.undoneText);
    port.drawString(number.wideText(), blob, 0, 0);
    if (node.countChildren() < 2)
        return;
    int32 x = cell.right - 11;
    int32 fromY = cell.bottom - 1;
    for (int32 index = 1; index < node.countChildren(); ++index) {
        GActionBranchNode* child = node.getChild(index);
        URect childCell = cellOf(child->getRow(), child->getDepth());
        int32 toY = childCell.top + kCellHeight / 2;
        branchLine(port, x, fromY, x, toY);
        branchLine(port, x, toY, childCell.left, toY);
        fromY = toY;
    }
}

int32 GActionBranchView::rowOfBranch(int32 branch) const
{
    auto found = std::find(m_rows.begin(), m_rows.end(), branch);
    return found == m_rows.end() ? -1 : int32(found - m_rows.begin());
}

void GActionBranchView::selectRow(int32 row)
{
    if (row < 0 || row >= int32(m_rows.size()))
        return;
    m_controller->selectBranch(m_rows[size_t(row)]);
}

bool GActionBranchView::onMouseDown(UPoint& p)
{
    GActionProcessor* processor = getProcessor();
    if (!processor || m_rows.empty())
        return false;
    int32 row = std::clamp(p.y / kRowHeight, 0, int32(m_rows.size()) - 1);
    int32 branch = m_rows[size_t(row)];
    m_controller->selectBranch(branch);
    IViewEventController* events = viewEventController();
    if (branch != processor->getCurrentBranch() && events && events->isDoubleClick())
        processor->selectBranch(branch);
    return true;
}

bool GActionBranchView::onKeyDown(const UKeyCode& key)
{
    GActionProcessor* processor = getProcessor();
    if (!processor)
        return false;
    bool activation = key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey;
    if (activation && key.modifiers != 0) {
        processor->selectBranch(m_controller->getSelectedBranch());
        return true;
    }
    if (key.modifiers != 0 || (key.virtualKey != UKeyCode::kUpKey && key.virtualKey != UKeyCode::kDownKey))
        return false;
    int32 row = rowOfBranch(m_controller->getShownBranch(true));
    int32 next = row + (key.virtualKey == UKeyCode::kUpKey ? -1 : 1);
    if (row < 0 || next < 0 || next >= int32(m_rows.size()))
        return false;
    selectRow(next);
    return true;
}

void GActionBranchView::onFocus()
{
    if (UWindow* window = getWindow())
        window->setFocusView(this);
    invalidate();
}

void GActionBranchView::onFocusLost()
{
    invalidate();
}

void GActionBranchView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
}

bool GActionBranchView::attached(UView* parent)
{
    layout(true);
    return UView::attached(parent);
}

} // namespace Quillmark
