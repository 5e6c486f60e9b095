#pragma once

#include "ui/views/matrix/UMatrixDef.h"

#include <vector>

namespace Quillmark {

class UCustomSettingsItem;
class UCustomViewSettings;

// One list of a custom view's setup dialog: the items that are not fixed, are enabled and
// are hidden (or, for the visible list, not hidden), in the items' order, one title per
// row. The settings are borrowed and outlive the list.
class UCustomItemListDef : public UMatrixDef {
public:
    // The title's distance from the cell's left edge.
    static constexpr int32 kTitleInset = 3;

    UCustomItemListDef(UCustomViewSettings& settings, bool hidden);
    UCustomItemListDef(const UCustomItemListDef& other) = default;
    UCustomItemListDef& operator=(const UCustomItemListDef&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UCustomItemListDef(*this); }

    // Column 0 of a row draws the item's title; false otherwise.
    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override;

    // The rows' items now.
    std::vector<UCustomSettingsItem*> rows() const;
    UCustomSettingsItem* itemAt(int32 row) const;
    int32 rowOf(const UCustomSettingsItem* item) const;
    // The view's row count to the rows now; with redraw the view redraws when it is
    // unchanged.
    void update(bool redraw);
    bool showsHidden() const { return m_hidden; }

private:
    UCustomViewSettings* m_settings;
    bool m_hidden;
};

} // namespace Quillmark
