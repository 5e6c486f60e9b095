/*
 * Keeps the file filters in one lazily made array and searches it in order of addition. Each
 * operation gets the array through filters(), which makes and registers it on the first call and
 * makes none once the singletons are terminated.
 */
#include "base/exchange/FileFilterRegistry.h"

#include "base/core/object/Singletons.h"
#include "base/objects/containers/CmArray.h"
#include "base/exchange/UFileFilter.h"

#include <cstring>
#include <functional>

namespace Quillmark {

namespace {

CmArray* filtersInstance = nullptr;

CmArray* filters()
{
    if (filtersInstance || Singletons::isTerminated())
        return filtersInstance;
    filtersInstance = new CmArray(0, 10);
    filtersInstance->setOwnership(CmContainer::kShared);
    Singletons::registerInstance(filtersInstance);
    return filtersInstance;
}

UFileFilter* findFirst(const std::function<bool(const UFileFilter&)>& accept)
{
    // Without an array the count is 0, so accept is not called and the search ends in null.
    for (int32 i = 0; i < countFileFilters(); ++i) {
        UFileFilter* filter = getFileFilter(i);
        if (accept(*filter))
            return filter;
    }
    return nullptr;
}

} // namespace

void addFileFilter(UFileFilter* filter)
{
    if (CmArray* list = filters())
        list->add(filter);
}

int32 countFileFilters()
{
    CmArray* list = filters();
    return list ? list->count() : 0;
}

UFileFilter* getFileFilter(int32 index)
{
    CmArray* list = filters();
    return list ? static_cast<UFileFilter*>(list->at(index)) : nullptr;
}

UFileFilter* findFileFilter(const FFileType& fileType)
{
    return findFirst([&](const UFileFilter& filter) { return filter.getFileType().matches(fileType); });
}

UFileFilter* findFileFilterById(const char8* identifier)
{
    // strcmp needs a real text on both sides, so a null identifier is answered before the search.
    if (!identifier)
        return nullptr;
    return findFirst([&](const UFileFilter& filter) {
        return std::strcmp(filter.getIdentifier(), identifier) == 0;
    });
}

} // namespace Quillmark
