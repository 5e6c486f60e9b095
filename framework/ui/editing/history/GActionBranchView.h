#pragma once

#include "base/core/object/IPtr.h"
#include "ui/editing/history/GActionBranchNode.h"
#include "ui/views/view/UView.h"

#include <vector>

namespace Quillmark {

class GActionNode;
class GActionProcessor;
class GActionProcessorController;
class IActionFilter;
class UDrawPort;

// The undo tree of the history window's processor as rows of blobs: one row per branch, one
// blob per action the controller's filter shows, lines joining each action to the one before
// and forking where a branch begins. A click selects a row's branch in the controller, a
// double click activates it; Up and Down Arrow select the neighbouring rows, Return or Enter
// with a modifier activate the selection. It depends on its controller. Main thread only.
class GActionBranchView : public UView {
public:
    static constexpr int32 kCellWidth = 33;
    static constexpr int32 kRowHeight = 40;
    static constexpr int32 kCellHeight = 20;
    static constexpr int32 kBlobWidth = 22;

    explicit GActionBranchView(GActionProcessorController* controller);
    GActionBranchView(const GActionBranchView&) = delete;
    GActionBranchView& operator=(const GActionBranchView&) = delete;
    ~GActionBranchView() override;

    void notify(CmObject* changed, int32 message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onKeyDown(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;
    void onSize(const URect& oldClient) override;
    bool attached(UView* parent) override;

    GActionProcessor* getProcessor() const;
    // Lays the tree out afresh (full) or only scrolls to the node of the undo action.
    void layout(bool full);
    GActionBranchNode* getLayoutRoot() const { return m_root; }
    // The branch number shown in each row.
    const std::vector<int32>& getRows() const { return m_rows; }
    // The node of the processor's undo action, found by the last full layout.
    GActionBranchNode* getUndoNode() const { return m_undoNode; }
    static URect cellOf(int32 row, int32 depth);

private:
    struct LayoutState;
    struct Resources;
    void visit(GActionNode& treeNode, GActionBranchNode& parent, int32 depth, LayoutState& state);
    void selectRow(int32 row);
    int32 rowOfBranch(int32 branch) const;
    void drawNode(UDrawPort& port, GActionBranchNode& node, const URect& update, const Resources& resources);

    IPtr<GActionProcessorController> m_controller;
    IPtr<GActionBranchNode> m_root;
    GActionBranchNode* m_undoNode { nullptr };
    std::vector<int32> m_rows;
};

} // namespace Quillmark
