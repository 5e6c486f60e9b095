/*
 * Loads and saves attribute trees as settings files, swapping names on a save so that a document
 * stays loadable if the swap is cut short. Saves go through saveTree and loads through loadTree;
 * both build their paths with settingsPath, so they agree on the file and backup names. The
 * documents themselves pass through readTreeFile and writeTreeFile. An object takes part through a
 * tree made for that one call, which it fills or restores itself from.
 */
#include "base/xml/attributes/FAttributesFile.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslatableText.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"

namespace Quillmark {

namespace {

const FFileType settingsType(u"Quillmark XML File", u"TEXT", u"xml", u"xml", u"text/xml", nullptr);

TranslatableText replaceQuestion { u"Do you want to replace " };

// Consulted only by saves with confirm set; a save without it does not ask, whether or not a
// callback is installed.
FAttributesFile::ConfirmReplace confirmReplace = nullptr;

// name + suffix + ".xml" in the folder of path.
OPtr<FNPath> settingsPath(const char16* fileName, int32 standardFolder, bool create,
    const char16* suffix = u"")
{
    // For the file name prefs and the suffix _old the name becomes prefs_old, to which the file
    // type adds its extension.
    String name(fileName);
    name.append(suffix);
    OPtr<FNPath> path = adoptRef(new FNPath(name.wideText(), standardFolder, FPath::kFile, nullptr, create));
    path->setFileType(settingsType);
    path->applyFileTypeExtension(false);
    return path;
}

bool userAllowsReplacing(const FNPath& path)
{
    if (!confirmReplace)
        return false;
    String question(replaceQuestion.get());
    question.append(path.getName());
    question.append(u'?');
    // The callback receives the finished question, not the bare file name.
    return confirmReplace(question);
}

// The file in the application data folder, then its backup there, then the file in the
// module's folder.
bool loadTree(const char16* fileName, const char8* rootName, FAttributes& tree)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FNPath> path = settingsPath(fileName, FNPath::kApplicationData, false);
    // The first file that exists decides: when reading it fails, that failure is returned and the
    // later places are not tried.
    if (fileSystem.exists(path))
        return FAttributesFile::readTreeFile(*path, rootName, tree);
    OPtr<FNPath> backup = settingsPath(fileName, FNPath::kApplicationData, false, u"_old");
    if (fileSystem.exists(backup))
        return FAttributesFile::readTreeFile(*backup, rootName, tree);
    OPtr<FNPath> shipped = settingsPath(fileName, FNPath::kModule, false);
    return FAttributesFile::readTreeFile(*shipped, rootName, tree);
}

bool saveTree(const char16* fileName, const char8* rootName, FAttributes& tree, bool confirm)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FNPath> path = settingsPath(fileName, FNPath::kApplicationData, true);
    OPtr<FNPath> backup = settingsPath(fileName, FNPath::kApplicationData, false, u"_old");
    // A file or backup whose read was refused stays as it is.
    if (!FStoredFiles::mayReplace(*path) || !FStoredFiles::mayReplace(*backup))
        return false;
    bool exists = fileSystem.exists(path);
    if (confirm && exists && !userAllowsReplacing(*path))
        return false;

    // The old file stays untouched until the new document is complete.
    OPtr<FNPath> temporary = settingsPath(fileName, FNPath::kApplicationData, false, u"_new");
    // Clears what an earlier interrupted save may have left under the temporary name.
    fileSystem.deleteFile(temporary);
    if (!FAttributesFile::writeTreeFile(*temporary, rootName, tree)) {
        fileSystem.deleteFile(temporary);
        return false;
    }

    bool backedUp = false;
    // Without a current file the backup may be the only earlier document, so it is left alone
    // until the new file is in place.
    if (exists) {
        fileSystem.deleteFile(backup);
        // rename gets a copy, so path itself still names the target for the steps below.
        FNPath current(*path);
        backedUp = fileSystem.rename(&current, backup->getName().wideText());
    }
    // For prefs, prefs_new.xml becomes prefs.xml here. If that fails after the old file was moved
    // to prefs_old.xml, the old file gets its name back; with backedUp false there is nothing to
    // move back.
    if (!fileSystem.rename(temporary, path->getName().wideText())) {
        fileSystem.deleteFile(temporary);
        if (backedUp)
            fileSystem.rename(backup, path->getName().wideText());
        return false;
    }
    // Also a backup that an interrupted save left behind.
    fileSystem.deleteFile(backup);
    return true;
}

} // namespace

bool FAttributesFile::loadObjectFromFile(const char16* fileName, const char8* rootName, CmObject& object)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // When loading fails, restoreAttributes is not called and the object keeps its state.
    return loadTree(fileName, rootName, *tree) && object.restoreAttributes(*tree);
}

bool FAttributesFile::saveObjectToFile(const char16* fileName, const char8* rootName, CmObject& object,
    bool confirm)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // An object that cannot store itself ends the save before any file is touched.
    return object.storeAttributes(*tree) && saveTree(fileName, rootName, *tree, confirm);
}

bool FAttributesFile::saveTreeToFile(const char16* fileName, const char8* rootName, FAttributes& tree,
    bool confirm)
{
    return saveTree(fileName, rootName, tree, confirm);
}

bool FAttributesFile::loadTreeFromFile(const char16* fileName, const char8* rootName, FAttributes& tree)
{
    return loadTree(fileName, rootName, tree);
}

void FAttributesFile::setConfirmReplace(ConfirmReplace confirm)
{
    confirmReplace = confirm;
}

bool FAttributesFile::readTreeFile(FNPath& path, const char8* rootName, FAttributes& tree)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = FStoredFiles::openBounded(fileSystem, path, kMaxTreeFileBytes, "it is not read");
    if (!stream)
        return false;
    bool read = false;
    {
        // The document works on the stream, so its scope ends before the stream is closed.
        AttrXmlDocument document(stream, false);
        read = document.readTreeDocument(rootName, tree);
    }
    fileSystem.closeStream(stream.take());
    return read;
}

bool FAttributesFile::writeTreeFile(FNPath& path, const char8* rootName, FAttributes& tree)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem.createStream(&path, FFileSystem::kWrite, nullptr);
    if (!stream)
        return false;
    bool written = false;
    {
        AttrXmlDocument document(stream, true);
        written = document.writeTreeDocument(rootName, tree);
    }
    stream->flush();
    // Tested after the flush, so that a write that fails only then still counts as a failure.
    written = written && stream->isValid();
    // closeStream stands first in the condition so that the stream is closed even when writing
    // failed.
    return fileSystem.closeStream(stream) && written;
}

} // namespace Quillmark
