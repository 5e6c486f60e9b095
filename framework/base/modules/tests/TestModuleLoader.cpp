#include "TestModuleLoader.h"

#include "base/modules/components/IPluginFactory3.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark::Test {

TestModuleLoader::TestModuleLoader()
{
    String text(QM_TEST_MODULE_DIR "/TestModule.so");
    OPtr<FPath> path = adoptRef(new FNPath(text.wideText(), FPath::kFile));
    module = adoptRef(new FModule(path));
    OPtr<IPluginFactory3> factory = adoptRef(queryInterfaceOf<IPluginFactory3>(module->getFactory(true)));
    if (!factory || factory->queryClassInfoWide(0, &serviceInfo) != kResultOk)
        return;
    FactoryInfoRecord info {};
    factory->queryFactoryInfo(&info);
    module->setFactoryInfo(info);
    auto getEvents = reinterpret_cast<TestModuleEvents* (*)()>(
        module->getProcAddress("GetTestModuleEvents"));
    events = getEvents ? getEvents() : nullptr;
}

} // namespace Quillmark::Test
