#pragma once

// The framework's assertion is the platform's: QM_ASSERT(condition[, "message"]).
#include "platform/system/Assert.h"
