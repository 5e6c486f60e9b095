/*
 * Draws a line of text in a framed box near the mouse. The text comes from getFeedbackText;
 * without it nothing is drawn and drawn stays untouched.
 */
#include "ui/tree/manipulators/TextFeedbackDrawer.h"

#include "ui/graphics/text/UFont.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

bool TextFeedbackDrawer::drawFeedback(GViewer* viewer, const UPoint& point, UDrawPort& port, URect& drawn)
{
    String text;
    if (!viewer || !getFeedbackText(viewer, point, text))
        return false;
    UPoint p(point);
    viewer->clientToWindow(p);
    p.y -= kOffsetY;
    p.x += kOffsetX;
    if (UScheme* scheme = UScheme::resolve(viewer->getScheme())) {
        UFont font(scheme->getFont(kFont));
        font.setMode(0);
        font.setColor(UColor(kBlack));
        port.setFont(font);
    }
    Rect extent;
    port.getStringExtent(text.wideText(), extent);
    URect r(extent);
    // A negative inset enlarges the box; this must precede the use of its height for the position.
    r.inset(-kMarginX, -kMarginY);
    p.y += height(r);
    r.moveTo(p);
    port.setBrushColor(kWhite);
    port.setPenColor(kBlack50);
    port.fillRect(r);
    port.drawRect(r);
    port.drawString(text.wideText(), r, 0, 0);
    // The reported area is larger than the box, so that restoring it also covers the frame.
    r.inset(-kDirtyMargin);
    drawn = r;
    return true;
}

} // namespace Quillmark
