#pragma once

#include "base/core/object/FUID.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FComponentDescription;

// A hook that may put a plug-in object into a wrapper of its own: it applies to the
// objects of one component category (name) or to objects that answer one interface (iid).
class FPluginWrapper : public CmObject {
    QM_CLASS(FPluginWrapper, CmObject)
public:
    // Answers the wrapping object with one reference for the caller, or null. It borrows
    // object and adds its own reference when it keeps it. description and context may be
    // null.
    using Callback = FUnknown* (*)(FUnknown* object, FComponentDescription* description,
        FUnknown* context);

    FPluginWrapper(const char8* name, const FUID& iid, Callback callback);
    FPluginWrapper(const FPluginWrapper&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FPluginWrapper(*this); }

    const String& getName() const { return m_name; }
    const FUID& getIID() const { return m_iid; }
    FUnknown* wrap(FUnknown* object, FComponentDescription* description, FUnknown* context) const
    {
        return m_callback(object, description, context);
    }

private:
    String m_name;
    FUID m_iid;
    Callback m_callback;
};

} // namespace Quillmark
