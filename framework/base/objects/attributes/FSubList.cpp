#include "base/objects/attributes/FSubList.h"

#include "base/objects/attributes/FAttributes.h"

namespace Quillmark {

FSubList::FSubList()
{
    m_trees.setOwnership(CmContainer::kOwned);
}

FSubList::FSubList(const FSubList& other)
    : FAttrList(other)
    , m_trees(other.m_trees)
{
}

bool FSubList::add(FAttributes* tree)
{
    return m_trees.add(tree);
}

FAttributes* FSubList::at(int32 index) const
{
    return static_cast<FAttributes*>(m_trees.at(index));
}

} // namespace Quillmark
