#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UColumn;
class UColumnList;
class UDragImageWindow;
class UDrawPort;

// The header strip above a list or table: one cell per visible column of a column list,
// with the sort marker. The user sizes columns at their right edge (a double click fits
// one to its content), moves them by their header, sorts by a click and hides or shows
// them from the context menu. The header follows the width of its owner view.
class UColumnView : public UView {
    QM_CMOBJECT_CLASS(UColumnView, UView)
public:
    // Context menu tags; a column's entry is its number plus kColumnTag.
    static constexpr int32 kShowAllTag = 100;
    static constexpr int32 kHideAllTag = 101;
    static constexpr int32 kMoreTag = 102;
    static constexpr int32 kColumnTag = 103;
    // State bits.
    static constexpr int32 kTracking = 0x1;
    static constexpr int32 kOwnBackground = 0x2;
    // Pixels on either side of a column's right edge that size the column.
    static constexpr int32 kSizingZone = 3;

    // For creation by name: no list, no owner.
    UColumnView();
    // Depends on list and owner (either may be null); the scheme's column font.
    UColumnView(const URect& frame, UColumnList* list, UView* owner);
    UColumnView(const UColumnView& other);
    UColumnView& operator=(const UColumnView&) = delete;
    // Saves the list's arrangement.
    ~UColumnView() override;

    [[nodiscard]] CmObject* clone() const override { return new UColumnView(*this); }

    // A change of the list redraws; a new size of the owner (message 11) becomes the
    // header's width, 30 pixels more with fewer than two visible columns.
    void notify(CmObject* changed, int32 message) override;
    // "ContextMenu" and "MenuSelect" of the hide and show entries and "More...".
    int32 handleMessage(FMessage& message) override;

    // Opens the column chooser on a list, editing it in place. The chooser lies in the
    // skins layer, which installs it at start-up; null removes it.
    using ColumnChooser = void (*)(UColumnList& list);
    static void setColumnChooser(ColumnChooser chooser);
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    // Sorts by the column under the mouse, or moves it by dragging.
    virtual void onHeaderClick(UPoint& p);

    void setColumnList(UColumnList* list);
    UColumnList* getColumnList() const { return m_columnList; }
    void setBackground(const UBrush& brush);
    void setHeaderFont(const UFont& font) { m_font = font; }
    const UFont& getHeaderFont() const { return m_font; }
    // The column under the point of the client area, or null.
    UColumn* getColumnAt(const UPoint& p);
    UColumn* getSizingColumn() const { return m_sizingColumn; }
    UColumn* getHoverColumn() const { return m_hoverColumn; }
    // The picture of the header cell that follows the mouse while a column is moved; null
    // otherwise.
    UDragImageWindow* getDragImage() const { return m_dragImage; }

private:
    void watch(UColumnList* list, UView* owner);
    void unwatch();
    void redrawUnlessCollecting();
    void followOwnerWidth();
    void adaptTextColor(const UColor& background);
    void drawCell(UDrawPort& port, UColumn& column, const URect& cell);
    // Collects updates while the list tells its dependents, then redraws the window.
    void announceWidthChange();
    void autoSize();
    void trackSizing(UPoint& p);
    // Follows a press until it is released (false) or moves far enough to drag (true).
    bool pressBecomesDrag(UPoint& p);
    void trackMove(UPoint& p, UColumn& column);
    // Shows the header between left and right in a window of its own over that part.
    void showDragImage(int32 left, int32 right);
    // Moves the drag image by movement from the part it covered at first.
    void moveDragImage(int32 left, int32 movement);
    // Follows the mouse while a button is held and step answers true, scrolling the header
    // with it; step gets, and the call answers, the horizontal movement since the start.
    template<typename Step>
    int32 trackHorizontally(UPoint& p, Step step);
    void updateHover(const UPoint& p);

    IPtr<UView> m_owner;
    UColumn* m_sizingColumn = nullptr;
    UColumn* m_hoverColumn = nullptr;
    IPtr<UColumnList> m_columnList;
    UFont m_font;
    int32 m_state = 0;
    UBrush m_background;
    OPtr<UDragImageWindow> m_dragImage;
};

} // namespace Quillmark
