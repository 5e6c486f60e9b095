#include "ui/application/native/MenuPainter.h"

#include "ui/application/native/MenuBarLayout.h"
#include "ui/application/native/MenuLayout.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The check mark's and the arrow's size, and the side of an icon.
constexpr int32 kMarkSize = 8;
constexpr int32 kIconSize = 16;

// UBitmap's drawing modes: as it is, and greyed out.
constexpr int16 kPlainBitmap = 0;
constexpr int16 kGrayedBitmap = 5;

} // namespace

MenuPainter::MenuPainter(UScheme& scheme)
    : m_font(scheme.getFont(UScheme::kMessageFont))
    , m_boldFont(m_font)
    , m_back(scheme.getColor(UScheme::kMenuBack))
    , m_frame(scheme.getColor(UScheme::kFrame))
    , m_text(scheme.getColor(UScheme::kText))
    , m_grayed(scheme.getColor(UScheme::kLabelColorInactive))
    , m_selectBack(scheme.getColor(UScheme::kListSelect))
    , m_selectText(scheme.getColor(UScheme::kListSelectText))
{
    m_boldFont.addStyle(UFont::kBold);
}

void MenuPainter::paint(UDrawDevice& device, const NativeMenu& menu, const MenuLayout& layout, int32 highlight)
{
    Point size = layout.size();
    device.setBrush(UBrush(m_back));
    device.fillRect(Rect(0, 0, size.x, size.y));
    device.setPen(UPen(m_frame));
    device.drawRect(Rect(0, 0, size.x, size.y));
    const std::vector<MenuLayout::Row>& rows = layout.rows();
    // A menu changed since it was laid out shows the rows both know.
    size_t count = std::min(rows.size(), menu.entries().size());
    for (size_t i = 0; i < count; ++i) {
        // A column after the first has a line on its left.
        if (i > 0 && rows[i].rect.left != rows[i - 1].rect.left) {
            int32 x = rows[i].rect.left - 1;
            device.setPen(UPen(m_frame));
            device.moveTo(Point(x, MenuLayout::kBorder));
            device.lineTo(Point(x, size.y - MenuLayout::kBorder));
        }
        paintRow(device, int32(i), menu, layout, int32(i) == highlight);
    }
}

void MenuPainter::paintRow(UDrawDevice& device, int32 index, const NativeMenu& menu, const MenuLayout& layout,
    bool highlighted)
{
    const NativeMenuEntry& entry = menu.entries()[size_t(index)];
    const MenuLayout::Row& row = layout.rows()[size_t(index)];
    const Rect& rect = row.rect;
    if (entry.separator) {
        int32 y = (rect.top + rect.bottom) / 2;
        device.setPen(UPen(m_frame));
        device.moveTo(Point(rect.left + 2, y));
        device.lineTo(Point(rect.right - 2, y));
        return;
    }
    if (highlighted) {
        device.setBrush(UBrush(m_selectBack));
        device.fillRect(rect);
    }
    const UColor& ink = entry.grayed ? m_grayed : highlighted ? m_selectText
                                                              : m_text;
    UFont font = row.bold ? m_boldFont : m_font;
    font.setColor(ink);
    const MenuLabel& label = row.label;
    int32 baseline = paintLabel(device, label, font, rect.left + MenuLayout::kGutter, rect);
    if (!label.keyText.empty()) {
        int32 right = rect.right - MenuLayout::kArrowWidth;
        device.drawStringAt(label.keyText.c_str(), Point(right - font.getStringWidth(label.keyText.c_str()), baseline));
    }
    int32 middle = (rect.top + rect.bottom) / 2;
    if (entry.checked) {
        int32 x = rect.left + (MenuLayout::kGutter - kMarkSize) / 2;
        int32 lines[] = { x, middle, x + kMarkSize / 3, middle + kMarkSize / 2 - 1, x + kMarkSize / 3, middle + kMarkSize / 2 - 1,
            x + kMarkSize, middle - kMarkSize / 2 };
        device.setPen(UPen(ink, 2, true));
        device.drawLines(lines, 8);
    }
    // The check mark and the icon share the column: a checked row shows no icon, and a
    // row that opens a sub-menu none either. The icon is the item's bitmap object.
    auto* icon = static_cast<CmObject*>(entry.icon);
    if (!entry.checked && !entry.subMenu && icon && icon->isTypeOf("UBitmap", true)) {
        auto* bitmap = static_cast<UBitmap*>(icon);
        int32 side = std::min(kIconSize, rect.bottom - rect.top);
        int32 x = rect.left + (MenuLayout::kGutter - side) / 2;
        int32 y = middle - side / 2;
        device.drawBitmap(bitmap, Rect(0, 0, bitmap->getWidth(), bitmap->getHeight()), Rect(x, y, x + side, y + side),
            entry.grayed ? kGrayedBitmap : kPlainBitmap);
    }
    if (entry.subMenu) {
        double x = rect.right - (MenuLayout::kArrowWidth + kMarkSize / 2) / 2.0;
        UPolygon arrow(3);
        arrow.moveTo({ x, middle - kMarkSize / 2.0 });
        arrow.addPoint({ x + kMarkSize / 2.0, double(middle) });
        arrow.addPoint({ x, middle + kMarkSize / 2.0 });
        device.setBrush(UBrush(ink));
        device.fillPolygon(arrow);
    }
}

void MenuPainter::paintBar(UDrawDevice& device, const NativeMenu& bar, const MenuBarLayout& layout, const Point& size,
    int32 highlight)
{
    device.setBrush(UBrush(m_back));
    device.fillRect(Rect(0, 0, size.x, size.y));
    device.setPen(UPen(m_frame));
    device.moveTo(Point(0, size.y - 1));
    device.lineTo(Point(size.x, size.y - 1));
    const std::vector<MenuBarLayout::Title>& titles = layout.titles();
    size_t count = std::min(titles.size(), bar.entries().size());
    for (size_t i = 0; i < count; ++i) {
        const MenuBarLayout::Title& title = titles[i];
        bool highlighted = int32(i) == highlight;
        if (highlighted) {
            device.setBrush(UBrush(m_selectBack));
            device.fillRect(title.rect);
        }
        UFont font = m_font;
        font.setColor(bar.entries()[i].grayed ? m_grayed : highlighted ? m_selectText
                                                                       : m_text);
        paintLabel(device, title.label, font, title.rect.left + MenuBarLayout::kPadding, title.rect);
    }
}

int32 MenuPainter::paintLabel(UDrawDevice& device, const MenuLabel& label, UFont& font, int32 left, const Rect& rect)
{
    device.setFont(font);
    UFontMetrics metrics;
    font.getFontMetrics(metrics);
    int32 baseline = rect.top + (rect.bottom - rect.top - metrics.height) / 2 + metrics.ascent;
    device.drawStringAt(label.text.c_str(), Point(left, baseline));
    if (label.mnemonicIndex >= 0) {
        std::u16string before = label.text.substr(0, size_t(label.mnemonicIndex));
        std::u16string marked = label.text.substr(size_t(label.mnemonicIndex), 1);
        int32 x = left + font.getStringWidth(before.c_str());
        device.setPen(UPen(font.getColor()));
        device.moveTo(Point(x, baseline + 2));
        device.lineTo(Point(x + font.getStringWidth(marked.c_str()), baseline + 2));
    }
    return baseline;
}

} // namespace Quillmark
