#include "base/objects/text/FObjectDescriptionList.h"

#include <new>
#include <utility>

namespace Quillmark {

tresult FObjectDescriptionList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IObjectDescriptionList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool FObjectDescriptionList::add(FUnknown* object, const char16* name, const char16* secondText)
{
    OPtr<FObjectDescription> description = adoptRef(new (std::nothrow) FObjectDescription(object, name, secondText));
    if (!description)
        return false;
    m_descriptions.push_back(std::move(description));
    return true;
}

IObjectDescription* FObjectDescriptionList::getDescription(int32 index)
{
    if (index < 0 || index >= getCount())
        return nullptr;
    return m_descriptions[size_t(index)].get();
}

IObjectDescriptionList* createObjectDescriptionList()
{
    auto* list = new (std::nothrow) FObjectDescriptionList;
    return list ? static_cast<IObjectDescriptionList*>(list) : nullptr;
}

} // namespace Quillmark
