#include "ui/application/native/IPopupMenuObserver.h"

namespace Quillmark {
namespace {

IPopupMenuObserver*& observer()
{
    static IPopupMenuObserver* installed = nullptr;
    return installed;
}

} // namespace

IPopupMenuObserver* IPopupMenuObserver::installed()
{
    return observer();
}

void IPopupMenuObserver::install(IPopupMenuObserver* popupObserver)
{
    observer() = popupObserver;
}

} // namespace Quillmark
