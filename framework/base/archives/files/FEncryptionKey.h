#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/containers/CmBuffer.h"

namespace Quillmark {

// The bytes of a key as a framework object, with a hexadecimal text form. The bytes are
// never written to any log; toHexString hands them only to its caller.
class FEncryptionKey : public CmObject {
    QM_CMOBJECT_CLASS(FEncryptionKey, CmObject)
public:
    // Without bytes, an empty key. A negative length means up to the first zero byte.
    explicit FEncryptionKey(const void* bytes = nullptr, int32 length = -1);
    FEncryptionKey(const FEncryptionKey& other);
    FEncryptionKey& operator=(const FEncryptionKey&) = delete;

    const uint8* getBytes() const { return m_bytes.getData(); }
    uint32 getLength() const { return m_bytes.getFillSize(); }

    // Replace the bytes; a negative length means up to the first zero byte.
    void setBytes(const void* bytes, int32 length);
    void setText(const char8* text, int32 length) { setBytes(text, length); }
    // One byte from each pair of characters that starts at an even index below count
    // (negative: the whole text), read as a hexadecimal number; a pair without a leading
    // hexadecimal digit gives 0. An odd count takes the last pair's second character from
    // beyond count, when the text has one.
    void setHexText(const char16* text, int32 count);
    // Random bytes: count hexadecimal digits (32, so 16 bytes, when count <= 0) from new
    // random ids. False, the key unchanged, when no random bytes could be had.
    bool generate(int32 count);
    // Two lower-case hexadecimal digits per byte.
    String& toHexString(String& out) const;

    // Another key of the same bytes; other objects as CmObject compares them.
    bool isEqual(const CmObject* other) const override;
    [[nodiscard]] CmObject* clone() const override;

private:
    CmBuffer m_bytes;
};

} // namespace Quillmark
