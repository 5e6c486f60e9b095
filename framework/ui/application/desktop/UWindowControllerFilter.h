#pragma once

#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

class FUnknown;

// Accepts windows whose window controller, and base views whose controller, is the given
// object.
class UWindowControllerFilter final : public CmObjectFilter {
public:
    explicit UWindowControllerFilter(FUnknown* controller)
        : m_controller(controller)
    {
    }
    bool matches(CmObject* item) override;

private:
    FUnknown* m_controller;
};

} // namespace Quillmark
