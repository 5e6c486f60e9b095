/*
 * Finds a list item's on/off value by searching the descriptions of the registered views, so a
 * value can be found while its item is hidden and has no child view.
 */
#include "ui/skins/containers/UViewListInjectionController.h"

#include "ui/skins/containers/UViewListDescription.h"
#include "ui/skins/containers/UViewListView.h"

#include <cstring>

namespace Quillmark {

UViewListInjectionController::UViewListInjectionController(const UViewListInjectionController& other)
    : FController(other)
    , IControllerState()
{
    for (UViewListView* view : other.m_views)
        m_views.add(view);
}

tresult UViewListInjectionController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IControllerState>(iid, this, obj))
        return kResultOk;
    return FController::queryInterface(iid, obj);
}

UValue* UViewListInjectionController::findValue(const char8* name)
{
    if (!name)
        return nullptr;
    // A view without a description is passed over. Where two items share a value name, the first
    // one hides the second from this search.
    for (UViewListView* view : m_views) {
        UViewListDescription* description = view->getDescription();
        for (int32 i = 0; description && i < description->countItems(); i++) {
            UViewListItem* item = description->getItem(i);
            if (item->visibility && std::strcmp(item->valueName.narrowText(), name) == 0)
                return item->visibility.get();
        }
    }
    return nullptr;
}

} // namespace Quillmark
