/*
 * Paints the area behind the document windows in one process-wide colour, which every view reads
 * afresh from background() at each draw, so a new colour shows at the next repaint.
 */
#include "ui/application/controller/UMdiClientView.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {
namespace {

// Built on first use, so a caller running during static initialization still finds a constructed
// colour.
UColor& background()
{
    static UColor colour(UMdiClientView::kDefaultBackground);
    return colour;
}

// The module's end forgets a colour set for its MDI clients.
bool resetBackground(OneTimeProcedure&)
{
    background() = UColor(UMdiClientView::kDefaultBackground);
    return true;
}

OneTimeProcedure resetProcedure { false, resetBackground, "WinGlobal", 50 };

} // namespace

UMdiClientView::UMdiClientView(const URect& frame)
    : UView(frame, u"MDI client")
{
    // Attached on all four edges, the view follows the frame's size.
    setAttach(kAttachLeft | kAttachTop | kAttachRight | kAttachBottom);
}

const UColor& UMdiClientView::getBackground()
{
    return background();
}

void UMdiClientView::setBackground(const UColor& colour)
{
    background() = colour;
}

bool UMdiClientView::drawBackground(const URect& update)
{
    UDrawPort port(this);
    port.setBrush(UBrush(background()));
    port.fillRect(update);
    return true;
}

} // namespace Quillmark
