#pragma once

#include "extension/panel/popups/ListBoxPopup.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

#include <vector>

class ListBoxNarrow;

namespace Quillmark {
class UBitmap;
}

// The channel selector of the channel page: its own anchor button at the top left opens it
// (when a touch on the button is released on it), an eleven-row list below shows the
// channels. Rules of use as ListBoxPopup.
class ListBoxPopupChannel final : public ListBoxPopup {
public:
    static constexpr Quillmark::Rect kAnchor { 5, 3, 173, 40 };
    static constexpr Quillmark::Rect kArea { 5, 43, 201, 464 };
    static constexpr Quillmark::Rect kListRect { 11, 49, 193, 462 };
    static constexpr Quillmark::int32 kRows = 11;

    explicit ListBoxPopupChannel(TouchPanelView* page);
    ~ListBoxPopupChannel() override;

    // Clears the choice; the items carry no markers.
    void setItems(std::vector<Quillmark::String> texts);
    // With a page, for n >= 0 other than the chosen index; the list follows while open.
    void select(Quillmark::int32 n);

    // No row is chosen, nor highlighted in the list.
    void clearChoice();
    Quillmark::int32 chosen() const { return m_chosen; }
    ListBox* list() const;

    bool onMouseDown(Quillmark::UPoint& p) override;

protected:
    bool takeChoice(ListBox* list, Quillmark::int32 index) override;
    void drawPopup(Quillmark::UDrawDevice& port) override;
    void onOpen() override;
    void onClose() override;

private:
    Quillmark::int32 m_chosen = -1;
    Quillmark::IPtr<Quillmark::UBitmap> m_background;
    Quillmark::OPtr<ListBoxNarrow> m_list;
};
