/*
 * Tests an object by querying it for the interface and releasing the answered reference at once;
 * null never matches.
 */
#include "ui/views/view/UInterfaceFilter.h"

#include "base/objects/object/CmObject.h"

namespace Quillmark {

bool UInterfaceFilter::matches(CmObject* item)
{
    void* answered = nullptr;
    if (!item || item->queryInterface(m_interfaceId, &answered) != kResultOk || !answered)
        return false;
    static_cast<FUnknown*>(answered)->release();
    return true;
}

} // namespace Quillmark
