#pragma once

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeIterator.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"

#include <initializer_list>

namespace Quillmark::TreeTests {

// A sub-menu of menu with enabled items of these titles.
inline UMenu* addGroup(UMenu& menu, const char16* title, std::initializer_list<const char16*> items)
{
    UMenu* group = static_cast<UMenu*>(menu.addItem(new UMenu(title)));
    for (const char16* item : items)
        group->addCommandItem(item, 0, nullptr);
    return group;
}

// The first entry of the tree with that title, fetched or not asked.
inline GTreeEntry* entryTitled(GTree& tree, const char16* title)
{
    for (GTreeIterator entries(tree, GTreeIterator::kIterDescend); !entries.done(); entries.next()) {
        if (ConstString(tree.getTitle(entries.current())) == ConstString(title))
            return entries.current();
    }
    return nullptr;
}

} // namespace Quillmark::TreeTests
