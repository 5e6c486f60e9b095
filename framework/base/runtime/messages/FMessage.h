#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/IMessage.h"
#include "base/objects/attributes/FAttributeList.h"

namespace Quillmark {

// The framework's message: an 8-bit name and attributes kept sorted by name, at most one
// per name. Filled by one thread, then handed over; it has no lock.
class FMessage : public CmObject, public IMessage {
    QM_CMOBJECT_CLASS(FMessage, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    FMessage() = default;
    explicit FMessage(const char8* name);
    // Copies the name and clones every attribute not marked as not copied.
    FMessage(const FMessage& other);
    FMessage& operator=(const FMessage&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override;
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;

    const String& name() const { return m_name; }
    // Null until the first attribute is set.
    CmOrderedArray* attributes() const { return m_attributes.getContainer(); }

    // The setters of numbers and UTF-16 text are those of IMessage below.
    // 0 when the attribute is missing.
    int64 getInt(const char8* name);
    double getFloat(const char8* name);
    // adopt: the attribute takes over the caller's reference; else the object is borrowed.
    // A null object removes the attribute.
    bool setObject(const char8* name, CmObject* object, bool adopt);
    // The object, or the CmObject behind an interface; no reference added.
    CmObject* getObject(const char8* name) const;
    // Pointer attributes are never streamed.
    bool setPointer(const char8* name, void* pointer);
    void* getPointer(const char8* name) const;
    bool hasAttribute(const char8* name) const;
    bool removeAttribute(const char8* name);

    // IMessage
    bool isMessage(const char8* name) override;
    const char8* getName() override;
    int32 setName(const char8* name) override;
    int32 setInt(const char8* name, int64 value) override;
    int32 getInt(const char8* name, int64* value) override;
    int32 setFloat(const char8* name, double value) override;
    int32 getFloat(const char8* name, double* value) override;
    int32 setString8(const char8* name, const char8* text) override;
    const char8* getString8(const char8* name) override;
    int32 setInterface(const char8* name, FUnknown* object) override;
    FUnknown* getInterface(const char8* name) override;
    int32 setString16(const char8* name, const char16* text) override;
    const char16* getString16(const char8* name) override;
    int32 setWideString(const char8* name, const char16* text) override;
    const char16* getWideString(const char8* name) override { return getString16(name); }

private:
    String m_name;
    FStringIDAttributeList m_attributes;
};

} // namespace Quillmark
