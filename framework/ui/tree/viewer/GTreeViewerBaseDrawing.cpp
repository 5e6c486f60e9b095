// Drawing of GTreeViewerBase: icons, labels, expansion boxes, separators and row lines.
#include "ui/tree/viewer/GTreeViewerBase.h"

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/icons/UIconCache.h"
#include "ui/graphics/text/FontPainter.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

using Colors = GTreeInformerColors;

// The painted folder is this high; its title text is drawn with these alignment flags and margin.
constexpr int32 kFolderHeight = 12;
constexpr int32 kTitleAlignment = 1;
constexpr int32 kTitleMargin = 3;
// A highlight runs this much past the title text; a cell title and the text beside a
// one-column row start this far right.
constexpr int32 kHighlightPadding = 5;
constexpr int32 kCellTitleInset = 3;
constexpr int32 kFlatCellGap = 11;

// The first point starts the polygon and the others extend it. Nothing closes it here, so callers
// repeat their first point at the end.
UPolygon polygonOf(std::initializer_list<Graphics::Point> points)
{
    UPolygon polygon(int16(2 * points.size()));
    bool first = true;
    for (const Graphics::Point& point : points) {
        if (first)
            polygon.moveTo(point);
        else
            polygon.addPoint(point);
        first = false;
    }
    return polygon;
}

// Draws an open line through the points in order. The pen colour stays set on the port afterwards.
void strokePath(UDrawPort& port, StandardColor color, std::initializer_list<Point> points)
{
    port.setPenColor(color);
    bool first = true;
    for (const Point& point : points) {
        if (first)
            port.moveTo(point);
        else
            port.lineTo(point);
        first = false;
    }
}

} // namespace

bool GTreeViewerBase::showsOpenIcon(GTreeEntry* entry)
{
    return entry->hasFlag(GTreeEntry::kEntryOpen);
}

// True means the icon is dealt with, which includes icons being switched off. False means nothing
// was drawn.
bool GTreeViewerBase::drawEntryIcon(UDrawPort& port, const UPoint& origin, GTreeEntry* entry)
{
    if (hasTreeOption(kNoIcons))
        return true;
    bool open = showsOpenIcon(entry);
    UBitmap* icon = nullptr;
    // This starting value sends an entry without a data object straight to the informer's entry
    // icon below.
    int32 answer = GTreeInformer::kAskEntryIcon;
    if (CmObject* data = entry->getDataObject())
        answer = m_informer->getObjectIcon(data, open, icon);
    // A negative answer suppresses the icon altogether, so neither the default icon nor the
    // painted folder stands in for it.
    if (answer < 0)
        return false;
    if (answer == GTreeInformer::kAskEntryIcon && !m_informer->getEntryIcon(entry, open, icon)) {
        const GTreeInformerColors& style = m_informer->getStyle();
        // The open default is used only if the style has one, and an open entry otherwise shows
        // the ordinary default icon.
        icon = open && style.openDefaultIcon ? style.openDefaultIcon : style.defaultIcon;
    }
    if (icon) {
        drawImageKeepAspect(port, icon, Rect(origin.x, origin.y, origin.x + kIconWidth, origin.y + m_rowHeight), false);
        return true;
    }
    if (!entry->isFolder())
        return false;
    drawFolderIcon(port, origin, open);
    return true;
}

// Uses the icon cache's folder image if there is one and otherwise paints a folder from polygons
// and lines.
void GTreeViewerBase::drawFolderIcon(UDrawPort& port, const UPoint& origin, bool open)
{
    if (UIconCache* icons = UIconCache::getDefault()) {
        UBitmap* image = open ? icons->getOpenFolderIcon() : icons->getClosedFolderIcon();
        if (image) {
            Rect cell(origin.x, origin.y, origin.x + kIconWidth, origin.y + m_rowHeight);
            int32 side = std::min(m_rowHeight, kIconWidth);
            // An image too wide or too high for the cell is shrunk to a square, and a smaller one
            // keeps its size. In a row 16 high with a cell at least as wide, a 32 by 32 image is
            // shown at 16 by 16 and a 12 by 12 one unchanged.
            bool large = image->getWidth() > kIconWidth || image->getHeight() > m_rowHeight;
            Rect shown(0, 0, large ? side : image->getWidth(), large ? side : image->getHeight());
            shown.center(cell);
            port.drawBitmap(image, Rect(0, 0, image->getWidth(), image->getHeight()), shown, 0);
            return;
        }
    }
    int32 x = origin.x;
    // Centres the painted folder in the row: a row 18 high leaves 6 over, so the folder starts 3
    // below the row's top.
    int32 y = origin.y + (m_rowHeight - kFolderHeight) / 2;
    UBrush fill(m_informer->getColor(Colors::kFolder));
    // The body spans x + 3 to x + 17 with its top at y + 3, and the tab rises to y between x + 3
    // and x + 8.
    UPolygon outline = polygonOf({ { double(x + 3), double(y + 12) }, { double(x + 17), double(y + 12) },
        { double(x + 17), double(y + 3) }, { double(x + 8), double(y + 3) }, { double(x + 8), double(y) },
        { double(x + 3), double(y) }, { double(x + 3), double(y + 12) } });
    port.setBrush(fill);
    port.fillPolygon(outline);
    port.setPenColor(kGray80);
    port.drawPolygon(outline);
    // A white line just inside the top and left edges and a black one inside the bottom and right
    // edges give the closed folder its relief. An open folder skips the white line, as its front
    // flap covers much of that area.
    if (!open)
        strokePath(port, kWhite, { Point(x + 17, y + 4), Point(x + 4, y + 4), Point(x + 4, y + 10) });
    strokePath(port, kBlack, { Point(x + 3, y + 11), Point(x + 16, y + 11), Point(x + 16, y + 4) });
    if (!open)
        return;
    // The front flap shares the body's bottom edge and leans 3 to the left at its top, 6 higher.
    // It is painted last so that it covers the body.
    UPolygon flap = polygonOf({ { double(x + 3), double(y + 12) }, { double(x), double(y + 6) },
        { double(x + 14), double(y + 6) }, { double(x + 17), double(y + 12) }, { double(x + 3), double(y + 12) } });
    port.setBrush(fill);
    port.fillPolygon(flap);
    port.setPenColor(kGray80);
    port.drawPolygon(flap);
}

// Returns the width used from row.left, icon included, which drawFlatRow needs to place what
// follows the label. An entry without a title yields the icon width alone.
int32 GTreeViewerBase::drawEntryLabel(UDrawPort& port, const URect& row, GTreeEntry* entry, bool neverHighlighted,
    bool withFocusFrame)
{
    const char16* title = getTree()->getTitle(entry);
    int32 iconWidth = getIconWidth(entry);
    int32 width = iconWidth;
    if (title && *title) {
        bool dropTarget = entry == m_informer->getDropTarget();
        // The drop target is highlighted even when it is not selected, and its colour wins when it
        // is both. neverHighlighted turns off both kinds.
        bool highlighted = !neverHighlighted && (getSelection()->contains(entry) || dropTarget);
        // The flag is set before the font, the colours and the icon are fetched below. It stays as
        // set on return, so a caller that goes on drawing may have to reset it.
        GTreeInformer::setSelectedDrawing(highlighted);
        FontPainter text(port, &m_informer->getFont(), m_informer->getBitmapFont());
        // The title is measured first because the highlight's width depends on it. With an icon
        // width of 20 and a title of 60, the highlight runs from row.left + 20 to row.left + 85.
        // Icon and text are then drawn over it.
        int32 titleWidth = text.getStringWidth(title);
        if (highlighted) {
            port.setBrush(UBrush(m_informer->getColor(dropTarget ? Colors::kDropTarget : Colors::kSelection)));
            port.fillRect(Rect(row.left + iconWidth, row.top, row.left + iconWidth + titleWidth + kHighlightPadding,
                row.top + m_rowHeight));
        }
        drawEntryIcon(port, UPoint(row.left, row.top), entry);
        text.drawString(title, Rect(row.left + iconWidth, row.top, row.right, row.bottom), kTitleAlignment, kTitleMargin);
        width = titleWidth + kTitlePadding + iconWidth;
    } else {
        drawEntryIcon(port, UPoint(row.left, row.top), entry);
    }
    bool focused = hasFocus() || hasTreeOption(kFocusFrameAlways);
    // A label of zero width, having neither icon nor title, gets no frame. Otherwise the frame
    // starts after the icon, like the highlight.
    if (withFocusFrame && entry == m_currentEntry && width > 0 && focused) {
        port.setPen(UPen(m_informer->getColor(Colors::kFocus)));
        port.drawRect(Rect(row.left + iconWidth, row.top, row.left + width + 1, row.top + m_rowHeight));
    }
    return width;
}

// For the images, point.x is the right edge of the box, which reaches m_indent to the left and one
// row down. They are used only if the style has both, and without images or a scheme nothing is
// drawn.
void GTreeViewerBase::drawExpander(UDrawPort& port, const UPoint& point, bool expanded)
{
    const GTreeInformerColors& style = m_informer->getStyle();
    if (style.collapsedImage && style.expandedImage) {
        drawImageKeepAspect(port, expanded ? style.expandedImage : style.collapsedImage,
            Rect(point.x - m_indent, point.y, point.x, point.y + m_rowHeight), false);
        return;
    }
    if (!style.scheme)
        return;
    URect box;
    getExpanderRect(point, box);
    style.scheme->drawExpansionBox(port, box, expanded, m_informer->getColor(Colors::kLines),
        m_informer->getColor(Colors::kExpansionBox), UColor(kBlack));
}

// Gives the first column by position that has its highlight set, or null. m_columns must not be
// null, which the caller checks beforehand.
UColumn* GTreeViewerBase::markedColumn() const
{
    for (int32 position = 0; position < m_columns->getColumnCount(); ++position) {
        UColumn* column = m_columns->getColumn(position);
        if (column->getHighlight())
            return column;
    }
    return nullptr;
}

void GTreeViewerBase::drawColumnSeparators(const URect& update)
{
    if (!hasTreeOption(kColumnLines) || !m_columns || m_columns->getColumnCount() < 2)
        return;
    UDrawPort port(this);
    port.setPen(UPen(m_informer->getColor(Colors::kGrid)));
    // Unless kSeparatorsPastMark is set, the drawing ends on reaching the marked column, so no
    // separator follows it or any column to its right.
    UColumn* marked = hasTreeOption(kSeparatorsPastMark) ? nullptr : markedColumn();
    int32 sum = 0;
    for (int32 position = 0; position < m_columns->getColumnCount(); ++position) {
        UColumn* column = m_columns->getColumn(position);
        if (!column->isVisible())
            continue;
        if (column == marked || sum > update.right)
            return;
        // sum is the right edge of the visible columns so far, and the line goes on the last pixel
        // before it. Widths of 50 and 70 give lines at 49 and 119.
        sum += column->getWidth();
        if (sum < update.left)
            continue;
        port.moveTo(Point(sum - 1, update.top));
        port.lineTo(Point(sum - 1, update.bottom));
    }
}

void GTreeViewerBase::drawRowLines(const URect& update)
{
    bool lines = hasTreeOption(kRowLines);
    bool bands = hasTreeOption(kFullRowSelection);
    std::unique_ptr<GTreeIterator> rows = newRowIterator();
    if ((!lines && !bands) || !rows)
        return;
    UDrawPort port(this);
    GSelection* selection = getSelection();
    int32 right = std::min(update.right, getWidth());
    // row numbers the row below the iterated entry, so the entry's band runs from getRowTop(row -
    // 1) to getRowTop(row), and its line lies at the latter.
    for (int32 row = 1; !rows->done(); ++row, rows->next()) {
        int32 y = getRowTop(row);
        Rect band(0, getRowTop(row - 1), right, y);
        if (bands && selection->contains(rows->current()) && band.rectOverlap(update)) {
            port.setBrush(UBrush(m_informer->getColor(Colors::kRow)));
            port.fillRect(band);
        }
        if (lines && y >= update.top) {
            port.setPen(UPen(m_informer->getColor(Colors::kGrid)));
            port.moveTo(Point(update.left, y));
            port.lineTo(Point(update.right, y));
        }
        // Tested after drawing, so a row that is only partly inside the update area still gets its
        // band. With rows 20 high and an update from 30 to 50, the row from 40 to 60 is drawn and
        // then the loop ends.
        if (y > update.bottom)
            return;
    }
}

void GTreeViewerBase::drawFlatRow(UDrawPort& port, GTreeEntry* entry, int32 top, int32 right, bool neverHighlighted)
{
    GSelection* selection = getSelection();
    // This background starts at 0 and so covers the left margin as well, unlike the highlight of
    // drawEntryLabel. It has to come before the label and cells drawn on top of it.
    if ((getOptions() & kFlatSelectionBackground) && selection->contains(entry)) {
        port.setBrush(UBrush(m_informer->getColor(Colors::kSelection)));
        port.fillRect(Rect(0, top, right, top + m_rowHeight));
    }
    bool focused = entry == m_currentEntry && hasFocus();
    // With fewer than two columns the label comes first and the informer gets the remaining space
    // as column -1. A left margin of 4 and a label width of 80 put that space at 4 + 80 + 11 = 95.
    if (!m_columns || m_columns->getColumnCount() < 2) {
        URect row(m_leftMargin, top, right, top + m_rowHeight);
        int32 width = drawEntryLabel(port, row, entry, neverHighlighted, focused);
        m_informer->drawCell(entry, port, URect(row.left + width + kFlatCellGap, top, right, row.bottom), -1,
            getRowOf(entry));
        return;
    }
    int32 titleColumn = m_informer->getTitleColumn();
    int32 rowIndex = getRowOf(entry);
    // The clip is narrowed to each cell in turn, so this original is needed for every intersection
    // and is put back at the end.
    Rect clip;
    port.getClipRect(clip);
    int32 left = 0;
    for (int32 position = 0; position < m_columns->getColumnCount() && left < right; ++position) {
        UColumn* column = m_columns->getColumn(position);
        if (!column->isVisible())
            continue;
        URect cell(left, top, left + column->getWidth(), top + m_rowHeight);
        // Advanced before the clip test, so that a column outside the clip still shifts those
        // after it.
        left = cell.right;
        Rect shown;
        if (!Rect::getIntersection(cell, clip, shown))
            continue;
        port.setClipRect(shown);
        // An open editor is fitted to its cell whenever that cell is drawn, which keeps it in
        // place after column widths change.
        if (m_editControl && column->getNumber() == m_editedColumn && rowIndex == m_editedRow)
            m_editControl->setSize(cell, false);
        if (column->getNumber() != titleColumn) {
            m_informer->drawCell(entry, port, cell, column->getNumber(), rowIndex);
            continue;
        }
        URect title(cell.left + m_leftMargin, cell.top, cell.right, cell.bottom);
        // Room for the icon is set aside only for entries with a data object. Without one, the
        // informer may draw over the full title width.
        bool withIcon = getIconWidth(entry) > 0 && entry->getDataObject();
        URect drawn(withIcon ? title.left + kIconWidth + kCellTitleInset : title.left, cell.top, cell.right, cell.bottom);
        // True means the informer drew the title itself and only the icon is missing. On false,
        // drawEntryLabel draws both icon and title.
        if (m_informer->drawCell(entry, port, drawn, column->getNumber(), rowIndex)) {
            if (withIcon)
                drawEntryIcon(port, UPoint(title.left, title.top), entry);
        } else {
            drawEntryLabel(port, title, entry, neverHighlighted, false);
        }
        // The frame goes round the whole cell and not the label, which is why drawEntryLabel was
        // told to draw none.
        if (focused && column->getNumber() == m_editedColumn) {
            port.setPen(UPen(m_informer->getColor(Colors::kFocus)));
            port.drawRect(cell);
        }
    }
    port.setClipRect(clip);
}

} // namespace Quillmark
