#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmILink.h"
#include "ui/skins/registry/SkinViewCreator.h"

namespace Quillmark {

// What a view-class or control-class record holds: the name skins use and the function
// that makes the view. The records' own classes name them.
class SkinClassRecord : public CmILink {
public:
    const String& getName() const { return m_name; }
    SkinViewCreator getCreator() const { return m_create; }

protected:
    SkinClassRecord(const char8* name, SkinViewCreator create)
        : m_name(name)
        , m_create(create)
    {
    }
    SkinClassRecord(const SkinClassRecord& other) = default;
    SkinClassRecord& operator=(const SkinClassRecord&) = delete;

private:
    String m_name;
    SkinViewCreator m_create;
};

} // namespace Quillmark
