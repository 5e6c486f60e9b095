/*
 * Makes, hands out and lets go one fader unit's observable values, per-strip flags and message
 * groups. The accessors answer null until create has run and again after release, and the
 * destructor calls release itself.
 */
#include "extension/faderunit/core/UnitValues.h"

#include "extension/faderunit/core/ModeValue.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

namespace {

// Kind, range and initial value of each role, by role.
constexpr std::array<ModeValueSpec, UnitValues::kRoleCount> unitValueSpecs { {
    { false, 13, 10 }, // paneSection
    { false, 16, 0 }, // paneSlot
    { false, 8, 0 }, // panePage
    { false, 16, 0 }, // pluginSlot
    { false, 13, 10 }, // paneSection2
    { true, 1, 0 }, // phonesSelect
    { false, 2, 0 }, // flipMode
    { false, 256, 0 }, // buttonMask0
    { false, 256, 0 }, // buttonMask1
    { false, 256, 0 }, // buttonMask2
    { false, 256, 0 }, // buttonMask3
    { true, 1, 1 }, // meterType
    { true, 1, 1 }, // stripFlag1
    { true, 1, 1 }, // stripFlag2
    { true, 1, 1 }, // stripFlag3
    { false, 256, 1 }, // channelFilter
    { true, 1, 0 }, // bankMode
    { false, 8, 0 }, // modifierKeys
    { true, 1, 0 }, // scrolling
    { true, 1, 1 }, // unitFlag
} };

// One spec serves the flags of all strip arrays, which start at 0, unlike several flags in the
// table above.
constexpr ModeValueSpec unitStripFlagSpec { true, 1, 0 };

} // namespace

UnitValues::~UnitValues()
{
    release();
}

void UnitValues::create(IHostServiceDirectory* hostContext)
{
    // The role number is the index into the specs, so the table must keep the order of the Role
    // enum: channelFilter is 15 and takes the range up to 256 with initial value 1. The compiler
    // does not notice two swapped entries.
    for (int32 role = 0; role < kRoleCount; ++role)
        m_values[role] = makeModeValue(hostContext, unitValueSpecs[role]);
    for (auto& flags : m_stripFlags) {
        for (IPtr<IValue>& flag : flags)
            flag = makeModeValue(hostContext, unitStripFlagSpec);
    }
    for (int32& group : m_groups)
        group = createMessageGroup();
}

// This runs again from the destructor after an explicit call, so a step added here must bear being
// repeated.
void UnitValues::release()
{
    for (IPtr<IValue>& value : m_values)
        value = nullptr;
    for (auto& flags : m_stripFlags) {
        for (IPtr<IValue>& flag : flags)
            flag = nullptr;
    }
    for (int32& group : m_groups)
        removeMessageGroup(group);
}

IValue* UnitValues::value(Role role) const
{
    QM_ASSERT(role >= 0 && role < kRoleCount, "unit value role out of range");
    if (role < 0 || role >= kRoleCount)
        return nullptr;
    // Null can also mean a value that was not made, so a caller with a valid role must test for it
    // as well.
    return m_values[role].get();
}

IValue* UnitValues::stripFlag(StripArray array, int32 strip) const
{
    QM_ASSERT(array >= 0 && array < kStripArrayCount, "strip flag array out of range");
    QM_ASSERT(strip >= 0 && strip < kStripCount, "strip index out of range");
    if (array < 0 || array >= kStripArrayCount || strip < 0 || strip >= kStripCount)
        return nullptr;
    return m_stripFlags[array][strip].get();
}

} // namespace JLU
