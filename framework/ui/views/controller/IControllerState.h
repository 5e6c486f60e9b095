#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;

// A controller whose state can be kept in an object and given back, such as the on/off
// states of the panes it offers. Each operation answers kResultOk, kNotImplemented where
// the controller keeps no such state, or kInvalidArgument for an object of the wrong kind.
class IControllerState : public FUnknown {
public:
    static constexpr FUID iid { 0x4C1B2F7A, 0x93D84E06, 0xA5E27C19, 0x6B0F3D58 };

    // Prepares state for a later storeState; no controller of the framework needs it.
    virtual tresult prepareState(CmObject* state) = 0;
    virtual tresult storeState(CmObject* state) = 0;
    virtual tresult restoreState(CmObject* state) = 0;

protected:
    ~IControllerState() = default;
};

} // namespace Quillmark
