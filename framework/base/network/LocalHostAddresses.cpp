#include "base/network/LocalHostAddresses.h"

#include "base/objects/containers/CmContainer.h"
#include "base/objects/text/CmString.h"
#include "platform/network/Socket.h"
#include "base/objects/sockets/NSocket.h"

namespace Quillmark {

bool getLocalHostAddresses(CmContainer& list, String& hostName)
{
    std::optional<platform::LocalHost> host = platform::localHost();
    if (!host)
        return false;
    hostName.assign(host->name.c_str());
    list.setOwnership(CmContainer::kOwned);
    String text;
    for (uint32 address : host->addresses) {
        NSocket::addressText(address, text);
        list.add(new CmString(text));
    }
    return true;
}

} // namespace Quillmark
