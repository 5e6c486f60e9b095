#include "extension/setup/JMU_CategoryList.h"

#include "base/modules/host/IHostCommandTable.h"

using namespace Quillmark;

namespace JMU_HardwareSetup {

void CategoryList::fill(IHostCommandTable& table)
{
    const int32 categories = table.countCategories();
    if (count() == categories)
        return;
    const bool wasSorted = isSorted();
    clear();
    if (wasSorted)
        sort();
    for (int32 i = 0; i < categories; ++i) {
        const char16* title = nullptr;
        if (table.getCategoryTitle(i, &title) != kResultOk || !title || !*title)
            continue;
        add(Category { title, i });
    }
    if (!wasSorted)
        sort();
}

int32 CategoryList::findIndex(int32 categoryIndex) const
{
    for (int32 position = 0; position < count(); ++position) {
        if (at(position).index == categoryIndex)
            return position;
    }
    return -1;
}

} // namespace JMU_HardwareSetup
