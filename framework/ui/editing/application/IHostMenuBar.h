#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// What a component living beside the editor application asks of the application's menus:
// command entries that it inserts under a tag of its own and removes by that tag. Main
// thread only.
class IHostMenuBar : public FUnknown {
public:
    static constexpr FUID iid { 0x5B0E4C71, 0x2D8A4F39, 0x9C61B7E2, 0x40F3A815 };

    // Inserts the entry of the command (category, name; registered when missing) into the
    // top menu named menuName (case-insensitive) before its separator number position
    // (from 0), or at its end when it has fewer separators. kResultFailed without the
    // editor application or a menu bar, kInvalidArgument without such a menu.
    virtual tresult insertCommandItem(uint32 tag, const char8* menuName, const char8* reserved, int32 position,
        const char8* category, const char8* name)
        = 0;
    // Removes every entry that insertCommandItem made under tag. kResultOk at once while the
    // application quits; kResultFailed without the editor application or a menu bar.
    virtual tresult removeCommandItems(uint32 tag) = 0;

protected:
    ~IHostMenuBar() = default;
};

} // namespace Quillmark
