#pragma once

#include "model/ModelInfo.h"

// A console or I/O unit model. Device flags say which links the unit gets from the DAW
// hosts: bit 0 a monitor link from DAW A, bit 1 a remote-control link from the DAW it
// follows, bit 2 a remote-control link from DAW A only.
class DeviceModel : public ModelInfo {
public:
    enum DeviceFlag {
        MonitorFromDawA = 1,
        RemoteFromFollowedDaw = 2,
        RemoteFromDawAOnly = 4,
    };

    int deviceFlags() const { return m_deviceFlags; }

    // Whether the IO number follows the name order.
    virtual bool numberedByName() const { return false; }

    bool hasRoom(WorkgroupContext* document) const override;

protected:
    DeviceModel(quint16 modelId, int maxCount, QMap<int, QString> slotNames, QString iconPath, int deviceFlags);

    int defaultInsertIndex(const WorkgroupData& workgroup) const override;

private:
    int m_deviceFlags;
};
