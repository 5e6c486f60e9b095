/*
 * Keeps the action filters offered by the history windows in one function-local static array of
 * GActionFilterItem objects. Adding wraps a filter and its title in a new item, and both index
 * lookups go through itemAt(), which turns a missing or foreign object into null.
 */
#include "ui/editing/history/GActionFilterItem.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/actions/IActionFilter.h"

namespace Quillmark {

namespace {

CmArray& filterItems()
{
    static CmArray items;
    // Set on each access, so the array already owns its items when the first one is added.
    items.setOwnership(CmContainer::kOwned);
    return items;
}

GActionFilterItem* itemAt(int32 index)
{
    CmObject* item = filterItems().at(index);
    return item && item->isA("GActionFilterItem") ? static_cast<GActionFilterItem*>(item) : nullptr;
}

} // namespace

// A null title is stored as an empty string, so getTitle() has a string to return.
GActionFilterItem::GActionFilterItem(IActionFilter* filter, bool ownsFilter, const char16* title)
    : m_filter(filter)
    , m_ownsFilter(ownsFilter)
    , m_title(title ? title : u"")
{
}

GActionFilterItem::GActionFilterItem(const GActionFilterItem& other)
    : CmObject(other)
    , m_filter(other.m_filter)
    , m_ownsFilter(false)
    , m_title(other.m_title)
{
}

GActionFilterItem::~GActionFilterItem()
{
    if (m_ownsFilter)
        delete m_filter;
}

bool addActionFilter(IActionFilter* filter, bool ownsFilter, const char16* title)
{
    return filterItems().add(new GActionFilterItem(filter, ownsFilter, title));
}

IActionFilter* getActionFilter(int32 index)
{
    GActionFilterItem* item = itemAt(index);
    return item ? item->getFilter() : nullptr;
}

const String* getActionFilterTitle(int32 index)
{
    GActionFilterItem* item = itemAt(index);
    return item ? &item->getTitle() : nullptr;
}

int32 countActionFilters()
{
    return filterItems().count();
}

void removeAllActionFilters()
{
    filterItems().removeAll();
}

} // namespace Quillmark
