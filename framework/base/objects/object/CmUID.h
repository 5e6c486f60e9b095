#pragma once

#include "base/core/object/FUID.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class String;

// A class or interface id that is also a CmObject, so that it can be kept in containers,
// compared, created by name and stored. Its stream form is the 16 bytes in their stored
// order as hexadecimal digits; its attribute form ("GUID") is the FUID text form, which
// orders the first eight bytes as numbers. Each form is read back only by its own reader.
class CmUID : public CmObject, public FUID {
    QM_CMOBJECT_CLASS(CmUID, CmObject)
public:
    static constexpr int32 kHexDigits = 32;
    static constexpr int32 kBase32Digits = 26;

    CmUID() = default;
    // 16 raw bytes in stored order; all zero for null.
    explicit CmUID(const char8* bytes);
    CmUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4);
    CmUID(const CmUID& other);
    explicit CmUID(const FUID& id);
    CmUID& operator=(const CmUID&) = delete;

    // Another CmUID of the same 16 bytes.
    bool isEqual(const CmObject* other) const override;
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    // False, the id unchanged, unless "GUID" holds exactly 32 hexadecimal digits.
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    // The FUID text form.
    void toString(String& out) const;
    // The bytes in stored order as 32 upper-case digits; text takes 33 characters.
    void printHex(char8* text) const;
    // The reverse of printHex, for up to 32 digits: a character that is no digit counts as
    // 0, and bytes beyond a shorter text keep their values. True.
    bool parseHex(const char8* text);
    // The 128 bits as 26 digits "0"-"9", "A"-"V", each of five bits taken from the bytes
    // in stored order, lowest bit first; text takes 27 characters.
    void printBase32(char8* text) const;
    // The reverse of printBase32 for 26 characters, which are not checked; missing ones
    // count as 0. True.
    bool parseBase32(const char8* text);
};

} // namespace Quillmark
