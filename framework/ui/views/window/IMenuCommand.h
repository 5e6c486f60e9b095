#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;

// The command of a menu entry: the tag that names it to its target, and that target. A
// window reads it from the entry of a "MenuSelect": the entries that stand for windows
// carry a negative tag and the window as target. The application layer's command items
// answer it.
class IMenuCommand : public FUnknown {
public:
    static constexpr FUID iid { 0x4E392E45, 0x0C57446E, 0x8EC6B914, 0xF8F138B3 };

    virtual int32 getCommandTag() = 0;
    // The object the entry's messages go to, or null; no reference is added.
    virtual CmObject* getCommandTarget() = 0;

protected:
    ~IMenuCommand() = default;
};

} // namespace Quillmark
