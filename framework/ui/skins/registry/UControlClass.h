#pragma once

#include "ui/skins/registry/SkinClassRecord.h"

namespace Quillmark {

// The record of a control class that skins name. Records live in the control-class registry
// (SkinClassRegistry).
class UControlClass : public SkinClassRecord {
    QM_CLASS(UControlClass, CmILink)
public:
    UControlClass(const char8* name, SkinViewCreator create)
        : SkinClassRecord(name, create)
    {
    }

    // A record with the same name and function.
    [[nodiscard]] CmObject* clone() const override { return new UControlClass(*this); }
};

} // namespace Quillmark
