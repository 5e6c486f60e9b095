#pragma once

#include "base/core/templates/Buffer.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A Buffer as a framework object: it can be counted, held in containers, compared,
// cloned, created by name and written to object streams. Code that holds it as a CmObject
// reaches the bytes through its Buffer part.
class CmBuffer : public Buffer, public CmObject {
    QM_CMOBJECT_CLASS(CmBuffer, CmObject)
public:
    // No memory, growth step 4096.
    CmBuffer() = default;
    // n bytes of undefined content, fill 0.
    explicit CmBuffer(uint32 n);
    // n bytes, each set to the low byte of value, fill 0.
    CmBuffer(uint32 n, int32 value);
    // A copy of n bytes, fill n.
    CmBuffer(const void* bytes, uint32 n);
    // The same allocated size, fill size, growth step and bytes.
    explicit CmBuffer(const Buffer& other);

    // Equal for another CmBuffer of the same allocated size and bytes; the fill sizes are
    // not compared.
    bool isEqual(const CmObject* other) const override;
    [[nodiscard]] CmObject* clone() const override;

    // Allocated size, fill size (uint32 each), then every allocated byte.
    bool writeToStream(CmStreamContext& context) override;
    // Reads that form. Memory grows with the bytes that arrive, so a size that the stream
    // does not back costs no more than what it holds. False, the buffer unchanged, on a
    // short read or a fill size above the size.
    bool readFromStream(CmStreamContext& context) override;
};

} // namespace Quillmark
