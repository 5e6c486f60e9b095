#include "dante/stack/io/HostName.h"

#include "dante/stack/support/Text.h"
#include "platform/process/Process.h"
#include "platform/network/Socket.h"

#include <cstring>
#include <string>

namespace dante {

aud_error_t aud_host_name_of(const char* computerName, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return AUD_ERR_INVALIDPARAMETER;
    std::string name = computerName ? computerName : "";
    aud_split_first_label(name.data());
    const char* label = name.c_str();
    if (!aud_is_valid_host_label(label, std::strlen(label)))
        label = AUD_DEFAULT_HOST_NAME;
    return aud_strlcpy(buffer, label, size) < size ? AUD_SUCCESS : AUD_ERR_TRUNCATED;
}

aud_error_t aud_host_name(char* buffer, std::size_t size)
{
    auto name = platform::hostName();
    return aud_host_name_of(name ? name->c_str() : nullptr, buffer, size);
}

int aud_process_id()
{
    return platform::currentProcessId();
}

} // namespace dante
