#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One attribute of a markup tag: its name and value as parsed (8-bit; the value possibly
// converted to UTF-16).
class FXmlAttribute : public CmObject {
    QM_CLASS(FXmlAttribute, CmObject)
public:
    FXmlAttribute() = default;
    FXmlAttribute(const char8* name, const char8* value)
        : name(name)
        , value(value)
    {
    }
    FXmlAttribute(const FXmlAttribute&) = default;
    FXmlAttribute& operator=(const FXmlAttribute&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new FXmlAttribute(*this); }

    String name;
    String value;
};

} // namespace Quillmark
