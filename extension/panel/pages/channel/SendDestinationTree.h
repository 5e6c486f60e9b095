#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"

#include <vector>

namespace Quillmark {
class UMenu;
class UMenuItem;
} // namespace Quillmark

// The walks of the sends page over the host's tree of send destinations. Each walk is
// iterative with a path of its own and goes no deeper than kMostDepth menus below the top,
// so that a tree of any depth, or one whose sub-menus lead back to an ancestor, cannot
// exhaust the stack or hang the panel: what lies deeper is cut.
namespace SendDestinationTree {

// The most sub-menu levels below the top that a walk enters.
inline constexpr Quillmark::int32 kMostDepth = 32;

// Whether item is a separator (the kind tag searches skip, or the host's title "~-~").
bool isSeparator(Quillmark::UMenuItem& item);
// Removes every separator and disabled entry at every depth, and every group whose sub-menu
// is then empty; a group at kMostDepth levels is removed with everything below it.
void clean(Quillmark::UMenu& menu);
// The item positions from menu down to the first item of tag, depth first, separators
// skipped; false, path emptied, when no item down to kMostDepth levels has it.
bool findPath(Quillmark::UMenu& menu, Quillmark::int32 tag, Quillmark::TArray<Quillmark::int32>& path);
// The menu reached from menu through the sub-menus of the items at path's positions; null
// when an item on the way is missing or has no sub-menu.
Quillmark::UMenu* follow(Quillmark::UMenu& menu, Quillmark::TArray<Quillmark::int32>& path);
// The item at position of menu, or null (no menu, or outside its items).
Quillmark::UMenuItem* itemAt(Quillmark::UMenu* menu, Quillmark::int32 position);
// The titles of menu's items, and whether each has a sub-menu; empty for null.
std::vector<Quillmark::String> titles(Quillmark::UMenu* menu);
std::vector<bool> groupMarks(Quillmark::UMenu* menu);

} // namespace SendDestinationTree
