/*
 * Builds the collection from copies, so it doesn't refer back to the source elements.
 */
#include "ui/skins/elements/resources/UPropertyCollection.h"

#include "ui/skins/elements/resources/UIPropertyElement.h"

#include <new>

namespace Quillmark {

bool UPropertyCollection::addProperty(const UIPropertyElement& source)
{
    auto* copy = new (std::nothrow) UIPropertyElement;
    if (!copy)
        return false;
    // Title, extra, condition and style are not copied.
    copy->setName(source.getName());
    copy->setData(source.getData());
    return addChild(copy);
}

} // namespace Quillmark
