/*
 * Checks that a Debug build stops with a message when a strip index or value role is out of range;
 * with NDEBUG defined, no test is compiled here. EXPECT_DEATH runs its statement in a child
 * process, so the test itself carries on afterwards.
 */
#include "extension/faderunit/faders/FaderTouchSens.h"
#include "extension/faderunit/faders/JLU_Fader.h"
#include "extension/faderunit/faders/MultiFunctionTouchSens.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;

// A strip index outside 0-15 is a programmer error: Debug stops with the message, Release
// answers quietly (FaderUnitRecordsTest.cpp checks the quiet answers).
#ifndef NDEBUG
TEST(StripIndexDeathTest, AStripOutOfRangeStops)
{
    JLU::StripMap map;
    // The count is the first index past the end, and -1 below is the first one before the start.
    EXPECT_DEATH(map.nameA(JLU::StripMap::kStripCount), "strip index out of range");
    EXPECT_DEATH(map.nameB(-1), "strip index out of range");
    EXPECT_DEATH(JLU::UnitValues().stripFlag(JLU::UnitValues::faderTouched, 16), "strip index out of range");
    // Roles have their own check and message, apart from the strip index.
    EXPECT_DEATH(JLU::UnitValues().value(JLU::UnitValues::kRoleCount), "unit value role out of range");
    EXPECT_DEATH(
        {
            const OPtr<JLU::JLU_Fader> fader
                = adoptRef(new JLU::JLU_Fader(nullptr, nullptr, uint8(JLU::StripMap::kStripCount), 26, nullptr, &map));
        },
        "strip index out of range");
    EXPECT_DEATH({ const OPtr<JLU::FaderTouchSens> sensor = adoptRef(new JLU::FaderTouchSens(nullptr, -1, nullptr, &map, nullptr)); },
        "strip index out of range");
    // The host and values are null, but a crash on them would lack the expected message and fail
    // the test.
    EXPECT_DEATH(
        {
            const OPtr<JLU::MultiFunctionTouchSens> sensor = adoptRef(
                new JLU::MultiFunctionTouchSens(nullptr, JLU::MultiFunctionTouchSens::kUpperElement, nullptr, 16, true));
        },
        "strip index out of range");
}
#endif
