#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/FStringMatchItem.h"
#include "base/objects/text/IStringMatchList.h"

#include <deque>

namespace Quillmark {

// The matches a string matcher found, in the order it arranged them.
class FStringMatchList : public FObject, public IStringMatchList {
    QM_CLASS(FStringMatchList, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getCount() override { return int32(m_items.size()); }
    IObjectDescription* getDescription(int32 index) override;
    const StringMatchResult* getResult(int32 index) override;

    // The matcher's arrangement: an item goes to the front when the list is empty or the
    // front item's score is not better than its own, else to the end.
    void insert(OPtr<FStringMatchItem> item);
    // Removes the near matches, all of them or those scoring above best.
    void removeNearMatches(bool all, int32 best);

private:
    const FStringMatchItem* itemAt(int32 index) const;

    std::deque<OPtr<FStringMatchItem>> m_items;
};

} // namespace Quillmark
