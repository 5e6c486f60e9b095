#pragma once

#include "base/objects/object/CmObject.h"
#include "base/exchange/IObjectConverter.h"

namespace Quillmark {

// The base of the object converters that the converter registry asks.
class ObjectConverter : public CmObject, public IObjectConverter {
    QM_CLASS(ObjectConverter, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Answers IObjectConverter, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
};

} // namespace Quillmark
