#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A component category whose components the service manager starts as services, with the
// host context they are initialized with (held without a reference).
class FServiceCategory : public CmObject {
    QM_CLASS(FServiceCategory, CmObject)
public:
    FServiceCategory(const char8* name, FUnknown* hostContext)
        : m_name(name)
        , m_hostContext(hostContext)
    {
    }
    FServiceCategory(const FServiceCategory&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FServiceCategory(*this); }

    const String& getName() const { return m_name; }
    FUnknown* getHostContext() const { return m_hostContext; }
    void setHostContext(FUnknown* hostContext) { m_hostContext = hostContext; }

private:
    String m_name;
    FUnknown* m_hostContext;
};

} // namespace Quillmark
