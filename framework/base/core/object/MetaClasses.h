#pragma once

#include "base/core/object/FUID.h"
#include "base/core/templates/THashTable.h"

namespace Quillmark {

class MetaClass;

// The class registry's two hash tables of records: by name and by class id. A lookup
// answers the first record entered under the key, so the first registration wins.
class MetaClasses {
public:
    struct SorterByName {
        const char8* name = nullptr;
        MetaClass* record = nullptr;

        // Exact, case-sensitive comparison of the names.
        bool operator==(const SorterByName& other) const;
        static int32 hash(const SorterByName& entry, int32 bucketCount);
    };

    struct SorterByCID {
        FUID classId;
        MetaClass* record = nullptr;

        bool operator==(const SorterByCID& other) const { return classId == other.classId; }
        static int32 hash(const SorterByCID& entry, int32 bucketCount);
    };

    MetaClasses();

    // Enters the record by name when it has one and by id when its id is valid.
    void add(MetaClass* record);
    // Takes out this very record, not another one registered under its name or id.
    void remove(MetaClass* record);

    MetaClass* find(const char8* name);
    MetaClass* find(const FUID& classId);

private:
    THashTable<SorterByName> m_byName;
    THashTable<SorterByCID> m_byId;
};

} // namespace Quillmark
