#include "ui/application/windows/UPanel.h"

#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UPanel::UPanel(const URect* frame, uint32 style, const char16* title)
    : UWindow(frame, style, title)
{
}

UBrush UPanel::getBackgroundBrush()
{
    if (const UBrush* background = getBackground())
        return *background;
    UScheme* scheme = getScheme();
    return scheme ? scheme->getBrush(UScheme::kPanelBack) : UBrush();
}

} // namespace Quillmark
