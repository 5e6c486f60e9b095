#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// An address as a key object: ordered by the address as an unsigned number. It neither
// owns nor references what it points to.
class FPointer : public CmObject {
    QM_CLASS(FPointer, CmObject)
public:
    explicit FPointer(const void* pointer)
        : m_pointer(pointer)
    {
    }

    [[nodiscard]] CmObject* clone() const override { return new FPointer(m_pointer); }
    // 0 for the same address, 1 when this one is greater, -1 otherwise; other must be an
    // FPointer.
    int32 compare(const CmObject* other) const override;

    const void* pointer() const { return m_pointer; }

private:
    const void* m_pointer;
};

} // namespace Quillmark
