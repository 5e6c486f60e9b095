#pragma once

#include "base/modules/components/PluginFactoryRecords.h"

namespace Quillmark {

class FDefaults;

// What the module cache keeps of a plug-in module in its section: the factory's own record
// under "Vendor", "Url", "Email", "Flags" and "NumClasses", and each class's record under
// nine keys "Class NN - <field>" (NN its index in the factory, two digits at least).
class PluginCacheSection {
public:
    explicit PluginCacheSection(FDefaults& section)
        : m_section(section)
    {
    }

    // classCount is stored as "NumClasses", -1 when the factory's classes are not cached.
    void storeFactoryInfo(const FactoryInfoRecord& info, int32 classCount);
    // The record from the section, zeroed first: texts cut to their fields, flags 0 when
    // missing.
    void restoreFactoryInfo(FactoryInfoRecord& out) const;
    // "NumClasses"; 0 when missing.
    int32 countClasses() const;

    void storeClass(int32 index, const ClassInfoWideRecord& info);
    // The record from the section, zeroed first, texts cut to their fields. False when the
    // class id is missing or does not parse, or the cardinality, category or name is
    // missing.
    bool restoreClass(int32 index, ClassInfoWideRecord& out) const;

private:
    FDefaults& m_section;
};

} // namespace Quillmark
