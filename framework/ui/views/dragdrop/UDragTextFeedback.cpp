/*
 * Draws the text through an overlay and remembers the area it covered, so that the next erase
 * redraws just that part of the view. The two halves meet in m_drawnArea: draw grows it box by
 * box, erase uses it up and empties it. A move therefore runs erase, updateText and draw in that
 * order, while show only prepares the text.
 */
#include "ui/views/dragdrop/UDragTextFeedback.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "ui/graphics/text/UFontMetrics.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <algorithm>

namespace Quillmark {

UDragTextFeedback::UDragTextFeedback()
{
    IViewApplication* application = viewApplication();
    if (UScheme* scheme = application ? application->getDefaultScheme() : nullptr) {
        m_font = scheme->getFont(UScheme::kSmallLabelFont);
        m_brush = scheme->getBrush(UScheme::kListSelect);
        m_pen = scheme->getPen(UScheme::kListSelectText);
    }
    m_overlay.setMode(UOverlayDrawing::kRedraw);
}

void UDragTextFeedback::show(UDragPack* pack, UView* view)
{
    UPoint point;
    if (view)
        UDragPack::pointerIn(view, point);
    updateText(pack, view, point);
}

void UDragTextFeedback::hide(UDragPack*, UView* view)
{
    erase(view);
}

void UDragTextFeedback::move(UDragPack* pack, UView* view, const UPoint&)
{
    if (!view)
        return;
    erase(view);
    UPoint point;
    UDragPack::pointerIn(view, point);
    updateText(pack, view, point);
    draw(view, point);
}

// Empty, so a text given through setText stays unchanged across show and move.
void UDragTextFeedback::updateText(UDragPack*, UView*, const UPoint&)
{
}

void UDragTextFeedback::erase(UView* view)
{
    if (view && !m_drawnArea.isEmpty())
        m_overlay.eraseRect(m_drawnArea, view, true);
    // Reset even without a view, so the next draw starts a new union instead of joining old boxes.
    m_drawnArea = URect(0, 0, 0, 0);
}

void UDragTextFeedback::draw(UView* view, const UPoint& point)
{
    if (m_text.isEmpty())
        return;
    OPtr<UDrawPort> port = m_overlay.createDrawPort(view);
    if (!port)
        return;
    port->setFont(m_font);
    port->setBrush(m_brush);
    port->setPen(m_pen);
    CmArray lines;
    if (!m_text.toWideString())
        return;
    int32 count = CmString::split16(m_text.wideText(), lines, u'\n', true, true);
    UFontMetrics metrics;
    port->getFontMetrics(metrics);
    int32 left = std::max(0, point.x + m_offset.x);
    // The block's bottom sits at the pointer plus offset: y 100, offset -2 and three lines of 15
    // give 53. At y 30 the result, -17, becomes 0 and the block reaches down past the pointer.
    int32 top = std::max(0, point.y + m_offset.y - count * (metrics.ascent + metrics.descent));
    for (int32 index = 0; index < count; ++index) {
        const char16* line = static_cast<CmString*>(lines.at(index))->getText16();
        Rect box;
        port->getStringExtent(line, box);
        box.inset(m_inset);
        box.moveTo(Point(left, top));
        port->fillRect(box);
        port->drawRect(box);
        port->drawString(line, box, m_alignment, kTextMargin);
        m_overlay.addDirtyRect(*port, URect(box));
        // The first box is assigned, so the union never includes the empty rectangle at 0, 0.
        if (m_drawnArea.isEmpty())
            m_drawnArea = URect(box);
        else
            m_drawnArea.join(box);
        // Steps by the box's own height, inset included, so each box starts where the last one
        // ends.
        top += height(box);
    }
}

} // namespace Quillmark
