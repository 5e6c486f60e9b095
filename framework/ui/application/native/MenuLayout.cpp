#include "ui/application/native/MenuLayout.h"

#include "ui/application/native/NativeMenu.h"
#include "ui/graphics/text/UFont.h"

#include <algorithm>

namespace Quillmark {

namespace {

// Space above and below the text of a row.
constexpr int32 kRowPadding = 4;

} // namespace

int32 MenuLayout::rowHeight(UFont& font)
{
    UFontMetrics metrics;
    font.getFontMetrics(metrics);
    return metrics.height + 2 * kRowPadding;
}

MenuLayout::MenuLayout(const NativeMenu& menu, UFont& font, UFont& boldFont)
{
    const std::vector<NativeMenuEntry>& entries = menu.entries();
    int32 textHeight = rowHeight(font);
    m_rows.reserve(entries.size());

    // Rows are placed column by column; a column's width is known once it ends.
    size_t columnStart = 0;
    int32 left = kBorder;
    int32 top = kBorder;
    int32 labelWidth = 0;
    int32 keyWidth = 0;
    int32 bottom = kBorder;
    auto endColumn = [&](size_t end) {
        int32 width = kGutter + labelWidth + (keyWidth > 0 ? kKeyGap + keyWidth : 0) + kArrowWidth;
        for (size_t i = columnStart; i < end; ++i) {
            m_rows[i].rect.left = left;
            m_rows[i].rect.right = left + width;
        }
        left += width;
        labelWidth = 0;
        keyWidth = 0;
        columnStart = end;
    };

    for (size_t i = 0; i < entries.size(); ++i) {
        const NativeMenuEntry& entry = entries[i];
        if (entry.columnBreak && i > 0) {
            endColumn(i);
            // A line of one pixel between columns.
            left += 1;
            top = kBorder;
        }
        Row row;
        row.bold = entry.bold || int32(i) == menu.getDefaultPosition();
        int32 height = kSeparatorHeight;
        if (!entry.separator) {
            row.label = MenuLabel::parse(entry.text.wideText());
            UFont& measuring = row.bold ? boldFont : font;
            labelWidth = std::max(labelWidth, measuring.getStringWidth(row.label.text.c_str()));
            if (!row.label.keyText.empty())
                keyWidth = std::max(keyWidth, measuring.getStringWidth(row.label.keyText.c_str()));
            height = textHeight;
        }
        row.rect = Rect(0, top, 0, top + height);
        top += height;
        bottom = std::max(bottom, top);
        m_rows.push_back(std::move(row));
    }
    endColumn(entries.size());
    m_size = Point(left + kBorder, bottom + kBorder);
}

int32 MenuLayout::rowAt(const Point& point) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].rect.pointInside(point))
            return int32(i);
    }
    return -1;
}

} // namespace Quillmark
