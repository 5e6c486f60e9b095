// The reading of a host's version text: the first byte is the major version asked for, the
// rest the version text that the host answers.
#include "base/modules/host/IHostApplicationInfo.h"
#include "extension/settings/HostQueries.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

namespace {

class FuzzedHostApplication : public IHostApplicationInfo {
public:
    explicit FuzzedHostApplication(std::string version)
        : m_version(std::move(version))
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        return answerInterface<IHostApplicationInfo>(iid, this, obj) ? kResultOk : kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    const char8* getApplicationName() override { return "Tessly"; }
    const char8* getApplicationVersion() override { return m_version.c_str(); }

private:
    std::string m_version;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzedHostApplication host(std::string(reinterpret_cast<const char*>(data + 1), size - 1).c_str());
    (void)isHostProduct(&host, "tessly", int32(data[0]) - 128);
    return 0;
}
