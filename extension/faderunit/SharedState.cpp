#include "extension/faderunit/SharedState.h"

#include <memory>

namespace JLU {

namespace {

std::unique_ptr<SharedState>& sharedStateRecord()
{
    static std::unique_ptr<SharedState> record;
    return record;
}

} // namespace

SharedState& SharedState::instance()
{
    std::unique_ptr<SharedState>& record = sharedStateRecord();
    if (!record)
        record = std::make_unique<SharedState>();
    return *record;
}

void SharedState::destroyInstance()
{
    sharedStateRecord().reset();
}

} // namespace JLU
