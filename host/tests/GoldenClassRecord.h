#pragma once

#include "base/modules/components/IPluginFactory3.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace hostsim::tests {

// A class record in the UTF-16 form in which the host reads a module's classes, as a test
// expects it: one instance at a time, the texts cut to their fields, the rest zero.
inline Quillmark::ClassInfoWideRecord goldenClassRecord(std::initializer_list<Quillmark::uint8> cid,
    const char* category, const char* name, const char* version)
{
    Quillmark::ClassInfoWideRecord record;
    std::memset(&record, 0, sizeof record);
    std::copy(cid.begin(), cid.end(), reinterpret_cast<Quillmark::uint8*>(record.cid));
    record.cardinality = 1;
    std::strncpy(record.category, category, sizeof record.category);
    for (std::size_t i = 0; name[i]; ++i)
        record.name[i] = static_cast<Quillmark::char16>(name[i]);
    for (std::size_t i = 0; version[i]; ++i)
        record.version[i] = static_cast<Quillmark::char16>(version[i]);
    return record;
}

} // namespace hostsim::tests
