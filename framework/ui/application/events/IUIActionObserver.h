#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Outside code told of the user's actions: a key command performed, an action performed,
// a value edited, and a fourth notice of the command and value layers. The values are
// passed through as their sources give them.
class IUIActionObserver : public FUnknown {
public:
    static constexpr FUID iid { 0x2B8D6E50, 0x14A34C7F, 0x86D9E013, 0x5FA2C4B9 };

    virtual void onKeyCommand(const char8* category, const char8* name, int32 value) = 0;
    virtual void onAction(int32 first, const char8* name, const char16* title, int32 last) = 0;
    virtual void onValueEdited(FUnknown* value, int32 first, int32 second) = 0;
    virtual void onNotice(int32 first, int32 second) = 0;

protected:
    ~IUIActionObserver() = default;
};

} // namespace Quillmark
