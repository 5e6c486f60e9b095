#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmString;
class String;

// One tagged value: a 64-bit integer, a double, an 8-bit or UTF-16 text, an object, an
// interface or a raw pointer, with the rules for who owns what it holds. Named values of
// messages, attribute lists and attribute trees are attribute values.
//
// The flag word says what the value holds (one kind bit) and how it holds it. Owned text
// lives in a CmString the value made; borrowed text is the caller's pointer, which must
// outlive the value. The three persistent marks are kept by every setter.
//
// A value has no lock and belongs to one owner; even its text getters change it, since
// they may convert the owned text in place.
class FAttributeValue : public CmObject {
    QM_CMOBJECT_CLASS(FAttributeValue, CmObject)
public:
    enum Flags : uint16 {
        kInt = 0x0001,
        kObject = 0x0002,
        kFloat = 0x0004,
        kText = 0x0008,
        // An object or interface: the value added a reference and releases it later.
        // Text: borrowed, never freed or copied by the value.
        kShared = 0x0010,
        // An object or interface: the value adopted the caller's reference and releases
        // it later.
        kAdopted = 0x0020,
        // Skipped by an attribute list that writes itself.
        kNotStreamed = 0x0040,
        // Skipped when an attribute list or a message is copied.
        kNotCopied = 0x0080,
        kInterface = 0x0100,
        // An untyped pointer, never released.
        kPointer = 0x0200,
        // Borrowed text is UTF-16 (else 8-bit).
        kWide = 0x0400,
        // An object is always streamed as a full copy, never as a reference to an earlier
        // record.
        kFullCopy = 0x0800,
        kPersistentMarks = kNotStreamed | kNotCopied | kFullCopy,
        kOwnership = kShared | kAdopted,
    };
    // The bits that say what a value holds.
    static constexpr uint16 kKinds = kInt | kObject | kFloat | kText | kInterface | kPointer;

    FAttributeValue() = default;
    // Takes the other's content by kind: an adopted object is cloned (an adopted interface
    // too, when it can clone itself), a shared one shared with a reference added, owned
    // text copied, borrowed text and everything else taken as it is.
    FAttributeValue(const FAttributeValue& other);
    FAttributeValue& operator=(const FAttributeValue&) = delete;
    ~FAttributeValue() override;

    // The flag word, then the payload by kind. Borrowed text is not written: false. An
    // object goes as an object record; an interface as its class id and state, which
    // fails for an interface that cannot be made again.
    bool writeToStream(CmStreamContext& context) override;
    // Replaces the content by what writeToStream wrote. A short or unknown value records
    // CmStreamContext::kValueReadError.
    bool readFromStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    uint16 getFlags() const { return m_flags; }
    // Sets the persistent marks (kNotStreamed, kNotCopied, kFullCopy) to those in marks,
    // as a list does when it makes a new entry.
    void setPersistentMarks(uint16 marks);

    void setInt(int64 value);
    void setFloat(double value);
    // borrow keeps the caller's pointer; otherwise the value keeps an owned copy,
    // reusing the owned string it already has.
    void setString8(const char8* text, bool borrow);
    void setString16(const char16* text, bool borrow);
    // Keeps the buffer of text, in its width, as owned text; text is left empty.
    void takeString(String& text);
    // objectFlags: kShared (a reference is added here), kAdopted (the caller's reference
    // is taken over) or 0 (borrowed). Setting the object already held does nothing.
    void setObject(CmObject* object, uint16 objectFlags);
    void setInterface(FUnknown* object, uint16 objectFlags);
    void setPointer(void* pointer);
    // Releases what the value owns and nulls the payload; the flags stay, so a cleared
    // value reads as holding nothing of its kind.
    void clear();
    // The held object, whose reference (if the value had one) passes to the caller; the
    // value keeps its flags and a null payload. Null when the value holds no object.
    [[nodiscard]] CmObject* detachObject();
    // Turns borrowed text into an owned copy of the same width.
    void makeTextOwned();

    // Text (or a CmString object) is read as a number, leading characters skipped up to
    // the first number; 0 when it holds none. Other kinds than the asked one read as 0.
    int64 getInt();
    double getFloat();
    // The text in the asked width (owned text is converted in place, borrowed text of the
    // other width first made owned), or the text of a CmString object; null otherwise.
    // Valid until the value changes.
    const char8* getString8();
    const char16* getString16();
    bool isWideString() const;
    void* getPointer() const;
    // The object or interface held; null for other kinds.
    CmObject* getObject() const;
    FUnknown* getInterface() const;

protected:
    // The kind the value holds, tested in the order object, interface, text, int64,
    // double, pointer; 0 for none.
    uint16 kind() const;

private:
    template<typename T>
    T* payload() const { return reinterpret_cast<T*>(static_cast<uintptr_t>(m_value)); }
    void setPayload(const void* pointer) { m_value = reinterpret_cast<uintptr_t>(pointer); }
    bool isBorrowedText() const { return kind() == kText && (m_flags & kShared); }
    CmString* ownedText() const;
    // A CmString that holds the value's text (owned text or a CmString object), or null.
    CmString* textObject() const;
    void setKind(uint16 kindFlags);
    void takeInterface(FUnknown* object, uint16 flags);
    void copyObject(const FAttributeValue& other);
    void copyInterface(const FAttributeValue& other);
    void copyText(const FAttributeValue& other);
    bool writeInterface(CmStreamContext& context);
    bool readInterface(CmStreamContext& context);

    uint64 m_value = 0;
    uint16 m_flags = 0;
};

} // namespace Quillmark
