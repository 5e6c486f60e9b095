/*
 * Keeps name and creator pairs in registration order, starting with the standard filters, and
 * finds them by a linear search. Names are unique, as registering checks through the same search.
 */
#include "ui/graphics/filters/BitmapFilterFactory.h"

#include "ui/graphics/filters/StandardFilters.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"

namespace Quillmark::Graphics {

BitmapFilterFactory::BitmapFilterFactory(IGraphicsFactory* context)
    : m_context(context)
{
    registerStandardFilters(*this);
}

tresult BitmapFilterFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IBitmapFilterFactory>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

std::vector<BitmapFilterFactory::Registration>::iterator BitmapFilterFactory::find(const char8* name)
{
    // A null name skips the search and answers end, which callers treat as not found.
    auto it = m_creators.begin();
    while (name && it != m_creators.end() && it->name != name)
        ++it;
    return name ? it : m_creators.end();
}

IBitmapFilter* BitmapFilterFactory::createFilter(const char8* name)
{
    auto it = find(name);
    if (it == m_creators.end())
        return nullptr;
    return it->creator(name, m_context);
}

const char8* BitmapFilterFactory::getFilterName(int32 index)
{
    if (index < 0 || index >= countFilters())
        return "";
    // The text belongs to the list, so the pointer holds only until filters are registered or
    // unregistered.
    return m_creators[size_t(index)].name.c_str();
}

tresult BitmapFilterFactory::registerFilter(FilterCreator creator, const char8* name)
{
    // A taken name is refused, not replaced; unregister it first.
    if (!creator || !name || find(name) != m_creators.end())
        return kResultFalse;
    m_creators.push_back({ name, creator });
    return kResultOk;
}

tresult BitmapFilterFactory::unregisterFilter(const char8* name)
{
    auto it = find(name);
    if (it == m_creators.end())
        return kResultFalse;
    // Later filters move down by one index.
    m_creators.erase(it);
    return kResultOk;
}

} // namespace Quillmark::Graphics
