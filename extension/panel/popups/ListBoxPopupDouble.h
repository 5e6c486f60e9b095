#pragma once

#include "extension/panel/popups/ListBoxPopup.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class UBitmap;
}

// A popup of two narrow eight-row lists side by side on "list_back_w", placed at an origin
// the page gives: a category in the first column (with markers) and its entries in the
// second. The page makes the second column active (setActiveColumn(1)) once it has filled
// it; a touch on the first list while the second is active goes back to the first column and
// clears the second. Rules of use as ListBoxPopup.
class ListBoxPopupDouble : public ListBoxPopup {
public:
    static constexpr Quillmark::int32 kColumnPitch = 192;

    ListBoxPopupDouble(TouchPanelView* page, const Quillmark::Point& origin);
    ~ListBoxPopupDouble() override;

    void setFirstColumnItems(std::vector<Quillmark::String> texts, std::vector<bool> flags);
    void setSecondColumnItems(std::vector<Quillmark::String> texts);
    void clearSecondColumn();
    // 0 or 1: that column's list highlights its selection, the other's does not; other values
    // and the active column change nothing.
    void setActiveColumn(Quillmark::int32 n);

    Quillmark::int32 activeColumn() const { return m_activeColumn; }
    Quillmark::int32 firstChosen() const { return m_firstChosen; }
    Quillmark::int32 secondChosen() const { return m_secondChosen; }
    const Quillmark::Point& origin() const { return m_origin; }
    const Quillmark::Rect& area() const { return m_area; }
    ListBox* firstList() const { return m_first.get(); }
    ListBox* secondList() const { return m_second.get(); }

    bool onMouseDown(Quillmark::UPoint& p) override;

protected:
    // The scrolling popup's form: its own background, the same columns.
    ListBoxPopupDouble(TouchPanelView* page, const Quillmark::Point& origin, const Quillmark::char8* background);

    bool takeChoice(ListBox* list, Quillmark::int32 index) override;
    void drawPopup(Quillmark::UDrawDevice& port) override;
    void onOpen() override;
    void onClose() override;

    // A touch inside the area: on the first list (back to the first column first), or on
    // the second list while it is active.
    void touchColumns(const Quillmark::Point& p);
    void setColumnHighlights();
    void drawBackground(Quillmark::UDrawDevice& port);

    const Quillmark::Rect& firstRect() const { return m_firstRect; }
    const Quillmark::Rect& secondRect() const { return m_secondRect; }

    Quillmark::Point m_origin;
    Quillmark::Rect m_area;
    Quillmark::Rect m_firstRect;
    Quillmark::Rect m_secondRect;
    Quillmark::int32 m_activeColumn = 0;
    Quillmark::int32 m_firstChosen = -1;
    Quillmark::int32 m_secondChosen = -1;
    Quillmark::IPtr<Quillmark::UBitmap> m_background;
    Quillmark::IPtr<ListBox> m_first;
    Quillmark::IPtr<ListBox> m_second;
};
