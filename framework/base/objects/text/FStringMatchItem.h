#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/StringMatchResult.h"

namespace Quillmark {

// One entry of a match list: a matched description (one reference held) and a copy of its
// result.
class FStringMatchItem : public FObject {
    QM_CLASS(FStringMatchItem, FObject)
public:
    FStringMatchItem(IObjectDescription* description, const StringMatchResult& result)
        : m_description(description)
        , m_result(result)
    {
    }

    IObjectDescription* description() const { return m_description.get(); }
    const StringMatchResult& result() const { return m_result; }

private:
    IPtr<IObjectDescription> m_description;
    StringMatchResult m_result;
};

} // namespace Quillmark
