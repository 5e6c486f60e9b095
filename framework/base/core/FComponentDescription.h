#pragma once

#include "base/core/FUID.h"
#include "base/core/String.h"
#include "base/foundation/CmObject.h"

namespace Quillmark {

// The registry's record of one creatable component class: its category, name, class id,
// how many instances it may have, whether it is switched on, and the function that makes
// an instance. Descriptions order by category, then name, both compared exactly.
class FComponentDescription : public CmObject {
    QM_CLASS(FComponentDescription, CmObject)
public:
    // Answers a new instance with one reference for the caller, or null.
    using CreateFunction = FUnknown* (*)(FUnknown* context, FComponentDescription& description);

    // classId may be null (then all zero).
    FComponentDescription(const char8* category, const char8* name, CreateFunction create,
        int32 cardinality, const FUID* classId);
    FComponentDescription(const FComponentDescription&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FComponentDescription(*this); }
    // -1, 0 or 1 by category, then name; other must be a description.
    int32 compare(const CmObject* other) const override;

    const char8* getName() const { return m_name.narrowText(); }
    const char8* getCategory() const { return m_category.narrowText(); }
    const FUID& getCID() const { return m_cid; }
    int32 getCardinality() const { return m_cardinality; }
    bool isAvailable() const { return m_available; }

    // A new instance from the create function; null without one. An instance made marks
    // the component available.
    [[nodiscard]] FUnknown* createInstance(FUnknown* context);

private:
    CreateFunction m_createFunction;
    int32 m_cardinality;
    String m_name;
    String m_category;
    FUID m_cid;
    bool m_available = true;
};

} // namespace Quillmark
