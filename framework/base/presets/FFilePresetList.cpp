/*
 * Mirrors a folder in the inherited item sequence: one scan turns sub-folders into sub-lists and
 * matching files into presets whose object is the file's path. Operations that take an index scan
 * first, because an index has no meaning before the items are loaded and sorted. Adding, renaming
 * and removing change the disk first and the list only after success. States travel through tree
 * files whose document element is built from the list's prefix. One handler, common to the lists
 * of the process, hears of a last share being given back.
 */
#include "base/presets/FFilePresetList.h"

#include "base/presets/PresetNameCheck.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FFileType.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "base/presets/FPreset.h"
#include "base/objects/files/FNFileIterator.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(FFilePresetList, &FPresetList::metaClassRecord);

namespace {

const FFileType presetType(u"Quillmark Preset File", u"TEXT", u"xml", u"xml", nullptr, nullptr);

FFilePresetList::LastShareHandler lastShareHandler = nullptr;

// The text a name becomes in the folder: a name with a path separator, the parent step or a
// control character is refused (isAcceptablePresetName), other characters that file names
// may not hold are replaced. False also for names made only of dots, which would name the
// folder itself.
bool toFileName(const char16* name, String& fileName)
{
    if (!isAcceptablePresetName(name))
        return false;
    fileName.assign(name);
    FNFileSystem::instance().makeValidFileName(fileName, 0, false);
    // Runs after the replacement, so it judges the text that will really be the file name. "..a"
    // passes at its third character; a text of dots, or an empty one, reaches the end and is
    // refused.
    for (int32 i = 0; i < fileName.length(); ++i) {
        if (fileName.getChar16(i) != u'.')
            return true;
    }
    return false;
}

// Adds a reference and drops it again; release answers the count that remains, which is the count
// before the call.
uint32 referencesOf(FObject& object)
{
    object.addRef();
    return object.release();
}

} // namespace

FFilePresetList::FFilePresetList() = default;

// Starts unscanned, unlike a list made without arguments. A folder "My Presets" without a prefix
// gives the ID and name "My Presets" and the prefix "My_Presets".
FFilePresetList::FFilePresetList(FNPath* folder, const char8* prefix)
    : m_folder(adoptRef<FNPath>(folder))
    , m_loaded(false)
{
    if (folder) {
        m_id.assign(folder->getName());
        m_name.assign(m_id);
    }
    if (prefix) {
        m_prefix.assign(prefix);
        return;
    }
    m_prefix.assign(m_id);
    m_prefix.replaceChars(u" ", u'_');
}

// The scan state must travel with the items the base copies: a filled copy marked as unscanned
// would add the folder's entries a second time.
FFilePresetList::FFilePresetList(const FFilePresetList& other)
    : FPresetList(other)
    , m_folder(other.m_folder)
    , m_loaded(other.m_loaded)
    , m_prefix(other.m_prefix)
{
}

FFilePresetList::~FFilePresetList() = default;

CmObject* FFilePresetList::clone() const
{
    return new FFilePresetList(*this);
}

const FFileType& FFilePresetList::presetFileType()
{
    return presetType;
}

void FFilePresetList::setLastShareHandler(LastShareHandler handler)
{
    lastShareHandler = handler;
}

// Scanning

void FFilePresetList::loadPresetFolder()
{
    if (m_loaded)
        return;
    // Set before the work, so a list without a folder or with an empty one is not scanned again.
    // Files that appear later are not noticed by this list.
    m_loaded = true;
    if (!m_folder)
        return;
    OPtr<FNFileIterator> iterator = adoptRef(new FNFileIterator(m_folder, 1, false));
    while (FPath* entry = iterator->next()) {
        if (entry->isFolder()) {
            // The new list takes over a path, so it gets a copy and not the iterator's entry. Its
            // own folder is read only when one of its operations first needs it.
            m_items.add(new FFilePresetList(new FNPath(*entry), m_prefix.narrowText()));
            continue;
        }
        if (!entry->getFileType().matches(presetType))
            continue;
        String name;
        entry->getNameWithoutExtension(name, false);
        m_items.add(new FPreset(new FNPath(*entry), name.wideText()));
    }
    sortItems();
}

void FFilePresetList::sortItems()
{
    std::vector<FPresetItem*> items;
    for (int32 i = 0; i < m_items.count(); ++i)
        items.push_back(itemAt(i));
    // The stable sort keeps items that compare as equal in their present order.
    std::stable_sort(items.begin(), items.end(), [](FPresetItem* a, FPresetItem* b) {
        // True only for a list before a preset. Two lists give false both ways and so count as
        // equal, which keeps the strict ordering std::stable_sort requires.
        if (a->isList() || b->isList())
            return a->isList() && !b->isList();
        return a->compare(b) < 0;
    });
    // The same items in their new order: nothing is released or taken meanwhile.
    m_items.setOwnership(CmContainer::kNotOwned);
    m_items.removeAll();
    for (FPresetItem* item : items)
        m_items.add(item);
    m_items.setOwnership(CmContainer::kOwned);
}

int32 FFilePresetList::getPresetCount()
{
    loadPresetFolder();
    return countPresets(false);
}

// Presets

String FFilePresetList::documentElement() const
{
    String element(m_prefix);
    element.append("Preset");
    return element;
}

// Needs a folder, which addPreset checks beforehand. The extension is appended as text, so a dot
// in the name stays: "v1.2" becomes "v1.2.xml".
IPtr<FNPath> FFilePresetList::presetPath(const String& fileName) const
{
    String name(fileName);
    name.append(u'.');
    name.append(presetType.getExtension());
    return adoptRef(new FNPath(name.wideText(), *m_folder, FPath::kFile));
}

CmObject* FFilePresetList::getPresetObject(int32 index)
{
    loadPresetFolder();
    FPreset* preset = getPreset(index);
    CmObject* path = preset ? preset->getObject() : nullptr;
    if (!path || !path->isTypeOf("FNPath", true))
        return nullptr;
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    if (!FAttributesFile::readTreeFile(*static_cast<FNPath*>(path), documentElement().narrowText(), *tree))
        return nullptr;
    return tree->getObject("Preset", "CmObject");
}

bool FFilePresetList::writePresetFile(FNPath& path, CmObject* object, bool canModify)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("Can Modify", canModify ? 1 : 0);
    tree->setObjectIfAny("Preset", object, false);

    FNFileSystem& fileSystem = FNFileSystem::instance();
    String temporaryName(path.getName());
    temporaryName.append(u".tmp");
    OPtr<FNPath> temporary = adoptRef(new FNPath(temporaryName.wideText(), *m_folder, FPath::kFile));
    // A temporary file left by an interrupted write would be in the way. The result is ignored,
    // since usually there is none.
    fileSystem.deleteFile(temporary);
    // The rename is tried only after a complete write; a failure of either step falls through to
    // the deletion below. "Warm.xml" is first written as "Warm.xml.tmp".
    if (FAttributesFile::writeTreeFile(*temporary, documentElement().narrowText(), *tree)
        && fileSystem.rename(temporary, path.getName().wideText()))
        return true;
    fileSystem.deleteFile(temporary);
    return false;
}

int32 FFilePresetList::addPreset(CmObject* object, const char16* name, bool canModify, int32)
{
    String fileName;
    if (!m_folder || !toFileName(name, fileName))
        return -1;
    IPtr<FNPath> path = presetPath(fileName);
    if (FNFileSystem::instance().exists(path))
        return -1;
    // Must come before the file is written: a first scan afterwards would find the new file, and
    // the add below would then list it twice.
    loadPresetFolder();
    if (!writePresetFile(*path, object, canModify))
        return -1;

    // Taken back from the path, as the scan does, so the preset has the same name now as after a
    // reload, replaced characters included.
    String presetName;
    path->getNameWithoutExtension(presetName, false);
    // The preset takes over one reference, while the local pointer gives up its own at the end.
    path->addRef();
    auto* preset = new FPreset(path, presetName.wideText());
    preset->setCanModify(canModify);
    m_items.add(preset);
    sortItems();
    // Sorting may have moved the preset, so its index is looked up by identity.
    return indexOfPreset(preset);
}

// Counts presets only, passing over sub-lists; the null from getPreset past the last preset ends
// the search.
int32 FFilePresetList::indexOfPreset(const FPreset* preset) const
{
    for (int32 i = 0; FPreset* candidate = getPreset(i); ++i) {
        if (candidate == preset)
            return i;
    }
    return -1;
}

bool FFilePresetList::renamePreset(int32 index, const char16* name)
{
    loadPresetFolder();
    FPreset* preset = getPreset(index);
    String fileName;
    if (!preset || !preset->canModify() || !toFileName(name, fileName))
        return false;
    auto* path = static_cast<FPath*>(preset->getObject());
    String extension;
    String newName(fileName);
    // The file keeps the extension it has: "Warm.xml" renamed to "Cold" becomes "Cold.xml".
    if (path->getExtension(extension)) {
        newName.append(u'.');
        newName.append(extension);
    }
    if (!FNFileSystem::instance().rename(path, newName.wideText()))
        return false;
    preset->setName(fileName.wideText());
    return true;
}

bool FFilePresetList::removePreset(int32 index)
{
    loadPresetFolder();
    FPreset* preset = getPreset(index);
    if (!preset || !preset->canModify())
        return false;
    auto* path = static_cast<FPath*>(preset->getObject());
    return FNFileSystem::instance().deleteFile(path) && m_items.remove(preset);
}

bool FFilePresetList::collectObjects(CmContainer*)
{
    return false;
}

// Shares and sub-lists

void FFilePresetList::retainList()
{
    addRef();
}

void FFilePresetList::releaseList()
{
    // The count is read and the handler called before release, because the list may no longer
    // exist afterwards.
    if (lastShareHandler && referencesOf(*this) == 1)
        lastShareHandler(*this);
    release();
}

FPresetList* FFilePresetList::newSubList(const char16* name)
{
    loadPresetFolder();
    String fileName;
    if (!m_folder || !toFileName(name, fileName))
        return nullptr;
    auto* list = new FFilePresetList(new FNPath(fileName.wideText(), *m_folder, FPath::kFolder),
        m_prefix.narrowText());
    m_items.add(list);
    return list;
}

} // namespace Quillmark
