#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IMenuEntry;

// A menu as other modules and the host see it. Entries answered are borrowed.
class IMenuContainer : public FUnknown {
public:
    static constexpr FUID iid { 0x12EF0904, 0x61EE43BC, 0x81EFD628, 0x3544BCB1 };

    // Adopts the caller's reference to entry, inserted at position (appended when
    // negative); without an entry a separator is inserted. kInvalidArgument when the entry
    // is not a framework menu item.
    virtual tresult addItem(IMenuEntry* entry, int32 position) = 0;
    // The entry of a registered command (made when needed), or null.
    virtual IMenuEntry* addCommand(const char8* category, const char8* name, int32 position) = 0;
    // Releases the menu's reference to entry.
    virtual tresult removeItem(IMenuEntry* entry) = 0;
    virtual tresult removeAll() = 0;
    virtual IMenuEntry* findItemByTag(int32 tag) = 0;
    virtual int32 countItems() = 0;
    virtual IMenuEntry* getItem(int32 index) = 0;
    virtual int32 countItemsFlat() = 0;
    virtual IMenuEntry* getItemFlat(int32 position) = 0;
    virtual int32 getFlatIndex(IMenuEntry* entry) = 0;

protected:
    ~IMenuContainer() = default;
};

} // namespace Quillmark
