#pragma once

#include "extension/panel/popups/ListBoxPopup.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class IValue;
class UBitmap;
class UMenu;
}

// A popup of one narrow eight-row list on "list_back_s", placed at an origin the page
// gives. Rules of use as ListBoxPopup.
class ListBoxPopupSingle : public ListBoxPopup {
public:
    ListBoxPopupSingle(TouchPanelView* page, const Quillmark::Point& origin);
    // Origin (0, 0) and empty rectangles, for setOrigin later.
    explicit ListBoxPopupSingle(TouchPanelView* page);
    ~ListBoxPopupSingle() override;

    // The area and the list move; the whole panel is redrawn while the popup shows.
    void setOrigin(const Quillmark::Point& origin);
    // Clears the choice; the items carry no markers.
    void setItems(std::vector<Quillmark::String> texts);
    // With a page, for n other than the chosen index, open or not.
    void select(Quillmark::int32 n);
    // Lists the titles of the menu's items and chooses the first whose tag is the value's
    // (none when the value is null or no tag matches); the chosen index, or -1.
    Quillmark::int32 setMenuItems(Quillmark::UMenu& menu, Quillmark::IValue* current);
    // setMenuItems, then opens the list over the anchor.
    void openMenu(Quillmark::UMenu& menu, Quillmark::IValue* current, const Quillmark::URect& anchor);

    Quillmark::int32 chosen() const { return m_chosen; }
    const Quillmark::Point& origin() const { return m_origin; }
    const Quillmark::Rect& area() const { return m_area; }
    ListBox* list() const { return m_list.get(); }

    bool onMouseDown(Quillmark::UPoint& p) override;

protected:
    // The wide form: its list and background.
    enum class Form { narrow,
        wide };
    ListBoxPopupSingle(TouchPanelView* page, const Quillmark::Point& origin, Form form);

    bool takeChoice(ListBox* list, Quillmark::int32 index) override;
    void drawPopup(Quillmark::UDrawDevice& port) override;
    void onOpen() override;
    void onClose() override;

private:
    Quillmark::Rect listRect() const;
    void placeArea();

    Quillmark::Point m_origin;
    Quillmark::int32 m_width;
    Quillmark::Rect m_area;
    Quillmark::int32 m_chosen = -1;
    Quillmark::IPtr<Quillmark::UBitmap> m_background;
    Quillmark::OPtr<ListBox> m_list;
};
