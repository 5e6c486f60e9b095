/*
 * Asks the host for its file selector, runs it with a title picked by mode and a single XML file
 * type, and gives the chosen path back as a string. The answer travels through a small
 * reference-counted result object that the selector writes to. A separate helper turns such a
 * string into the framework's file path object.
 */
#include "extension/setup/SettingsFileDialog.h"

#include "base/core/object/FObject.h"
#include "base/core/string/IStringResult.h"
#include "base/modules/host/IHostFileSelector.h"
#include "base/objects/files/FNPath.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <cstring>

using namespace Quillmark;

namespace {

constexpr const char16* kOpenTitle = u"Open User Assignable Settings File";
constexpr const char16* kSaveTitle = u"Save User Assignable Settings File";

IHostFileSelector::FileType settingsFileType()
{
    // Zeroed first, and each copy stops one short of its array, so both texts stay terminated.
    IHostFileSelector::FileType type {};
    std::strncpy(type.extension, "xml", sizeof type.extension - 1);
    std::strncpy(type.description, "User Assignable Settings File", sizeof type.description - 1);
    return type;
}

// Keeps the text the file dialog answers.
class PathResult final : public FObject, public IStringResult {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IStringResult>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // A null answer counts as empty text, since a std::string can't be assigned from a null
    // pointer.
    void setText(const char8* text) override { path = text ? text : ""; }

    std::string path;
};

} // namespace

std::string SettingsFileDialog::choose(IHostServiceDirectory* hostContext, int32 mode)
{
    OPtr<IHostFileSelector> selector = lookupHostService<IHostFileSelector>(hostContext);
    if (!selector)
        return {};
    OPtr<PathResult> result = adoptRef(new PathResult);
    // Any mode other than kOpenFile gets the save title.
    const char16* title = mode == IHostFileSelector::kOpenFile ? kOpenTitle : kSaveTitle;
    if (selector->selectFile(mode, title, settingsFileType(), result.get()) != kResultOk)
        return {};
    return result->path;
}

OPtr<FNPath> SettingsFileDialog::nativePath(const std::string& text)
{
    OPtr<FNPath> path = adoptRef(new FNPath);
    path->setNativePath(text.c_str(), FPath::kFile);
    return path;
}
