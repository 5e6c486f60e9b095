#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <vector>

namespace Quillmark {

// An ordered list of skin templates to choose from, each with a title: what an
// exchangeable view builds by the index its value selects. Shared by counted reference.
class UTemplateList : public CmObject {
    QM_CLASS(UTemplateList, CmObject)
public:
    UTemplateList() = default;
    UTemplateList(const UTemplateList& other) = default;
    UTemplateList& operator=(const UTemplateList&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UTemplateList(*this); }

    // name or title may be null (empty).
    void addEntry(const char8* name, const char16* title);
    int32 countEntries() const { return int32(m_entries.size()); }
    // Null outside the list; an entry without a name answers an empty text.
    const char8* getTemplateName(int32 index) const;
    const char16* getTitle(int32 index) const;

private:
    struct Entry {
        String name;
        String title;
    };
    std::vector<Entry> m_entries;
};

} // namespace Quillmark
