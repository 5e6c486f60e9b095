#include "ui/skins/elements/UISwitchElement.h"

#include <new>

namespace Quillmark {

const char8* const UISwitchElement::kEventNames[kEventCount]
    = { "onMouseover", "onMouseout", "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff" };

bool UISwitchElement::hasEventTexts() const
{
    for (const FString& text : eventTexts) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

UIElement* UISwitchElement::newInstance() const { return new (std::nothrow) UISwitchElement; }

} // namespace Quillmark
