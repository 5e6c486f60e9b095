// The init procedure "FNFileSystem": the native file system's default path follows the
// preferences, restored after they load and stored when they are saved. It lives with the
// preferences because the platform layer does not link the application layer.

#include "base/core/object/OneTimeProcedure.h"
#include "base/preferences/FDefaultPool.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

namespace {

constexpr const char8* kDefaultPathKey = "Global Default";

void restoreDefaultPath()
{
    FNFileSystem::instance().getDefaultPath().restoreDefaultPath(kDefaultPathKey);
}

void storeDefaultPath()
{
    FNFileSystem::instance().getDefaultPath().storeAsDefaultPath(kDefaultPathKey);
}

bool registerDefaultPathHooks(OneTimeProcedure&)
{
    FDefaultPool::addAutoLoader(restoreDefaultPath);
    FDefaultPool::addAutoSaver(storeDefaultPath);
    return true;
}

OneTimeProcedure defaultPathProcedure { true, registerDefaultPathHooks, "FNFileSystem", 50 };

} // namespace

} // namespace Quillmark
