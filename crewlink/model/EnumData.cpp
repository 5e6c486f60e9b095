#include "model/EnumData.h"

bool EnumData::insertUnit(const WorkgroupMember& source)
{
    if (findMemberById(source.deviceID) != nullptr)
        return false;
    if (count() >= kMaxEntries && !dropEntryHeardLongestAgo())
        return false;
    size_t position = m_members.size();
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i]->categoryID == source.categoryID && m_members[i]->modelID == source.modelID)
            position = i + 1;
    }
    insertAt(position, std::make_unique<WorkgroupMember>(source));
    return true;
}

bool EnumData::dropEntryHeardLongestAgo()
{
    const WorkgroupMember* oldest = nullptr;
    for (const auto& member : m_members) {
        if (member->session == nullptr && (oldest == nullptr || member->presenceCountdown < oldest->presenceCountdown))
            oldest = member.get();
    }
    return oldest != nullptr && removeMemberById(oldest->deviceID);
}
