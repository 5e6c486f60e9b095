#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;
class IPresetDataHandler;

// Extra commands that an object offers in the menu of a preset list value, after the
// presets.
class IPresetHook : public FUnknown {
public:
    static constexpr FUID iid { 0x5D7CEF77, 0x3A1048BE, 0xB6E0C914, 0x9579F055 };

    virtual int32 getCommandCount() = 0;
    // The command's title; null for an index without a command.
    virtual const char16* getCommandTitle(int32 index) = 0;
    // target: the value's handler context when it has one, else the value itself.
    virtual bool executeCommand(int32 index, CmObject* target, IPresetDataHandler* handler) = 0;

protected:
    ~IPresetHook() = default;
};

} // namespace Quillmark
