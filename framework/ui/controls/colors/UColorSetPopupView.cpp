/*
 * Lays out, paints and hit-tests one row of swatches for a popup. The constructor computes the
 * geometry once: it places the row, measures the names below it when asked, and sizes the view
 * around both. Painting derives each slot from that row, while cellAt, setHighlight and
 * getSelection let the selector find, mark and read an entry. The highlighted entry is the state
 * that these calls and the painting share.
 */
#include "ui/controls/colors/UColorSetPopupView.h"

#include "base/objects/text/TranslatableText.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

TranslatableText defaultColorText { u"Default Color" };

// The frame around the row and the names, and the room the name text gets.
constexpr int32 kRowInset = 2;
// Row and names start at kRowInset, so growing by twice that leaves the same border on the right
// and at the bottom.
constexpr int32 kFrameGrowth = 4;
constexpr int32 kNameInset = 4;

void shrinkRect(URect& r, int32 by)
{
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
}

} // namespace

// The base view starts empty because the size is known only after the names are measured. A null
// set is allowed and leaves just the default entry.
UColorSetPopupView::UColorSetPopupView(int32 cellWidth, int32 cellHeight, UColorSet* set, const UColor& defaultColor,
    UControl* owner, bool showNames)
    : UView(URect(), nullptr)
    , UPopupSelector(this, owner, nullptr)
    , m_set(set)
    , m_defaultColor(defaultColor)
{
    // Four entries of 22 by 20 give a row from (2, 2) to (90, 22); without names the view then
    // becomes 92 by 24.
    m_row = URect(kRowInset, kRowInset, cellWidth * countEntries() + kRowInset, cellHeight + kRowInset);
    URect size = m_row;
    if (showNames) {
        measureNames(cellHeight);
        size.join(m_nameRect);
    }
    size.right += kFrameGrowth;
    size.bottom += kFrameGrowth;
    setSize(size, false);
}

const char16* UColorSetPopupView::defaultColorName()
{
    return defaultColorText.get();
}

int32 UColorSetPopupView::countEntries() const
{
    return (m_set ? m_set->countColors() : 0) + 1;
}

// The extent of the longest name in the default scheme's small data font, grown by 2 above
// and below, under the row.
void UColorSetPopupView::measureNames(int32 cellHeight)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
    // Without a scheme a default-constructed font does the measuring.
    UFont font = scheme ? scheme->getFont(UScheme::kSmallDataFont) : UFont();
    Rect extent;
    font.getStringExtent(defaultColorName(), extent);
    Rect names = extent;
    for (int32 index = 0; m_set && index < m_set->countColors(); ++index) {
        font.getStringExtent(m_set->getColorName(index).wideText(), extent);
        names.join(extent);
    }
    names.top -= kRowInset;
    names.bottom += kRowInset;
    // The top equals the row's bottom, so the names follow the row without a gap.
    names.moveTo(Point(kRowInset, cellHeight + kRowInset));
    m_nameRect = names;
}

URect UColorSetPopupView::slotRect(int32 entry) const
{
    // The row was built as cell width times entries, so nothing is lost here while the set keeps
    // its count: 88 / 4 = 22, and entry 3 spans 68 to 90.
    int32 slot = (m_row.right - m_row.left) / countEntries();
    return URect(m_row.left + entry * slot, m_row.top, m_row.left + (entry + 1) * slot, m_row.bottom);
}

bool UColorSetPopupView::draw(const URect& update)
{
    UDrawPort port(this);
    URect r(0, 0, getWidth(), getHeight());
    port.setBrush(UBrush(kGray20));
    port.fillRect(r);
    port.setPen(UPen(kBlack50));
    port.drawRect(r);
    for (int32 entry = 0; entry < countEntries(); ++entry) {
        URect slot = slotRect(entry);
        // Entries above 0 exist only with a set, since countEntries answers 1 without one; m_set
        // needs no check here.
        UColor color = entry == 0 ? m_defaultColor : UColor(m_set->getColor(entry - 1));
        if (entry == m_selected) {
            // In a slot of 22 by 20 this leaves a black field of 20 by 18 with 16 by 14 of colour
            // inside, a ring 2 pixels wide.
            shrinkRect(slot, 1);
            port.setBrush(UBrush(kBlack));
            port.fillRect(slot);
            shrinkRect(slot, 2);
            port.setBrush(UBrush(color));
            port.fillRect(slot);
            continue;
        }
        shrinkRect(slot, 2);
        port.setBrush(UBrush(color));
        port.fillRect(slot);
        port.setPen(UPen(kGray90));
        port.drawRect(slot);
    }
    // The name rectangle stays empty when the view was built without names, which skips the text.
    if (m_selected >= 0 && m_selected < countEntries() && m_nameRect.bottom > m_nameRect.top) {
        String name(m_selected == 0 ? defaultColorName() : m_set->getColorName(m_selected - 1).wideText());
        UScheme* scheme = getScheme();
        port.setFont(scheme ? scheme->getFont(UScheme::kDataFont) : UFont());
        int32 width = port.getStringWidth(name.wideText());
        URect slot = slotRect(m_selected);
        int32 centre = (slot.left + slot.right) / 2;
        // Adding the full width after halving keeps odd widths whole: 71 around centre 100 spans
        // 65 to 136.
        URect text(centre - width / 2, m_nameRect.top, centre - width / 2 + width, m_nameRect.bottom);
        // A long name over an outer swatch is shifted, not cut: in a wide enough view, text from
        // -22 to 48 moves to 4 to 74.
        text.moveInside(Rect(kNameInset, 0, getWidth() - kNameInset, getHeight()));
        port.drawString(name.wideText(), text, 0, 0);
    }
    return UView::draw(update);
}

bool UColorSetPopupView::cellAt(const UPoint& point, int32&, int32& second)
{
    int32 slot = getWidth() / countEntries();
    // The whole height counts, so a point on the names gives an entry too. A view narrower than
    // its number of entries has slot 0 and is refused before the division.
    if (point.x < 0 || point.y < 0 || point.x >= getWidth() || point.y >= getHeight() || slot <= 0)
        return false;
    second = point.x / slot;
    return true;
}

void UColorSetPopupView::setHighlight(int32, int32 second, bool on)
{
    // Switching off is ignored, so the last entry stays marked, and getSelection keeps answering
    // it, until another is highlighted.
    if (!on)
        return;
    m_selected = second;
    if (isShown())
        redraw(URect(0, 0, getWidth(), getHeight()));
}

bool UColorSetPopupView::getSelection(int32&, int32& second)
{
    // Before the first highlight this is -1, and the answer is true all the same.
    second = m_selected;
    return true;
}

} // namespace Quillmark
