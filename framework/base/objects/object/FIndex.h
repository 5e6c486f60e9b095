#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// An index as a value object.
class FIndex : public CmObject {
    QM_CLASS(FIndex, CmObject)
public:
    explicit FIndex(int32 index)
        : m_index(index)
    {
    }

    [[nodiscard]] CmObject* clone() const override { return new FIndex(m_index); }

    int32 index() const { return m_index; }

private:
    int32 m_index;
};

} // namespace Quillmark
