#pragma once

namespace Quillmark {

class CmContainer;
class String;

// This host's name, and each of its IPv4 addresses as a dotted CmString added at the end
// of list, which becomes their owner. False when the name cannot be had or does not
// resolve.
bool getLocalHostAddresses(CmContainer& list, String& hostName);

} // namespace Quillmark
