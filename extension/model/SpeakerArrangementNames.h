#pragma once

#include "base/core/object/Types.h"

// Display names of the host's speaker arrangements, given as 64-bit masks of speaker bits.
// Pure text lookups; the texts are the host's own names and live as long as the module.

// The name of the arrangement whose mask is exactly mask ("5.1" for 0x3F); the empty text
// for any mask the host does not name, 0 included.
const Quillmark::char8* getSpeakerArrangementName(Quillmark::uint64 mask);
// The mask of the arrangement named exactly name (byte for byte, case-sensitive, the whole
// text); 0 for any other text, the empty text and null included.
Quillmark::uint64 speakerArrangementFromName(const Quillmark::char8* name);
// The name of the n-th speaker of mask, counting its set bits from bit 0 upwards from 0
// ("L", "R", ...; the ambisonic channels by their number); the empty text when mask has
// fewer than n + 1 set bits or that bit has no name.
const Quillmark::char8* getSpeakerName(const Quillmark::uint64& mask, Quillmark::int32 n);
