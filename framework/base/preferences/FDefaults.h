#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/attributes/FAttributeList.h"

namespace Quillmark {

// One named section of the preference pool: typed values under 8-bit keys, kept in key
// order. Stored values convert on reading as attribute values do (text read as a number).
// Sections compare and order by name, without regard to case.
class FDefaults : public CmObject {
    QM_CMOBJECT_CLASS(FDefaults, CmObject)
public:
    FDefaults() = default;
    // A UTF-16 name is kept in the ANSI code page.
    FDefaults(const ConstString& name, int32 version);

    const String& name() const { return m_name; }
    int32 version() const { return m_version; }

    void setInt(const char8* key, int32 value) { m_values.setInt(key, value); }
    int32 getInt(const char8* key) const { return static_cast<int32>(getInt64(key)); }
    bool queryInt(const char8* key, int32& value) const;
    void setIntIfMissing(const char8* key, int32 value);

    void setInt64(const char8* key, int64 value) { m_values.setInt(key, value); }
    int64 getInt64(const char8* key) const;
    bool queryInt64(const char8* key, int64& value) const;
    void setInt64IfMissing(const char8* key, int64 value);

    void setFloat(const char8* key, double value) { m_values.setFloat(key, value); }
    double getFloat(const char8* key) const;
    bool queryFloat(const char8* key, double& value) const;
    void setFloatIfMissing(const char8* key, double value);

    // A copy of the text is kept.
    void setString(const char8* key, const char16* text);
    // Null when missing.
    const char16* getString(const char8* key) const;
    void setStringIfMissing(const char8* key, const char16* text);

    void setText8(const char8* key, const char8* text);
    const char8* getText8(const char8* key) const;
    void setText8IfMissing(const char8* key, const char8* text);

    // Takes over the caller's reference; a null object removes the key.
    void setObject(const char8* key, CmObject* object);
    // Takes over the caller's reference to an interface that is no CmObject.
    void setInterface(const char8* key, FUnknown* object);
    // The object when it passes the type test for className (null: any); no reference.
    CmObject* getObject(const char8* key, const char8* className = nullptr) const;
    // The CmObject held, else the interface held; no reference.
    FUnknown* getUnknown(const char8* key) const;

    void remove(const char8* key) { m_values.remove(key); }
    bool contains(const char8* key) const { return m_values.indexOf(key) >= 0; }
    bool isEmpty() const { return m_values.count() == 0; }
    void removeAll() { m_values.releaseContainer(); }

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // "Group" (the name), "Version" (when not 0) and "Values" (every value meant to be
    // stored; left out when none is).
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // Every value except those marked not to be copied.
    [[nodiscard]] CmObject* clone() const override;

private:
    FStringIDAttribute* find(const char8* key) const { return key ? m_values.find(key) : nullptr; }

    String m_name;
    int32 m_version = 0;
    FStringIDAttributeList m_values;
};

} // namespace Quillmark
