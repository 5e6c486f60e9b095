#pragma once

#include "base/objects/attributes/FAttrValueList.h"

namespace Quillmark {

// A list of doubles in an attribute tree.
class FFloatList : public FAttrValueList<double> {
    QM_CLASS(FFloatList, FAttrList)
public:
    FFloatList() = default;
    FFloatList(const FFloatList&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FFloatList(*this); }
};

} // namespace Quillmark
