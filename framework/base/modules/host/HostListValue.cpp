/*
 * Replaces a list value's texts and selects the first without telling the value's target.
 */
#include "base/modules/host/HostListValue.h"

using namespace Quillmark;

namespace Quillmark {

tresult HostListValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostListItems>(iid, this, obj))
        return kResultOk;
    return HostValue::queryInterface(iid, obj);
}

tresult HostListValue::setItems(const char16* const* items)
{
    value().removeAll();
    // The array ends at its first null entry; a null array leaves the list empty.
    for (; items && *items; ++items)
        value().addString(*items);
    value().setValueNotify(0, false);
    return kResultOk;
}

} // namespace Quillmark
