#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmILink.h"
#include "ui/skins/registry/SkinViewCreator.h"

namespace Quillmark {

// The record of a view class that skins name: its name and the function that makes it.
// Records live in the view-class registry (SkinClassRegistry).
class UViewClass : public CmILink {
    QM_CLASS(UViewClass, CmILink)
public:
    UViewClass(const char8* name, SkinViewCreator create)
        : m_name(name)
        , m_create(create)
    {
    }
    UViewClass(const UViewClass& other) = default;
    UViewClass& operator=(const UViewClass&) = delete;

    // A record with the same name and function.
    [[nodiscard]] CmObject* clone() const override { return new UViewClass(*this); }

    const String& getName() const { return m_name; }
    SkinViewCreator getCreator() const { return m_create; }

private:
    String m_name;
    SkinViewCreator m_create;
};

} // namespace Quillmark
