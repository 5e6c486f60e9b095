#pragma once

#include "ui/skins/registry/SkinClassRecord.h"

namespace Quillmark {

// The record of a view class that skins name. Records live in the view-class registry
// (SkinClassRegistry).
class UViewClass : public SkinClassRecord {
    QM_CLASS(UViewClass, CmILink)
public:
    UViewClass(const char8* name, SkinViewCreator create)
        : SkinClassRecord(name, create)
    {
    }

    // A record with the same name and function.
    [[nodiscard]] CmObject* clone() const override { return new UViewClass(*this); }
};

} // namespace Quillmark
