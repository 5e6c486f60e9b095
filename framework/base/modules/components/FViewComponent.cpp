#include "base/modules/components/FViewComponent.h"

#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(FViewComponent, &CmObject::metaClassRecord);

FViewComponent::FViewComponent(const char8* className, const char8* category, Creator creator)
    : m_className(className ? className : "")
    , m_category(category ? category : "")
    , m_creator(creator)
{
}

OPtr<FObject> FViewComponent::create(FObject* object, FUnknown* argument) const
{
    return m_creator ? m_creator(object, argument) : nullptr;
}

} // namespace Quillmark
