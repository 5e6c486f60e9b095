#include "ui/skins/elements/UPropertyCollection.h"

#include "ui/skins/elements/UIPropertyElement.h"

#include <new>

namespace Quillmark {

bool UPropertyCollection::addProperty(const UIPropertyElement& source)
{
    auto* copy = new (std::nothrow) UIPropertyElement;
    if (!copy)
        return false;
    copy->setName(source.getName());
    copy->setData(source.getData());
    return addChild(copy);
}

} // namespace Quillmark
