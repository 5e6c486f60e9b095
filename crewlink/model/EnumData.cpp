#include "model/EnumData.h"

bool EnumData::insertUnit(const WorkgroupMember& source)
{
    if (indexOf(source.deviceID) >= 0)
        return false;
    size_t position = m_members.size();
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i]->categoryID == source.categoryID && m_members[i]->modelID == source.modelID)
            position = i + 1;
    }
    m_members.insert(m_members.begin() + qsizetype(position), std::make_unique<WorkgroupMember>(source));
    return true;
}
