#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObjectFilter.h"

#include <vector>

namespace Quillmark {

// A filter made of filters: in kAll mode an object passes when every filter of the list
// accepts it (an empty list accepts), in kAny mode when one does; the filters are asked in
// list order and the first decision ends the test. The filters are borrowed.
class CmCompositeFilter final : public CmObjectFilter {
public:
    static constexpr int32 kAll = 0;
    static constexpr int32 kAny = 1;

    explicit CmCompositeFilter(int32 mode)
        : m_mode(mode)
    {
    }

    void add(CmObjectFilter* filter) { m_filters.push_back(filter); }
    // Takes the last entry of filter out of the list; false when it is not in it.
    bool remove(CmObjectFilter* filter);
    bool matches(CmObject* item) override;

private:
    std::vector<CmObjectFilter*> m_filters;
    int32 m_mode;
};

} // namespace Quillmark
