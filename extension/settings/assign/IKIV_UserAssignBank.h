#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

class IKIV_UserAssignItem;

// A bank of user-assignable entries, in the order they were added (not sorted by index).
class IKIV_UserAssignBank : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0x070A328D, 0xB2A648F0, 0xA70160B9, 0xB47C8396 };

    // The entry at a position of the bank, without a reference for the caller; null out of
    // range.
    virtual IKIV_UserAssignItem* getItem(Quillmark::int32 position) = 0;
    virtual Quillmark::int32 getItemCount() = 0;
    virtual Quillmark::int32 getBankNo() = 0;
    // Puts a new entry for index at the end, replacing the entry that had it. kResultOk, or
    // kResultFalse when the bank cannot take it (the old entry then stays);
    // kInvalidArgument for an index the bank does not have.
    virtual Quillmark::tresult setItem(Quillmark::int32 index, const Quillmark::char8* category,
        const Quillmark::char8* command, bool repeat, const Quillmark::char16* assignName)
        = 0;
    // kResultFalse when no entry has index.
    virtual Quillmark::tresult removeItem(Quillmark::int32 index) = 0;

protected:
    ~IKIV_UserAssignBank() = default;
};

} // namespace kiv_setup
