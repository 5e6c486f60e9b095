// The simulated host program: loads the modules named on its command line and lists what
// their factories tell of themselves and their classes.

#include "host/HostModule.h"

#include <cstdio>
#include <string>

using namespace Quillmark;

namespace {

std::string narrowText(const char16* text)
{
    std::string out;
    for (; *text; ++text)
        out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

void listModule(const char* path, const hostsim::HostModule& module)
{
    const FactoryInfoRecord& info = module.factoryInfo();
    std::printf("%s: vendor \"%.*s\", flags %d, %zu classes\n", path,
        static_cast<int>(sizeof info.vendor), info.vendor, info.flags, module.classes().size());
    for (const ClassInfoWideRecord& record : module.classes())
        std::printf("  %s \"%s\"\n", record.category, narrowText(record.name).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: studio-host MODULE...\n");
        return 2;
    }
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        // A module is named by its absolute path: the host searches no folders for one.
        if (argv[i][0] != '/') {
            std::fprintf(stderr, "%s: a module is named by its absolute path\n", argv[i]);
            result = 1;
            continue;
        }
        std::unique_ptr<hostsim::HostModule> module = hostsim::HostModule::load(argv[i]);
        if (!module) {
            std::fprintf(stderr, "%s: not a module that can be loaded\n", argv[i]);
            result = 1;
            continue;
        }
        listModule(argv[i], *module);
    }
    return result;
}
