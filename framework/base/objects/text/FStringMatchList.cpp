#include "base/objects/text/FStringMatchList.h"

#include "platform/system/Assert.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

tresult FStringMatchList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStringMatchList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

const FStringMatchItem* FStringMatchList::itemAt(int32 index) const
{
    if (index < 0 || index >= int32(m_items.size()))
        return nullptr;
    return m_items[size_t(index)].get();
}

IObjectDescription* FStringMatchList::getDescription(int32 index)
{
    const FStringMatchItem* item = itemAt(index);
    return item ? item->description() : nullptr;
}

const StringMatchResult* FStringMatchList::getResult(int32 index)
{
    const FStringMatchItem* item = itemAt(index);
    return item ? &item->result() : nullptr;
}

void FStringMatchList::insert(OPtr<FStringMatchItem> item)
{
    QM_ASSERT(item, "a match list holds only items");
    if (m_items.empty() || m_items.front()->result().score >= item->result().score)
        m_items.push_front(std::move(item));
    else
        m_items.push_back(std::move(item));
}

void FStringMatchList::removeNearMatches(bool all, int32 best)
{
    std::erase_if(m_items, [all, best](const OPtr<FStringMatchItem>& item) {
        const StringMatchResult& result = item->result();
        return result.kind == StringMatchResult::kNearMatch && (all || result.score > best);
    });
}

} // namespace Quillmark
