/*
 * Keeps the process-wide list of live modules: the constructor appends, the destructor removes,
 * and registered() looks one up by position.
 */
#include "dante/module/ZModule.h"

#include <algorithm>
#include <vector>

namespace Extension {
namespace {

std::vector<IModule*>& moduleRegistry()
{
    // Built on first use, so a module made during static initialisation finds the list ready.
    static std::vector<IModule*> modules;
    return modules;
}

Quillmark::int32 g_nextInstance = 0;

} // namespace

ZModule::ZModule(Quillmark::int32 typeId)
    : m_typeId(typeId)
    , m_instance(g_nextInstance++)
{
    moduleRegistry().push_back(this);
}

ZModule::~ZModule()
{
    std::vector<IModule*>& modules = moduleRegistry();
    modules.erase(std::remove(modules.begin(), modules.end(), this), modules.end());
}

bool ZModule::getHandler(void**, Quillmark::int32)
{
    return false;
}

IModule* ZModule::registered(std::size_t index)
{
    const std::vector<IModule*>& modules = moduleRegistry();
    // A position is not an instance number: positions shift down when an earlier module goes.
    return index < modules.size() ? modules[index] : nullptr;
}

} // namespace Extension
