#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmILink.h"
#include "ui/skins/registry/SkinViewCreator.h"

namespace Quillmark {

// The record of a control class that skins name: its name and the function that makes it.
// Records live in the control-class registry (SkinClassRegistry).
class UControlClass : public CmILink {
    QM_CLASS(UControlClass, CmILink)
public:
    UControlClass(const char8* name, SkinViewCreator create)
        : m_name(name)
        , m_create(create)
    {
    }
    UControlClass(const UControlClass& other) = default;
    UControlClass& operator=(const UControlClass&) = delete;

    // A record with the same name and function.
    [[nodiscard]] CmObject* clone() const override { return new UControlClass(*this); }

    const String& getName() const { return m_name; }
    SkinViewCreator getCreator() const { return m_create; }

private:
    String m_name;
    SkinViewCreator m_create;
};

} // namespace Quillmark
