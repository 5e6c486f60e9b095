#include "ui/skins/elements/UIItemElement.h"

#include <new>

namespace Quillmark {

const char8* UIItemElement::getKeptText(const char8* name) const
{
    const char8* value = attributes ? findAttribute(*attributes, name) : nullptr;
    return value ? value : "";
}

UIElement* UIItemElement::newInstance() const { return new (std::nothrow) UIItemElement; }

} // namespace Quillmark
