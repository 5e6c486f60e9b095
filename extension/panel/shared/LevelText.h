#pragma once

#include <string>

// The level texts of the host's control-room channels (their "volume" values' display
// texts), as the pages that show and calibrate them in dB SPL read them.

// Whether the text is the host's minus-infinity level: it holds "-oo" anywhere,
// case-sensitively.
bool isMinusInfinityLevel(const std::u16string& text);
// The number at the start of text (after white space), read in the C locale whatever the
// process's locale; false, and level untouched, when the text does not begin with one.
bool readLevelText(const std::u16string& text, double& level);
