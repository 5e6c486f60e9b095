#pragma once

// The Dante wrapper's interface object, whose records name fields as Qt's keyword macros
// are named: the macros are set aside while it is read.
#pragma push_macro("slots")
#pragma push_macro("signals")
#pragma push_macro("emit")
#undef slots
#undef signals
#undef emit
#include "dante/wrapper/CDanteInterface.h"
#pragma pop_macro("emit")
#pragma pop_macro("signals")
#pragma pop_macro("slots")
