#pragma once

#include "extension/device/decode/KIV_Decode.h"

#include "base/core/object/Types.h"

#include <gtest/gtest.h>

// Expects decoded (a pointer of any kind to a decoded event) to be an Event with that area,
// element, value and modifier.
template<class Event, class Pointer>
void expectControlEvent(const Pointer& decoded, Quillmark::uint8 area, Quillmark::uint8 element,
    Quillmark::int32 value, Quillmark::uint8 modifier)
{
    auto* event = dynamic_cast<Event*>(decoded.get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->areaId(), area);
    EXPECT_EQ(event->elementId(), element);
    EXPECT_EQ(event->value(), value);
    EXPECT_EQ(event->modifier(), modifier);
}
