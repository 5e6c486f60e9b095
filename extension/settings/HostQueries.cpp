#include "extension/settings/HostQueries.h"

#include "base/core/string/ConstString.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/CharClasses.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Quillmark {

namespace {

// The whole number (optionally signed) that starts at text, or false when none does.
bool readHostVersionNumber(const char8* text, int32& number)
{
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (!isCharDigit8(*text))
        return false;
    int64 magnitude = 0;
    for (; isCharDigit8(*text); ++text)
        magnitude = std::min<int64>(magnitude * 10 + (*text - '0'), std::numeric_limits<int32>::max());
    number = int32(negative ? -magnitude : magnitude);
    return true;
}

// The first number at or after text, skipping one character at a time; -1 when none.
int32 hostVersionNumberFrom(const char8* text)
{
    int32 number = -1;
    for (; text && *text; ++text) {
        if (readHostVersionNumber(text, number))
            return number;
    }
    return -1;
}

// The text after the next "." in text, or null when there is none.
const char8* afterNextDot(const char8* text)
{
    const char8* dot = text ? std::strchr(text, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

// Whether the version part that starts at the last blank is newer than major.0.3.
bool isVersionNewerThanPatch3(const char8* versionPart, int32 major)
{
    const int32 found = hostVersionNumberFrom(versionPart);
    if (found != major)
        return found > major;
    const char8* minorPart = afterNextDot(versionPart);
    const int32 minor = hostVersionNumberFrom(minorPart);
    if (minor != 0)
        return minor >= 1;
    return hostVersionNumberFrom(afterNextDot(minorPart)) >= 4;
}

} // namespace

bool equalsIgnoreCase(const char8* left, const char8* right)
{
    // Only A to Z fold: the host's names are compared byte for byte otherwise.
    return left && right && ConstString(left).compare(ConstString(right), ConstString::kIgnoreCase) == 0;
}

bool isHostProduct(FUnknown* host, const char8* name, int32 major)
{
    const OPtr<IHostApplicationInfo> info(queryInterfaceOf<IHostApplicationInfo>(host), Adopt);
    if (!info || !equalsIgnoreCase(info->getApplicationName(), name))
        return false;
    const char8* version = info->getApplicationVersion();
    const char8* lastBlank = version ? std::strrchr(version, ' ') : nullptr;
    if (!lastBlank || lastBlank == version)
        return false;
    return isVersionNewerThanPatch3(lastBlank, major);
}

void getHostCommandName(IHostServiceDirectory* directory, const char8* category, const char8* command,
    const char16** out)
{
    getCommandNameOf(lookupHostService<IHostCommandTable>(directory).get(), category, command, out);
}

void getCommandNameOf(IHostCommandTable* table, const char8* category, const char8* command, const char16** out)
{
    if (!table)
        return;
    const int32 categoryIndex = table->findCategory(category);
    if (categoryIndex < 0 || categoryIndex >= table->countCategories())
        return;
    const int32 commandIndex = table->findCommand(categoryIndex, command);
    if (commandIndex < 0)
        return;
    table->getCommandName(categoryIndex, commandIndex, out);
}

// The list comes with a reference that is given back here; the root gets one of its own
// for the caller, so that it outlives the list.
OPtr<FUnknown> getProjectObjectRoot(IHostServiceDirectory* directory)
{
    const OPtr<IHostProjectRegistry> registry = lookupHostService<IHostProjectRegistry>(directory);
    const OPtr<IHostProject> project(
        registry ? queryInterfaceOf<IHostProject>(registry->getActiveProject()) : nullptr, Adopt);
    if (!project)
        return nullptr;
    const OPtr<IHostObjectList> list(project->getObjectList(0), Adopt);
    if (!list)
        return nullptr;
    FUnknown* root = list->getRoot();
    if (root)
        root->addRef();
    return OPtr<FUnknown>(root, Adopt);
}

} // namespace Quillmark
