#pragma once

#include "extension/setup/TitleSortedList.h"

#include "base/core/object/Types.h"

#include <string>

namespace Quillmark {
class IHostCommandTable;
}

namespace JMU_HardwareSetup {

// One host command category: its title and its index in the host's command table.
struct Category {
    std::u16string title;
    Quillmark::int32 index = 0;
};

// The host's command categories that have a title, sorted by title.
class CategoryList : public TitleSortedList<Category> {
public:
    // Reads the categories again unless the list already holds as many as the host has;
    // categories without a title are left out.
    void fill(Quillmark::IHostCommandTable& table);
    // The position of the first entry of the category index, or -1.
    Quillmark::int32 findIndex(Quillmark::int32 categoryIndex) const;
};

} // namespace JMU_HardwareSetup
