// The import of a key command file chosen by the user.
#include "ui/application/commands/GCommandManager.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslationTable.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "ui/application/commands/GKeyCommandsTextFile.h"

#include <vector>

namespace Quillmark {

namespace {

constexpr const char8* kMacroRoot = "MacroCommands";
constexpr const char16* kMacroExtension = u"mac";

// The whole file; false when it does not open or read.
bool readFile(FNPath& path, std::vector<uint8>& bytes)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem.openStream(&path, FFileSystem::kRead | FFileSystem::kShareRead, nullptr);
    if (!stream)
        return false;
    int64 size = fileSystem.getStreamSize(stream);
    bool read = size >= 0 && size <= GCommandManager::kMaxBinaryFileSize;
    if (read) {
        bytes.resize(size_t(size));
        read = stream->readFully(bytes.data(), size);
    }
    fileSystem.closeStream(stream);
    return read;
}

} // namespace

bool GCommandManager::importKeyCommands(FNPath& path)
{
    std::vector<uint8> bytes;
    if (!readFile(path, bytes))
        return false;
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    String extension;
    path.getExtension(extension);
    extension.toWideString();
    if (std::u16string_view(extension.wideText()) == kMacroExtension)
        return FAttributesFile::readTreeFile(path, kMacroRoot, *tree) && restoreAttributes(*tree);
    if (FAttributesFile::readTreeFile(path, kAttributeRoot, *tree) && restoreAttributes(*tree))
        return true;

    switch (GKeyCommandsTextFile::read(bytes.data(), int64(bytes.size()), *this)) {
    case GKeyCommandsTextFile::kRead:
        return true;
    case GKeyCommandsTextFile::kNotKeyCommandsFile:
        showAlert(TranslationTable::translateText(u"This is not a key commands file!"));
        return false;
    case GKeyCommandsTextFile::kWrongVersion:
        showAlert(TranslationTable::translateText(u"Cannot import this version of key commands file!"));
        return false;
    }
    return false;
}

} // namespace Quillmark
