#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IMenuContainer;
class IMenuEntryTarget;

// A menu entry as other modules and the host see it. Entries answered by the operations
// below are borrowed: no reference is added.
class IMenuEntry : public FUnknown {
public:
    static constexpr FUID iid { 0x622E9493, 0x006541F6, 0xB1DF3CC2, 0x2293CCE6 };

    static constexpr int32 kPlainEntry = 0;
    static constexpr int32 kSubMenuEntry = 1;
    static constexpr int32 kSeparatorEntry = 2;
    // The state bits of getState and setState.
    static constexpr int32 kStateEnabled = 0x1;
    static constexpr int32 kStateChecked = 0x2;

    virtual int32 getKind() = 0;
    virtual const char16* getTitle() = 0;
    virtual tresult setTitle(const char16* title) = 0;
    virtual IMenuContainer* getParentMenu() = 0;
    virtual int32 getState() = 0;
    virtual tresult setState(int32 state) = 0;
    virtual int32 getTag() = 0;
    virtual tresult setTag(int32 tag) = 0;
    // Null removes the target; the entry keeps its own reference to an outside target.
    virtual tresult setTarget(IMenuEntryTarget* target) = 0;
    virtual IMenuEntryTarget* getTarget() = 0;

protected:
    ~IMenuEntry() = default;
};

} // namespace Quillmark
