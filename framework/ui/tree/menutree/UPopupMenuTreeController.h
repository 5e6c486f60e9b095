#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/views/view/UScrollView.h"

namespace Quillmark {

class GTreeView;
class GTreeViewer;
class UMenu;
class UMenuTreeInformer;

// The logic of the menu-tree popup: the values of the "MenuTreeSelector" template (the
// search text and five buttons, below) and the informer of the menu. Asked by the skin for
// the view "tree" it makes the tree view over its informer and keeps a reference to it. The
// menu must outlive the controller. Main thread only.
class UPopupMenuTreeController : public UValueContainer {
    QM_CLASS(UPopupMenuTreeController, UValueContainer)
public:
    // The values by tag: the search text, and the buttons that clear it, expand or collapse
    // every entry, close the popup and choose the current entry.
    static constexpr int32 kFilterTag = 100;
    static constexpr int32 kResetFilterTag = 101;
    static constexpr int32 kExpandAllTag = 102;
    static constexpr int32 kCollapseAllTag = 103;
    static constexpr int32 kCloseWindowTag = 104;
    static constexpr int32 kChooseSelectedTag = 105;
    // The tree view's viewer flags (no root row) and scroll flags (a vertical bar, no
    // screen copy).
    static constexpr uint32 kTreeViewerFlags = GTreeViewerBase::kHideRoot;
    static constexpr uint64 kTreeScrollFlags = UScrollView::kVScroll | UScrollView::kNoScreenCopy;

    explicit UPopupMenuTreeController(UMenu* menu);
    // Copies of the values, reporting to the copy, over the same informer; the copy has no
    // tree view until the skin asks it for one.
    UPopupMenuTreeController(const UPopupMenuTreeController& other);
    UPopupMenuTreeController& operator=(const UPopupMenuTreeController&) = delete;
    ~UPopupMenuTreeController() override;

    [[nodiscard]] CmObject* clone() const override { return new UPopupMenuTreeController(*this); }

    // The view "tree"; nothing for other names.
    [[nodiscard]] UView* createView(UIElement* element) override;
    // Acts on the changes of its own values.
    void notify(CmObject* changed, int32 message) override;

    UMenuTreeInformer* getInformer() const { return m_informer; }
    // Null until the skin asked for the view "tree".
    GTreeView* getTreeView() const { return m_treeView; }
    // The tree viewer inside the tree view, which takes the keys; null as the tree view.
    GTreeViewer* getTreeViewer() const;

private:
    void valueChanged(UValue& value);
    void expandAll(bool expand);

    IPtr<UMenuTreeInformer> m_informer;
    IPtr<GTreeView> m_treeView;
};

} // namespace Quillmark
