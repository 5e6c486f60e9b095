#include "ui/application/windows/UPanel.h"

#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UPanel::UPanel(const URect* frame, uint32 style, const char16* title)
    : UWindow(frame, style, title)
{
}

UColor UPanel::getBackgroundColor()
{
    if (const UBrush* background = getBackground())
        return background->getColor();
    UScheme* scheme = getScheme();
    return scheme ? scheme->getColor(UScheme::kPanelBack) : UColor(kWhite);
}

} // namespace Quillmark
