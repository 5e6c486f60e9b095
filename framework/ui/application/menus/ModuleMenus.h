#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class FComponentRegistry;
class FModuleManager;
class UMenu;

// The menus of the module lists, made here because menus live above the module layer.

// A menu without title with one command item per module record: its name as title, its
// index as tag and target as target.
OPtr<UMenu> createModuleMenu(const FModuleManager& manager, CmObject* target);
// One command item per component of the category, in order: its name as title, its
// position in the category as tag, target as target and its class id (32 hexadecimal
// digits) as the item's name, so that a choice can be made again by class id. Null when
// the category has no component.
OPtr<UMenu> buildComponentMenu(FComponentRegistry& registry, const char8* category, CmObject* target);

} // namespace Quillmark
