#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The hub's notifier: each notice goes unchanged to the observer operation of the same
// position. Published (actionNotifier()) while the hub has observers.
class IUIActionNotifier : public FUnknown {
public:
    static constexpr FUID iid { 0x68F665EE, 0xF5F74CBA, 0xB9B48E22, 0x0FDB5B1C };

    virtual void onKeyCommand(const char8* category, const char8* name, int32 value) = 0;
    virtual void onAction(int32 first, const char8* name, const char16* title, int32 last) = 0;
    virtual void onValueEdited(FUnknown* value, int32 first, int32 second) = 0;
    virtual void onNotice(int32 first, int32 second) = 0;

protected:
    ~IUIActionNotifier() = default;
};

} // namespace Quillmark
