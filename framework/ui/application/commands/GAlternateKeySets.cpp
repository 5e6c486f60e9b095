#include "ui/application/commands/GAlternateKeySets.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNFileIterator.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "base/xml/parser/XmlSupport.h"
#include "platform/system/Assert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/popups/UPopupWindow.h"

#include <string_view>

namespace Quillmark {

namespace {

// Runs with the init procedures under the key command editor's name.
OneTimeProcedure factorySetsProcedure { true, GAlternateKeySets::copyFactorySets, "GCommandEditController", 50 };

// The index of the set that the next toggle loads; not stored.
int32 toggleCursor = 0;

} // namespace

bool GAlternateKeySets::toggleAlternateKeyCommands()
{
    GCommandManager* manager = GCommandManager::instance();
    QM_ASSERT(manager, "GAlternateKeySets::toggleAlternateKeyCommands: no command manager");
    CmArray paths;
    paths.setOwnership(CmContainer::kOwned);
    int32 count = collect(paths);
    if (toggleCursor >= count) {
        if (toggleCursor == 0)
            return false;
        toggleCursor = 0;
        if (count == 0)
            return false;
    }
    auto* path = static_cast<FNPath*>(paths.at(toggleCursor));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    if (FAttributesFile::readTreeFile(*path, GCommandManager::kAttributeRoot, *tree) && manager->restoreAttributes(*tree)) {
        String name;
        getName(*path, name);
        name.toWideString();
        String text;
        text.printf(TranslationTable::translateText(u"'%s' Key Commands Loaded"), name.wideText());
        UPopupWindow::showMessage(text.wideText(), kLoadedMessageMs);
        toggleCursor = (toggleCursor + 1) % count;
    }
    return true;
}

int32 GAlternateKeySets::getCursor()
{
    return toggleCursor;
}

bool GAlternateKeySets::getFolder(FNPath& folder, bool create)
{
    folder = FNPath(kFolderName, FNPath::kApplicationData, FPath::kFolder, nullptr, create);
    FNFileSystem& fileSystem = FNFileSystem::instance();
    return !create || fileSystem.folderExists(&folder) || fileSystem.createFolder(&folder);
}

int32 GAlternateKeySets::collect(CmArray& paths)
{
    QM_ASSERT(paths.getOwnership() == CmContainer::kOwned, "GAlternateKeySets::collect: the list must own its paths");
    FNPath folder(FPath::kFolder);
    if (!getFolder(folder, true))
        return 0;
    int32 count = 0;
    FNFileIterator iterator(&folder, 0, false);
    while (FPath* entry = iterator.next()) {
        if (entry->getKind() != FPath::kFile || !entry->getFileType().matches(xmlFileType()))
            continue;
        paths.add(new FNPath(*static_cast<FNPath*>(entry)));
        ++count;
    }
    return count;
}

void GAlternateKeySets::getName(const FPath& path, String& name)
{
    path.getNameWithoutExtension(name, false);
}

FNPath* GAlternateKeySets::pathAt(int32 index, CmArray& paths)
{
    collect(paths);
    return index >= 0 && index < paths.count() ? static_cast<FNPath*>(paths.at(index)) : nullptr;
}

bool GAlternateKeySets::read(int32 index, FAttributes& tree)
{
    CmArray paths;
    paths.setOwnership(CmContainer::kOwned);
    FNPath* path = pathAt(index, paths);
    return path && FAttributesFile::readTreeFile(*path, GCommandManager::kAttributeRoot, tree);
}

bool GAlternateKeySets::store(const ConstString& name, FAttributes& tree)
{
    String fileName(name);
    fileName.toWideString();
    FNPath::makeValidFileName(fileName, 0, true);
    std::u16string_view text(fileName.wideText());
    if (text.empty() || text == u"." || text == u"..")
        return false;
    FNPath folder(FPath::kFolder);
    if (!getFolder(folder, true))
        return false;
    FNPath path(fileName.wideText(), folder, FPath::kFile);
    path.setFileType(xmlFileType());
    path.applyFileTypeExtension(false);
    return FAttributesFile::writeTreeFile(path, GCommandManager::kAttributeRoot, tree);
}

bool GAlternateKeySets::remove(int32 index)
{
    CmArray paths;
    paths.setOwnership(CmContainer::kOwned);
    FNPath* path = pathAt(index, paths);
    return path && FNFileSystem::instance().deleteFile(path);
}

bool GAlternateKeySets::copyFactorySets(OneTimeProcedure&)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FNPath user(FPath::kFolder);
    getFolder(user, false);
    FNPath factory(kFolderName, FNPath::kModule, FPath::kFolder, nullptr, false);
    if (fileSystem.folderExists(&user) || !fileSystem.folderExists(&factory))
        return true;
    if (getFolder(user, true))
        fileSystem.copyFolderContents(&factory, &user, -1);
    return true;
}

} // namespace Quillmark
