#pragma once

#include "base/objects/attributes/FAttrValueList.h"

namespace Quillmark {

// A list of 64-bit integers in an attribute tree.
class FIntList : public FAttrValueList<int64> {
    QM_CLASS(FIntList, FAttrList)
public:
    FIntList() = default;
    FIntList(const FIntList&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FIntList(*this); }
};

} // namespace Quillmark
