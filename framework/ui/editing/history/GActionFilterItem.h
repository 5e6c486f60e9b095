#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class IActionFilter;

// One entry of the filter menu of the history windows: a filter and its title. The items
// live in one list shared by every history window (addActionFilter); a window opened later
// offers them. Main thread only.
class GActionFilterItem : public CmObject {
    QM_CLASS(GActionFilterItem, CmObject)
public:
    // Deletes the filter when it goes, with ownsFilter.
    GActionFilterItem(IActionFilter* filter, bool ownsFilter, const char16* title);
    // The same filter and a copy of the title; the filter has one owner, so a copy never
    // owns it.
    GActionFilterItem(const GActionFilterItem& other);
    GActionFilterItem& operator=(const GActionFilterItem&) = delete;
    ~GActionFilterItem() override;

    [[nodiscard]] CmObject* clone() const override { return new GActionFilterItem(*this); }

    IActionFilter* getFilter() const { return m_filter; }
    const String& getTitle() const { return m_title; }

private:
    IActionFilter* m_filter;
    bool m_ownsFilter;
    String m_title;
};

bool addActionFilter(IActionFilter* filter, bool ownsFilter, const char16* title);
// Null for an index outside the list.
IActionFilter* getActionFilter(int32 index);
const String* getActionFilterTitle(int32 index);
int32 countActionFilters();
// Empties the list (the filters it owns are deleted).
void removeAllActionFilters();

} // namespace Quillmark
