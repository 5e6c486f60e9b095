#pragma once

#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributeValue.h"

namespace Quillmark {

// An attribute value with an 8-bit name. Attributes order and compare by name
// (case-sensitive); a probe attribute carries a borrowed key in place of a name, so that a
// list can look a name up without copying it.
class FStringIDAttribute : public FAttributeValue {
    QM_CMOBJECT_CLASS(FStringIDAttribute, FAttributeValue)
public:
    enum ProbeTag { kProbe };

    // Unnamed.
    FStringIDAttribute() = default;
    // Keeps a copy of name.
    explicit FStringIDAttribute(const char8* name);
    // A probe whose key borrows the caller's text, which must outlive it.
    FStringIDAttribute(ProbeTag, const ConstString& key);
    // Copies the value, the name and the key.
    FStringIDAttribute(const FStringIDAttribute& other);

    // By name: the key when it is set, else the name.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // The name in the string stream form, then the value.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    const String& getName() const { return m_name; }
    // The key when it is set, else the name.
    const ConstString& effectiveName() const;

private:
    String m_name;
    ConstString m_key;
};

} // namespace Quillmark
