#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPlugController;

// The controllers a plug-in value object tells of its changes (IPlugController::update).
class IPlugValueControllers : public FUnknown {
public:
    static constexpr FUID iid { 0x6A1937C8, 0x5B9B4C5F, 0xBAA6082C, 0xEEAB330F };

    virtual tresult addController(IPlugController* controller) = 0;
    virtual tresult removeController(IPlugController* controller) = 0;

protected:
    ~IPlugValueControllers() = default;
};

} // namespace Quillmark
