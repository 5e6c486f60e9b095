#include "base/objects/attributes/FObjectList.h"

namespace Quillmark {

FObjectList::FObjectList(bool owning)
{
    m_items.setOwnership(owning ? CmContainer::kOwned : CmContainer::kNotOwned);
}

FObjectList::FObjectList(const FObjectList& other)
    : FAttrList(other)
    , m_items(other.m_items)
{
}

} // namespace Quillmark
