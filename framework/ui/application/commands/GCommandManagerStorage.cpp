// The stored form of the command manager's key commands and macros: the attribute tree of
// the file "Key Commands" and the older binary file "Key Commands.bin".
#include "ui/application/commands/GCommandManager.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslationTable.h"
#include "base/preferences/FDefaultPool.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Quillmark {

namespace {

constexpr const char8* kCategories = "Categories";
constexpr const char8* kCommands = "Commands";
constexpr const char8* kMacros = "Macros";
constexpr const char8* kName = "Name";
constexpr const char8* kKey = "Key";
constexpr const char8* kCategory = "Category";

// The text of a name read from a tree, as 8-bit text.
bool readName(FAttributes& tree, String& name)
{
    if (!tree.getString(kName, name) || name.isEmpty())
        return false;
    if (name.isWideString())
        name.toMultiByte();
    return true;
}

// Calls visit for each tree of the sub-tree list name, in order.
template<typename Visit>
void forEachSubTree(FAttributes& tree, const char8* name, Visit visit)
{
    tree.rewindList(name);
    for (OPtr<FAttributes> entry = adoptRef(tree.getSubList(name)); entry; entry = adoptRef(tree.getSubList(name)))
        visit(*entry);
}

// The module's bindings load after the preferences and are saved with them.
const bool preferenceHooksRegistered = [] {
    FDefaultPool::addAutoLoader([] {
        if (GCommandManager* manager = GCommandManager::instance())
            manager->loadKeyCommands();
    });
    FDefaultPool::addAutoSaver([] {
        if (GCommandManager* manager = GCommandManager::instance())
            manager->saveKeyCommands();
    });
    return true;
}();

} // namespace

bool GCommandManager::storeAttributes(FAttributes& attributes)
{
    storeKeyCommands(attributes);
    storeMacros(attributes);
    return attributes.countAttributes() > 0;
}

void GCommandManager::storeKeyCommands(FAttributes& attributes)
{
    std::vector<std::pair<String, std::vector<GCommand*>>> groupings;
    for (CmObject* item : m_categories) {
        auto* category = static_cast<GCommandCategory*>(item);
        for (int32 i = 0; i < category->countCommands(); ++i) {
            GCommand* command = category->commandAt(i);
            const String& grouping = command->getGroup().isEmpty() ? command->getCategory() : command->getGroup();
            auto found = std::find_if(groupings.begin(), groupings.end(), [&](const auto& entry) { return entry.first.compare(grouping) == 0; });
            if (found == groupings.end())
                found = groupings.insert(groupings.end(), { String(grouping), {} });
            found->second.push_back(command);
        }
    }

    for (const auto& [groupName, commands] : groupings) {
        OPtr<FAttributes> groupTree = adoptRef(new FAttributes);
        groupTree->setString(kName, groupName, true);
        for (GCommand* command : commands) {
            if (command->getName().isEmpty())
                continue;
            groupTree->addToSubList(kCommands, storeCommandKeys(*command).take());
        }
        attributes.addToSubList(kCategories, groupTree.take());
    }
}

OPtr<FAttributes> GCommandManager::storeCommandKeys(const GCommand& command) const
{
    OPtr<FAttributes> commandTree = adoptRef(new FAttributes);
    commandTree->setString(kName, command.getName(), true);
    CmArray keys;
    getKeys(command.getCategory().narrowText(), command.getName().narrowText(), keys);
    for (CmObject* key : keys) {
        String text;
        static_cast<GKeyCommand*>(key)->getKey().toString(text, false);
        if (keys.count() == 1)
            commandTree->setWideString(kKey, text.wideText());
        else
            commandTree->appendToStringList(kKey, text.wideText(), true);
    }
    return commandTree;
}

void GCommandManager::storeMacros(FAttributes& attributes, const CmContainer* only)
{
    GCommandCategory* macros = findCategory(GMacroCommand::kCategory);
    if (!areMacrosEnabled() || !macros)
        return;
    for (int32 i = 0; i < macros->countCommands(); ++i) {
        GCommand* command = macros->commandAt(i);
        if (command->getName().isEmpty() || !command->isTypeOf("GMacroCommand", true))
            continue;
        if (only && !only->containsIdentical(command))
            continue;
        auto* macro = static_cast<GMacroCommand*>(command);
        OPtr<FAttributes> macroTree = adoptRef(new FAttributes);
        macroTree->setString(kName, macro->getName(), true);
        for (int32 k = 0; k < macro->countCommands(); ++k) {
            GCommand* step = macro->commandAt(k);
            OPtr<FAttributes> stepTree = adoptRef(new FAttributes);
            stepTree->setString(kCategory, step->getGroup().isEmpty() ? step->getCategory() : step->getGroup(), true);
            stepTree->setString(kName, step->getName(), true);
            macroTree->addToSubList(kCommands, stepTree.take());
        }
        attributes.addToSubList(kMacros, macroTree.take());
    }
}

bool GCommandManager::restoreAttributes(FAttributes& attributes)
{
    restoreMacros(attributes);
    restoreKeyCommands(attributes);
    if (areMacrosEnabled())
        updateMacroMenus();
    updateMenuKeys();
    deferUpdate(1);
    return true;
}

void GCommandManager::restoreKeyCommands(FAttributes& attributes)
{
    bool firstLoad = m_pendingKeyCommands.isEmpty();
    forEachSubTree(attributes, kCategories, [&](FAttributes& categoryTree) {
        String categoryName;
        if (!readName(categoryTree, categoryName))
            return;
        if (!areMacrosEnabled() && categoryName == GMacroCommand::kCategory)
            return;
        forEachSubTree(categoryTree, kCommands, [&](FAttributes& commandTree) {
            String name;
            if (!readName(commandTree, name))
                return;
            GCommand* command = lookupCommand(categoryName.narrowText(), name.narrowText());
            String keyCategory(command ? command->getCategory() : categoryName);
            if (command)
                removeKeyCommandsOf(keyCategory, name);

            auto restoreKey = [&](const String& text) {
                UKeyCode key;
                key.fromString(text, false);
                if (!key.isBound())
                    return;
                OPtr<GKeyCommand> keyCommand = adoptRef(new GKeyCommand(keyCategory.narrowText(), name.narrowText(), key));
                if (command) {
                    removeKeyCommand(key);
                    insertKeyCommand(keyCommand.take());
                } else if (firstLoad) {
                    m_pendingKeyCommands.add(keyCommand.take());
                }
            };
            String text;
            if (commandTree.getString(kKey, text)) {
                restoreKey(text);
                return;
            }
            commandTree.rewindList(kKey);
            while (commandTree.nextFromStringList(kKey, text))
                restoreKey(text);
        });
    });
}

void GCommandManager::restoreMacros(FAttributes& attributes)
{
    if (!areMacrosEnabled())
        return;
    std::vector<std::pair<OPtr<GMacroCommand>, OPtr<FAttributes>>> macros;
    forEachSubTree(attributes, kMacros, [&](FAttributes& macroTree) {
        String name;
        if (!readName(macroTree, name))
            return;
        String title(name);
        title.toWideString();
        macroTree.addRef();
        macros.emplace_back(adoptRef(new GMacroCommand(name.narrowText(), title.wideText())), adoptRef(&macroTree));
    });
    if (macros.empty())
        return;

    GCommandCategory* category = findCategory(GMacroCommand::kCategory);
    if (category) {
        for (const auto& macro : macros) {
            while (GCommand* old = category->findCommand(macro.first->getName().narrowText())) {
                removeFromMacros(old);
                category->removeCommand(old);
            }
        }
    } else {
        category = new GCommandCategory(GMacroCommand::kCategory);
        m_categories.add(category);
    }
    for (auto& [macro, macroTree] : macros) {
        GMacroCommand* added = macro.get();
        category->addCommand(macro.take());
        forEachSubTree(*macroTree, kCommands, [&](FAttributes& stepTree) {
            String stepCategory;
            String stepName;
            if (!stepTree.getString(kCategory, stepCategory) || !readName(stepTree, stepName))
                return;
            if (stepCategory.isWideString())
                stepCategory.toMultiByte();
            if (!GCommand::isAllowedInMacro(stepCategory.narrowText(), stepName.narrowText()))
                return;
            if (GCommand* step = lookupCommand(stepCategory.narrowText(), stepName.narrowText()))
                added->appendCommand(step);
        });
    }
}

bool GCommandManager::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 count = 0;
    if (!stream || !stream->readInt32(count) || count < 1)
        return true;
    // Records are read one by one, so the count alone allocates nothing: a count beyond the
    // data ends at the first record that falls short.
    for (int32 i = 0; i < count; ++i) {
        OPtr<GKeyCommand> record = adoptRef(new GKeyCommand);
        if (!record->readFromStream(context)) {
            showAlert(TranslationTable::translateText(u"Could not read keycommands"));
            return false;
        }
        applyRecord(std::move(record));
    }
    showLastKeysInMenus();
    return context.checkError() != CmStreamContext::kStreamError;
}

// The key commands of one command stand side by side: the last of each run is shown.
void GCommandManager::showLastKeysInMenus()
{
    for (int32 i = 0; i < m_keyCommands.count(); ++i) {
        auto* keyCommand = static_cast<GKeyCommand*>(m_keyCommands.at(i));
        GKeyCommand* next = keyCommandAt(i + 1);
        if (next && next->isCommand(keyCommand->getCategory(), keyCommand->getName()))
            continue;
        GCommand* command = findCommand(keyCommand->getCategory().narrowText(), keyCommand->getName().narrowText());
        updateMenuKey(command, keyCommand->getKey());
    }
}

void GCommandManager::applyRecord(OPtr<GKeyCommand> record)
{
    const String& category = record->getCategory();
    const String& name = record->getName();
    if (findCommand(category.narrowText(), name.narrowText())) {
        if (!record->hasKey()) {
            removeKeyCommandsOf(category, name);
            return;
        }
        removeKeyCommand(record->getKey());
        insertKeyCommand(record.take());
        return;
    }
    if (record->hasKey())
        m_pendingKeyCommands.add(record.take());
}

bool GCommandManager::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    std::vector<GKeyCommand*> records;
    std::vector<OPtr<GKeyCommand>> keyless;
    for (CmObject* item : m_keyCommands) {
        auto* keyCommand = static_cast<GKeyCommand*>(item);
        if (findCommand(keyCommand->getCategory().narrowText(), keyCommand->getName().narrowText()))
            records.push_back(keyCommand);
    }
    for (CmObject* item : m_categories) {
        auto* category = static_cast<GCommandCategory*>(item);
        for (int32 i = 0; i < category->countCommands(); ++i) {
            GCommand* command = category->commandAt(i);
            if (!hasKeys(category->getName().narrowText(), command->getName().narrowText()))
                keyless.push_back(adoptRef(new GKeyCommand(category->getName().narrowText(), command->getName().narrowText(), UKeyCode())));
        }
    }
    bool written = stream->writeInt32(int32(records.size() + keyless.size()));
    for (GKeyCommand* record : records)
        written = written && record->writeToStream(context);
    for (const OPtr<GKeyCommand>& record : keyless)
        written = written && record->writeToStream(context);
    return written && context.checkError() != CmStreamContext::kStreamError;
}

bool GCommandManager::loadKeyCommands()
{
    if (!(m_flags & kStoreKeyCommands))
        return false;
    if (FAttributesFile::loadObjectFromFile(kAttributeFileName, kAttributeRoot, *this))
        return true;

    FNFileSystem& fileSystem = FNFileSystem::instance();
    FNPath path(kBinaryFileName, FNPath::kModule, FPath::kFile, nullptr, false);
    OPtr<FStream> file = adoptRef(fileSystem.openStream(&path, FFileSystem::kRead, nullptr));
    if (!file)
        return false;
    int64 size = fileSystem.getStreamSize(file.get());
    std::vector<uint8> bytes(size > 0 && size <= kMaxBinaryFileSize ? size_t(size) : 0);
    bool complete = size >= 0 && size <= kMaxBinaryFileSize && file->readFully(bytes.data(), int64(bytes.size()));
    file = nullptr;

    bool read = false;
    if (complete) {
        OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
        CmObjectStreamContext context(memory.get(), 0);
        read = readFromStream(context);
    } else {
        showAlert(TranslationTable::translateText(u"Could not read keycommands"));
    }
    if (read)
        return true;

    // The damaged file stays where it is; its copy and the attribute file go to the
    // settings folder, and with the attribute file present the damaged one is not read again.
    FNPath backup(kBinaryBackupName, FNPath::kApplicationData, FPath::kFile, nullptr, true);
    OPtr<FStream> copy = adoptRef(fileSystem.createStream(&backup, FFileSystem::kWrite, nullptr));
    if (copy && complete)
        copy->writeRaw(bytes.data(), int64(bytes.size()));
    saveKeyCommandsFile();
    return false;
}

bool GCommandManager::saveKeyCommands()
{
    return (m_flags & kStoreKeyCommands) && saveKeyCommandsFile();
}

bool GCommandManager::saveKeyCommandsFile()
{
    return FAttributesFile::saveObjectToFile(kAttributeFileName, kAttributeRoot, *this, false);
}

} // namespace Quillmark
