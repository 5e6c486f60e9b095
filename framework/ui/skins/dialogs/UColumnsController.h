#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

class UColumnList;
class UDrawPort;
class UMatrixView;
class URect;

// The controller of the "Choose Columns" dialog: a list of every column of a column list
// with a visibility box each, buttons that move the selected column up or down and show or
// hide it, and a field for its width. Edited in place, the list changes at once and
// "cancel" puts back a backup taken at the start; otherwise a copy is edited and "ok"
// writes it back. Both lists are held; the controller is a dependent of the one edited.
class UColumnsController : public UValueContainer {
    QM_CLASS(UColumnsController, UValueContainer)
public:
    enum Tag : int32 {
        kOkTag = 1,
        kCancelTag = -1,
        kUpTag = 100,
        kDownTag = 101,
        kShowTag = 102,
        kHideTag = 103,
        kWidthTag = 104,
    };
    static constexpr int32 kMaxWidth = 10000;
    static constexpr const char8* kListViewName = "columns";
    static constexpr const char8* kTemplateName = "chooseColumnsDlg";
    // The columns of the chooser's own list: the box and the name.
    static constexpr int32 kBoxColumn = 0;
    static constexpr int32 kNameColumn = 1;

    UColumnsController(UColumnList* columns, bool editInPlace);
    UColumnsController(const UColumnsController&) = delete;
    UColumnsController& operator=(const UColumnsController&) = delete;
    ~UColumnsController() override;

    // The list view for the element named kListViewName, made once; nothing for others.
    [[nodiscard]] UView* createView(UIElement* element) override;
    // The buttons, the width and changes of the edited list.
    void notify(CmObject* sender, int32 message) override;
    // Runs the dialog from the built-in template; returns when it closed.
    void openChooseColumnsDialog();
    // The column header's "More...": the dialog on list, editing it in place. The start-up
    // procedures install it behind every header (UColumnView::setColumnChooser).
    static void chooseColumns(UColumnList& list);

    // The list definition's parts: the cell of a column's row, a click in it, a selection.
    void drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row);
    bool editCell(int32 column, int32 row);
    void updateButtons(int32 row);
    // Shows or hides the column at the row's position when it is hideable.
    void toggleVisibility(int32 row);

    UColumnList* getWorkList() const { return m_workList.get(); }
    UMatrixView* getListView() const { return m_listView; }

private:
    void moveSelected(int32 step);
    void closeDialog();

    bool m_editInPlace;
    IPtr<UColumnList> m_workList;
    IPtr<UColumnList> m_otherList;
    // Owned by the dialog's view tree.
    UMatrixView* m_listView = nullptr;
};

} // namespace Quillmark
