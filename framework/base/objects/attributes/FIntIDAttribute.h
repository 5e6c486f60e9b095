#pragma once

#include "base/objects/attributes/FAttributeValue.h"

namespace Quillmark {

// An attribute value keyed by a 32-bit id. Attributes compare by id, ordered as unsigned
// numbers.
class FIntIDAttribute : public FAttributeValue {
    QM_CMOBJECT_CLASS(FIntIDAttribute, FAttributeValue)
public:
    explicit FIntIDAttribute(int32 id = 0)
        : m_id(id)
    {
    }
    // Copies the value and the id.
    FIntIDAttribute(const FIntIDAttribute& other) = default;

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // The id as a uint32, then the value.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    int32 getId() const { return m_id; }

private:
    int32 m_id;
};

} // namespace Quillmark
