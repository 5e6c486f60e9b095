#pragma once

#include "base/core/OPtr.h"
#include "base/core/String.h"
#include "base/foundation/CmObject.h"
#include "base/foundation/FAttributes.h"

namespace Quillmark {

// One named, versioned section of a preferences pool: a small list of typed values by
// key. Sections are equal and ordered by their names, ignoring letter case.
class FDefaults : public CmObject {
    QM_CMOBJECT_CLASS(FDefaults, CmObject)
public:
    explicit FDefaults(const char8* name = nullptr, int32 version = 0);

    FDefaults(const FDefaults&) = delete;
    FDefaults& operator=(const FDefaults&) = delete;

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // "Group" (the name), "Version" (unless 0) and "Values" (unless there are none).
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    const String& getName() const { return m_name; }
    int32 getVersion() const { return m_version; }

    void setInt(const char8* key, int32 value);
    // 0 when missing.
    int32 getInt(const char8* key) const;
    void setText8(const char8* key, const char8* text);
    void setString(const char8* key, const char16* text);
    // Both null when missing.
    const char8* getText8(const char8* key) const;
    const char16* getString(const char8* key) const;
    bool isEmpty() const;

private:
    FAttributes& values();

    String m_name;
    int32 m_version;
    // Made on the first store.
    OPtr<FAttributes> m_values;
};

} // namespace Quillmark
