#include "ui/skins/model/UIRootElement.h"

#include <new>

namespace Quillmark {

UIRootElement::UIRootElement(UIDescription* owner)
    : m_owner(owner)
{
}

UIElement* UIRootElement::newInstance() const { return new (std::nothrow) UIRootElement; }

UIElement* UIRootElement::findSection(UIElement*& cached, int32 kind)
{
    for (int32 index = 0; index < countChildren(); ++index) {
        if (getChild(index)->getKind() == kind) {
            cached = getChild(index);
            return cached;
        }
    }
    cached = createElement(kind);
    if (cached && !addChild(cached))
        cached = nullptr;
    return cached;
}

} // namespace Quillmark
