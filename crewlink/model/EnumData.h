#pragma once

#include "model/WorkgroupData.h"

// The units and DAW hosts seen on the network, grouped by model in order of first sight.
class EnumData : public WorkgroupData {
    Q_OBJECT
public:
    using WorkgroupData::WorkgroupData;

    // Inserts a copy behind the last unit of the same model; false when the id is listed.
    virtual bool insertUnit(const WorkgroupMember& source);
};
