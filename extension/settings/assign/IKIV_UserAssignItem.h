#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// One user-assignable key or touch-panel button: the host command (category and name in
// the host's command list) that the key runs, its label and its auto-repeat. An empty
// category or command means the key has no function.
class IKIV_UserAssignItem : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0xCDD9EA41, 0x0ECF4D0F, 0x9F8C6EE3, 0xA628A9D8 };

    // The texts stay valid while the entry holds them and the caller holds a reference.
    virtual const Quillmark::char8* getCategory() = 0;
    virtual const Quillmark::char8* getCommand() = 0;
    virtual bool getRepeat() = 0;
    // The zero-based number of the key or button within its bank.
    virtual Quillmark::int32 getIndex() = 0;
    // The label the unit shows; empty: the host's own name of the command.
    virtual const Quillmark::char16* getAssignName() = 0;
    // Stores the values that differ; one change message when any did. Always kResultOk.
    virtual Quillmark::tresult setAssignment(const Quillmark::char8* category, const Quillmark::char8* command,
        bool repeat, const Quillmark::char16* assignName)
        = 0;

protected:
    ~IKIV_UserAssignItem() = default;
};

} // namespace kiv_setup
