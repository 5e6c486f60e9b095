#include "base/objects/text/FObjectDescription.h"

namespace Quillmark {

FObjectDescription::FObjectDescription(FUnknown* object, const char16* name, const char16* secondText)
    : m_object(object)
    , m_name(name ? name : u"")
    , m_secondText(secondText ? secondText : u"")
{
}

tresult FObjectDescription::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IObjectDescription>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

} // namespace Quillmark
