#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmILink.h"

namespace Quillmark {

class UScheme;

// The record of a colour scheme that skins name: its name and the scheme, which the record
// does not hold a reference to (whoever registers it keeps it alive). Records live in the
// scheme registry (SkinClassRegistry).
class USchemeClass : public CmILink {
    QM_CLASS(USchemeClass, CmILink)
public:
    USchemeClass(const char8* name, UScheme* scheme)
        : m_name(name)
        , m_scheme(scheme)
    {
    }
    USchemeClass(const USchemeClass& other) = default;
    USchemeClass& operator=(const USchemeClass&) = delete;

    // A record with the same name and scheme.
    [[nodiscard]] CmObject* clone() const override { return new USchemeClass(*this); }

    const String& getName() const { return m_name; }
    UScheme* getScheme() const { return m_scheme; }

private:
    String m_name;
    UScheme* m_scheme;
};

} // namespace Quillmark
