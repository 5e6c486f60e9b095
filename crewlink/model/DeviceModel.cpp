#include "model/DeviceModel.h"

#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"

DeviceModel::DeviceModel(quint16 modelId, int maxCount, QMap<int, QString> slotNames, QString iconPath, int deviceFlags)
    : ModelInfo(std::make_unique<CategoryInfoDevice>(), modelId, maxCount, std::move(slotNames), std::move(iconPath))
    , m_deviceFlags(deviceFlags)
{
}

int DeviceModel::defaultInsertIndex(const WorkgroupData& workgroup) const
{
    return int(workgroup.memberPointers().size());
}

bool DeviceModel::hasRoom(WorkgroupContext* document) const
{
    if (document == nullptr)
        return false;
    return document->registeredMembers().countByModel(modelId()) < maxCount();
}
