#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A borrowed block of bytes as a value of an attribute tree: nothing is copied or freed,
// and the caller keeps the memory alive while the tree holds it (or detaches the tree).
class FAttrBuffer : public CmObject {
    QM_CLASS(FAttrBuffer, CmObject)
public:
    FAttrBuffer(const void* data, int32 size)
        : m_data(data)
        , m_size(size)
    {
    }
    FAttrBuffer(const FAttrBuffer&) = default;

    // Another borrower of the same bytes.
    [[nodiscard]] CmObject* clone() const override { return new FAttrBuffer(*this); }

    const void* data() const { return m_data; }
    int32 size() const { return m_size; }

private:
    const void* m_data;
    int32 m_size;
};

} // namespace Quillmark
