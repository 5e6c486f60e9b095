#include "ui/skins/elements/UIBitmapElement.h"

#include <new>

namespace Quillmark {

UIBitmapElement::UIBitmapElement(const char8* name, const String& path)
{
    m_name.assign(name ? name : "");
    this->path = path;
}

UIElement* UIBitmapElement::newInstance() const { return new (std::nothrow) UIBitmapElement; }

} // namespace Quillmark
