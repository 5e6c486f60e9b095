#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "ui/application/native/MenuLabel.h"

#include <vector>

namespace Quillmark {

class NativeMenu;
class UFont;

// Where the rows of a popup menu lie, in the menu's own coordinates: one row per entry,
// top to bottom in columns, a new column at each entry that starts one. Text rows are as
// high as rowHeight, separators thinner; every column is as wide as its widest row.
class MenuLayout {
public:
    // The frame round the rows, the check-mark column before the text, the room for a
    // sub-menu arrow after it, and the gap between a label and its key text.
    static constexpr int32 kBorder = 3;
    static constexpr int32 kGutter = 24;
    static constexpr int32 kArrowWidth = 20;
    static constexpr int32 kKeyGap = 24;
    static constexpr int32 kSeparatorHeight = 9;

    struct Row {
        Rect rect;
        MenuLabel label;
        bool bold = false;
    };

    // Measures every entry in font (bold rows, and the default entry, in boldFont).
    MenuLayout(const NativeMenu& menu, UFont& font, UFont& boldFont);

    // The height of a text row in the font.
    static int32 rowHeight(UFont& font);

    const std::vector<Row>& rows() const { return m_rows; }
    Point size() const { return m_size; }
    // The row under a point of the menu, -1 for none.
    int32 rowAt(const Point& point) const;

private:
    std::vector<Row> m_rows;
    Point m_size;
};

} // namespace Quillmark
