#pragma once

#include "model/WorkgroupData.h"

// The units and DAW hosts seen on the network, grouped by model in order of first sight.
// The list holds at most kMaxEntries: what the network announces cannot grow it further.
class EnumData : public WorkgroupData {
    Q_OBJECT
public:
    using WorkgroupData::WorkgroupData;

    static constexpr int kMaxEntries = 1024;

    // Inserts a copy behind the last unit of the same model; false when the id is listed.
    // At the bound the copy takes the place of the entry heard longest ago (the lowest
    // presence countdown, the first listed of equal ones) that has no session; false when
    // every entry has one.
    virtual bool insertUnit(const WorkgroupMember& source);

private:
    bool dropEntryHeardLongestAgo();
};
