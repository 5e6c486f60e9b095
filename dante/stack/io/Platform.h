#pragma once

#include "dante/stack/support/Error.h"

// The process-wide start and stop of the platform layer under the stack. On this system
// there is no socket library to start and no window class to register: starting marks the
// layer as running (receiving with packet information needs it) and registers the "Dante"
// source with the system log; stopping undoes both.
namespace dante {

aud_error_t aud_platform_start();
// Stopping a layer that does not run is not an error.
aud_error_t aud_platform_stop();
bool aud_platform_is_started();
// How many times the layer has been started in this process.
int aud_platform_start_count();

} // namespace dante
