#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

class IKIV_UserAssignBank;

// A tree of user-assignable banks; a bank's position is its bank number. Only the master
// unit's "UserAssign" has a panel bank and side: the others answer 255 and kResultFalse.
class IKIV_UserAssign : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0xFDF4BC12, 0xB97B4490, 0xB867D13D, 0x667C592A };

    // The bank at a position, without a reference for the caller; null out of range.
    virtual IKIV_UserAssignBank* getBank(Quillmark::int32 position) = 0;
    virtual Quillmark::int32 getBankCount() = 0;
    // Places kept in the interface; kNotImplemented.
    virtual Quillmark::tresult reservedA() = 0;
    virtual Quillmark::tresult reservedB() = 0;
    // The bank that the master unit's user keys work on: 0 the user keys, 1 to 4 the
    // touch-panel banks, 5 the ADR bank.
    virtual Quillmark::uint8 getPanelBank() = 0;
    virtual Quillmark::tresult setPanelBank(Quillmark::uint8 bank) = 0;
    // The half of a touch-panel bank the user keys reach: 0 indices 0-11, 1 indices 12-23.
    virtual Quillmark::uint8 getPanelBankSide() = 0;
    virtual Quillmark::tresult setPanelBankSide(Quillmark::uint8 side) = 0;

protected:
    ~IKIV_UserAssign() = default;
};

} // namespace kiv_setup
