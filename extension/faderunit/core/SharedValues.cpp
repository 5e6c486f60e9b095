/*
 * Owns one shared set of mode values and message groups for linked units, and picks between a
 * shared value and a unit's own. The record is made on first access but stays empty until create
 * fills it from the spec tables; release empties it again in reverse order of the values. Lookups
 * go through twinValue, which reads the link flag from SharedState each time, so linking or
 * unlinking a unit changes the value it gets without any copying here.
 */
#include "extension/faderunit/core/SharedValues.h"

#include "extension/faderunit/core/ModeValue.h"
#include "extension/faderunit/core/SharedState.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

#include <memory>

using namespace Quillmark;

namespace JLU {

namespace {

// Pairs a role, which is the index into m_values, with the way its value is made: { false, 13, 10
// } is an integer from 0 to 13 that starts at 10, { true, 1, 1 } a flag that starts on.
struct SharedValueSpec {
    UnitValues::Role role;
    ModeValueSpec spec;
};

// The shared twins in the order they are made; the level-fine flag stands between
// paneSection2 and channelFilter.
constexpr std::array<SharedValueSpec, 4> sharedValueSpecsBeforeLevelFine { {
    { UnitValues::paneSection, { false, 13, 10 } },
    { UnitValues::paneSlot, { false, 16, 0 } },
    { UnitValues::panePage, { false, 8, 0 } },
    { UnitValues::paneSection2, { false, 13, 10 } },
} };
// Kept out of the tables because its value lives in a member of its own and has no role to look it
// up by here.
constexpr ModeValueSpec sharedLevelFineSpec { true, 1, 0 };
constexpr std::array<SharedValueSpec, 9> sharedValueSpecsAfterLevelFine { {
    { UnitValues::channelFilter, { false, 256, 0 } },
    { UnitValues::bankMode, { true, 1, 0 } },
    { UnitValues::modifierKeys, { false, 8, 0 } },
    { UnitValues::flipMode, { false, 2, 0 } },
    { UnitValues::scrolling, { true, 1, 0 } },
    { UnitValues::stripFlag1, { true, 1, 1 } },
    { UnitValues::stripFlag2, { true, 1, 1 } },
    { UnitValues::stripFlag3, { true, 1, 1 } },
    { UnitValues::meterType, { true, 1, 1 } },
} };

std::unique_ptr<SharedValues>& sharedValuesRecord()
{
    static std::unique_ptr<SharedValues> record;
    return record;
}

} // namespace

SharedValues& SharedValues::getInstance()
{
    std::unique_ptr<SharedValues>& record = sharedValuesRecord();
    if (!record)
        record = std::make_unique<SharedValues>();
    return *record;
}

void SharedValues::destroyInstance()
{
    std::unique_ptr<SharedValues>& record = sharedValuesRecord();
    // The values and groups are given up while the record still exists; without a record there is
    // nothing to release, and none is made for it.
    if (record)
        record->release();
    record.reset();
}

void SharedValues::create(IHostServiceDirectory* hostContext)
{
    for (const SharedValueSpec& entry : sharedValueSpecsBeforeLevelFine)
        m_values[entry.role] = makeModeValue(hostContext, entry.spec);
    m_levelFine = makeModeValue(hostContext, sharedLevelFineSpec);
    for (const SharedValueSpec& entry : sharedValueSpecsAfterLevelFine)
        m_values[entry.role] = makeModeValue(hostContext, entry.spec);
    // The ids are overwritten without removing the groups they named, so release has to come
    // between two calls of create.
    for (int32& group : m_groups)
        group = createMessageGroup();
}

void SharedValues::release()
{
    for (auto entry = sharedValueSpecsAfterLevelFine.rbegin(); entry != sharedValueSpecsAfterLevelFine.rend(); ++entry)
        m_values[entry->role] = nullptr;
    m_levelFine = nullptr;
    for (auto entry = sharedValueSpecsBeforeLevelFine.rbegin(); entry != sharedValueSpecsBeforeLevelFine.rend(); ++entry)
        m_values[entry->role] = nullptr;
    for (int32& group : m_groups)
        removeMessageGroup(group);
}

IValue* SharedValues::value(UnitValues::Role role) const
{
    // The check after the assert keeps an invalid role from indexing the array even where the
    // assert does not stop the program.
    QM_ASSERT(role >= 0 && role < UnitValues::kRoleCount, "unit value role out of range");
    if (role < 0 || role >= UnitValues::kRoleCount)
        return nullptr;
    return m_values[role].get();
}

IValue* twinValue(const UnitValues& own, int32 unitIndex, UnitValues::Role role)
{
    if (SharedState::instance().isLinked(unitIndex)) {
        // A shared value can be null, before create or for a role in neither table; the unit's own
        // value then serves although the unit is linked. An index outside 0-2 counts as unlinked
        // and also gets the own value.
        if (IValue* shared = SharedValues::getInstance().value(role))
            return shared;
    }
    return own.value(role);
}

} // namespace JLU
