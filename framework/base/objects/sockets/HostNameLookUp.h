#pragma once

namespace Quillmark {

// The process-wide switch of reverse name look-ups, on at start. The network services
// leave addresses without names while it is off; the LAN messenger turns it off when its
// own address does not resolve back to a name.
bool hostNameLookUpAllowed();
void setHostNameLookUpAllowed(bool allowed);

} // namespace Quillmark
