#include "ui/views/view/UViewFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UViewFilter::matches(CmObject* item)
{
    if (!item || !item->isTypeOf("UView", true))
        return false;
    return testView(static_cast<UView*>(item));
}

} // namespace Quillmark
