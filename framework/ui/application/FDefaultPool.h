#pragma once

#include "base/foundation/CmLinkedList.h"
#include "base/foundation/CmObject.h"

namespace Quillmark {

class FDefaults;

// A pool of preference sections (FDefaults), each found by its name and version.
class FDefaultPool : public CmObject {
    QM_CMOBJECT_CLASS(FDefaultPool, CmObject)
public:
    FDefaultPool();

    FDefaultPool(const FDefaultPool&) = delete;
    FDefaultPool& operator=(const FDefaultPool&) = delete;

    // The sub-list "Entries": one item per section that holds values, in pool order.
    bool storeAttributes(FAttributes& attributes) override;
    // Replaces every section by those of "Entries", in their stored order.
    bool restoreAttributes(FAttributes& attributes) override;

    // The section of that name (compared with case). A section found with another version
    // is dropped with its values. When none is left and create is set, a new empty
    // section is inserted in name order. Null for a closed pool or an empty name, or when
    // there is none and create is clear. No reference is added.
    FDefaults* getDefaults(const char8* name, int32 version, bool create);
    // Drops the first section of that very name and version.
    void removeDefaults(const char8* name, int32 version);
    int32 countDefaults() const { return m_sections.count(); }
    // Drops every section; no section can be had afterwards.
    void close();

private:
    CmLinkedList m_sections;
    bool m_closed = false;
};

} // namespace Quillmark
