#pragma once

#include "base/core/string/String.h"

namespace Quillmark {

// One entry of a tag list: the item's name (8-bit), its title (UTF-16) and its data
// (8-bit). Entries are equal when their names are equal, letter case counted, so the
// entry array finds, counts and removes entries by name.
struct UTagEntry {
    String name;
    String title;
    String data;

    bool operator==(const UTagEntry& other) const { return name.compare(other.name) == 0; }
};

} // namespace Quillmark
