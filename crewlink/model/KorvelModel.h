#pragma once

#include "model/DAWModel.h"

// A DAW host that may hold only DAW B or DAW C.
class KorvelModel final : public DAWModel {
public:
    KorvelModel();

    bool canRegister(WorkgroupContext* document, quint64 unitId, QString& message) const override;
    bool canAssign(WorkgroupContext* document, quint64 seenUnitId, quint64 memberId, QString& message) const override;
    bool collectCandidates(WorkgroupContext* document, int functionId, std::vector<WorkgroupMember>& list) const override;
};
