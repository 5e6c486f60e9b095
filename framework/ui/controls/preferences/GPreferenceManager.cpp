/*
 * Keeps the preferences in a sorted tree of folders and items, and runs the operations that span
 * it: loading, saving, presets, editor focus and commands. Folders are found by title and created
 * when a preference is added. Other operations are mostly depth-first walks that pick out the
 * entries holding a GPreference. With commands enabled, a command message is matched by name to an
 * item, whose value is stepped and reported in a popup message. Hooks registered at static
 * initialization reach the tree through the shared instance.
 */
#include "ui/controls/preferences/GPreferenceManager.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/controls/preferences/GPreference.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/controls/preferences/LanguagePreference.h"
#include "ui/views/input/UKeyCode.h"

#include <cstring>
#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(GPreferenceManager, &CmObject::metaClassRecord);

namespace {

// The tree takes over the items and keeps each folder's children sorted.
constexpr uint32 kPreferenceTreeFlags = GTree::kTreeTakesOverData | GTree::kTreeSorted;

TranslatableText activatedText { u"Activated: %s" };
TranslatableText deactivatedText { u"Deactivated: %s" };
TranslatableText changedText { u"Changed: %s" };

// Holds a reference, so the manager lives at least until setInstance replaces it.
IPtr<GPreferenceManager> g_preferenceManager;
GPreferenceManager::EditorOpener g_preferenceEditorOpener = nullptr;

// The tree's items load after the pool and are saved with it; every translation table that
// loads offers its "Language" preference.
const bool preferenceTreeHooksRegistered = [] {
    TranslationTable::setPreferenceHook(LanguagePreference::add);
    // The manager is looked up at each call, so the hooks can be registered before one exists and
    // do nothing while there is none.
    FDefaultPool::addAutoLoader([] {
        if (GPreferenceManager* manager = GPreferenceManager::instance())
            manager->loadAll();
    });
    FDefaultPool::addAutoSaver([] {
        if (GPreferenceManager* manager = GPreferenceManager::instance())
            manager->saveAll();
    });
    return true;
}();

// The item an entry holds, or null.
GPreference* preferenceItemOf(const GTreeEntry* entry)
{
    CmObject* data = entry ? entry->getDataObject() : nullptr;
    // An entry may hold no object, as the folders made by findFolder do, or one of another class,
    // so the type is tested before the cast.
    return data && data->isTypeOf("GPreference", true) ? static_cast<GPreference*>(data) : nullptr;
}

GPreferenceValue* preferenceValueOf(const GTreeEntry* entry)
{
    GPreference* item = preferenceItemOf(entry);
    return item && item->isTypeOf("GPreferenceValue", true) ? static_cast<GPreferenceValue*>(item) : nullptr;
}

// The entry's own title, else its item's.
String preferenceEntryTitle(const GTreeEntry& entry)
{
    if (!entry.name().isEmpty())
        return entry.name();
    GPreference* item = preferenceItemOf(&entry);
    return item ? item->title() : String();
}

// Visits entry and everything below it, depth first, parents before their children.
template<typename Visit>
void forEachPreferenceEntry(GTreeEntry* entry, Visit visit)
{
    if (!entry)
        return;
    // The entry's children and next sibling are read after the visit, so visit must not remove the
    // entry.
    visit(entry);
    for (GTreeEntry* child = entry->getFirstChild(); child; child = child->nextSibling())
        forEachPreferenceEntry(child, visit);
}

// The titles from the root's child down to entry, joined by '-'; empty for the root.
String preferencePathText(const GTreeEntry& entry)
{
    std::vector<const GTreeEntry*> chain;
    // The climb stops at the entry without a parent, which leaves the root's title out. The chain
    // runs from the bottom up and is therefore read in reverse, giving for example
    // "Editing-Controls-Slider Mode".
    for (const GTreeEntry* step = &entry; step && step->getParentEntry(); step = step->getParentEntry())
        chain.push_back(step);
    String path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            path.append(u'-');
        path.append(preferenceEntryTitle(**it));
    }
    return path;
}

bool hasItemChildren(const GTreeEntry& entry)
{
    for (GTreeEntry* child = entry.getFirstChild(); child; child = child->nextSibling()) {
        if (preferenceItemOf(child))
            return true;
    }
    return false;
}

// The source of a translated text, else the text.
String sourceTextOf(const String& text)
{
    TranslationTable* table = TranslationTable::instance();
    const char16* source = table ? table->findSourceText(text.wideText()) : nullptr;
    return source ? String(source) : text;
}

// format with its "%s" replaced by text.
String withTitle(const char16* format, const String& text)
{
    String result(format);
    const String marker(u"%s");
    // Plain text replacement of the first marker: "Changed: %s" with "Slider Mode" gives "Changed:
    // Slider Mode". A '%' in the title is copied as it is, and a format without the marker comes
    // back unchanged.
    const int32 at = result.findNext(0, marker);
    if (at >= 0)
        result.replace(uint32(at), marker.length(), text);
    return result;
}

} // namespace

GPreferenceManager::GPreferenceManager()
    : m_tree(adoptRef(new GTree(kRootTitle, nullptr, kPreferenceTreeFlags)))
{
}

GPreferenceManager::~GPreferenceManager()
{
    // Leaves the command manager, which would otherwise keep a handler that no longer exists.
    if (m_commandsEnabled)
        enableCommands(false);
}

GPreferenceManager* GPreferenceManager::instance() { return g_preferenceManager.get(); }

void GPreferenceManager::setInstance(GPreferenceManager* manager) { g_preferenceManager = manager; }

void GPreferenceManager::setEditorOpener(EditorOpener opener) { g_preferenceEditorOpener = opener; }

GTreeEntry* GPreferenceManager::getRoot() const { return m_tree->getRoot(); }

// Walks one title per level from the root. For "Editing", "Controls" the first call with create
// makes both folders, and a second call finds them again. A null or empty path gives the root.
GTreeEntry* GPreferenceManager::findFolder(const char16* const* path, bool create)
{
    GTreeEntry* current = getRoot();
    for (; path && *path && current; ++path) {
        const String text(*path);
        GTreeEntry* match = nullptr;
        for (GTreeEntry* child = current->getFirstChild(); child && !match; child = child->nextSibling()) {
            if (preferenceEntryTitle(*child).compare(text) == 0)
                match = child;
        }
        // A new folder holds no object. The child count places it last, and the tree's sorted flag
        // governs the order.
        if (!match && create)
            match = current->addChild(m_tree, text.wideText(), nullptr, current->countChildren(false));
        // Without create, a missing title makes this null, which ends the loop and becomes the
        // result.
        current = match;
    }
    return current;
}

// Takes over the item whatever the outcome, so the caller must not use it after false is returned.
// Missing folders are created from the path.
bool GPreferenceManager::addPreference(GPreference* item, const char16* const* path, const char8* sortKey,
    bool noCommand)
{
    QM_ASSERT(item, "a preference to add");
    if (!item)
        return false;
    GTreeEntry* folder = findFolder(path, true);
    if (!folder) {
        item->release();
        return false;
    }
    GPreferenceValue* value
        = item->isTypeOf("GPreferenceValue", true) ? static_cast<GPreferenceValue*>(item) : nullptr;
    // Registers a command for the two kinds that stepItem can step. This comes before the
    // insertion, because a failed insertion releases the item. Items added while commands are off
    // are not registered later, so enableCommands(true) has to come first.
    if (m_commandsEnabled && !noCommand && value
        && (value->getKind() == GPreferenceValue::kCheckBox || value->getKind() == GPreferenceValue::kOptionMenu))
        registerItemCommand(*value, *folder);
    // The entry takes over the item; one that cannot be inserted releases it.
    GTreeEntry* entry = folder->addChild(m_tree, item->title().wideText(), item, folder->countChildren(false));
    if (!entry)
        return false;
    // A value preference cannot be marked by itself; collectPresetItems reaches it through its
    // marked folder.
    if (item->isValuePreference())
        entry->setFlag(kMarkableEntry, false);
    if (sortKey)
        item->setSortKey(sortKey);
    return true;
}

// Builds two texts from folder and item title. The one made of source texts, such as "Controls -
// Slider Mode", identifies the command and does not change with the language; the translated one
// is for display.
void GPreferenceManager::registerItemCommand(GPreferenceValue& item, GTreeEntry& folder)
{
    const String folderTitle = preferenceEntryTitle(folder);
    String name = sourceTextOf(folderTitle);
    name.append(u" - ");
    name.append(sourceTextOf(item.title()));
    item.setCommandName(name.wideText());
    String shown = folderTitle;
    shown.append(u" - ");
    shown.append(item.title());
    if (GCommandManager* commands = GCommandManager::instance()) {
        String narrowName(name);
        commands->registerCommand(kCommandCategory, narrowName.narrowText(), shown.wideText(), UKeyCode(), nullptr);
    }
}

bool GPreferenceManager::collectItems(const char16* const* path, CmContainer& container)
{
    GTreeEntry* folder = findFolder(path, false);
    if (!folder)
        return false;
    // Looks at the folder's direct children only and does not descend into subfolders.
    for (GTreeEntry* child = folder->getFirstChild(); child; child = child->nextSibling()) {
        if (GPreference* item = preferenceItemOf(child))
            container.add(item);
    }
    return container.count() > 0;
}

GPreference* GPreferenceManager::findItem(const char16* const* path)
{
    // Null both for an unknown path and for a folder that holds no item.
    return preferenceItemOf(findFolder(path, false));
}

void GPreferenceManager::loadAll()
{
    forEachPreferenceEntry(getRoot(), [](GTreeEntry* entry) {
        if (GPreference* item = preferenceItemOf(entry))
            item->loadFromDefaults();
    });
}

void GPreferenceManager::saveAll()
{
    forEachPreferenceEntry(getRoot(), [](GTreeEntry* entry) {
        if (GPreference* item = preferenceItemOf(entry))
            item->saveToDefaults();
    });
}

void GPreferenceManager::enableCommands(bool enabled)
{
    // Asking for the current state again changes nothing, so the handler is not added twice.
    if (enabled == m_commandsEnabled)
        return;
    m_commandsEnabled = enabled;
    GCommandManager* commands = GCommandManager::instance();
    if (!commands)
        return;
    if (enabled)
        commands->addHandler(this);
    else
        commands->removeHandler(this);
}

// Numbers the entries that can take the focus: those holding an item, and folders with an item
// directly below them. With only Editing, Controls, Slider Mode in the tree, "Editing" is passed
// over, "Controls" is 0 and "Slider Mode" is 1. The three lookups share this count, so their
// positions agree.
template<typename Visit>
void GPreferenceManager::forEachFocusEntry(Visit visit) const
{
    int32 counted = 0;
    bool done = false;
    forEachPreferenceEntry(getRoot(), [&](GTreeEntry* entry) {
        // The walk itself cannot be stopped, so once visit has returned true the remaining entries
        // are skipped here.
        if (done || (!preferenceItemOf(entry) && !hasItemChildren(*entry)))
            return;
        done = visit(entry, counted);
        ++counted;
    });
}

int32 GPreferenceManager::focusPositionOf(const char16* pathText) const
{
    // An empty text is turned away because the root's path text is empty too and could match it.
    if (!pathText || !*pathText)
        return -1;
    const String wanted(pathText);
    int32 found = -1;
    forEachFocusEntry([&](GTreeEntry* entry, int32 position) {
        if (preferencePathText(*entry).compare(wanted) != 0)
            return false;
        found = position;
        return true;
    });
    return found;
}

// Gives -1 for an entry that is not counted, such as a folder holding nothing but folders.
int32 GPreferenceManager::focusPositionOfEntry(const GTreeEntry* wanted) const
{
    int32 found = -1;
    forEachFocusEntry([&](GTreeEntry* entry, int32 position) {
        if (entry != wanted)
            return false;
        found = position;
        return true;
    });
    return found;
}

GTreeEntry* GPreferenceManager::entryAtFocusPosition(int32 position) const
{
    GTreeEntry* first = nullptr;
    GTreeEntry* found = nullptr;
    forEachFocusEntry([&](GTreeEntry* entry, int32 counted) {
        if (!first)
            first = entry;
        if (counted != position)
            return false;
        found = entry;
        return true;
    });
    // A position that does not exist, -1 included, falls back to the first focus entry; null
    // remains for a tree without any.
    return found ? found : first;
}

String GPreferenceManager::pathTextOf(const GTreeEntry& entry)
{
    return preferencePathText(entry);
}

void GPreferenceManager::showEditor(const char16* pathText)
{
    // An unknown or empty text is passed on as -1, for which entryAtFocusPosition gives the first
    // entry.
    if (g_preferenceEditorOpener)
        g_preferenceEditorOpener(*this, focusPositionOf(pathText));
}

// Moves a check box or option menu one value on and returns the new value; -1 means that it was
// not stepped. An item with an edit copy is refused, so a command does not change the value
// beneath an open editor.
int32 GPreferenceManager::stepItem(GPreferenceValue& item)
{
    const int32 kind = item.getKind();
    if (item.getEditCopy() || (kind != GPreferenceValue::kCheckBox && kind != GPreferenceValue::kOptionMenu))
        return -1;
    UValue* value = item.getValue();
    // Wraps at the top: a range of 0 to 3 runs 0, 1, 2, 3, 0, and a check box toggles between 0
    // and 1.
    if (value->getValue() >= value->getMax())
        value->applyValue(value->getMin());
    else
        value->increment();
    return value->getValue();
}

int32 GPreferenceManager::handleMessage(FMessage& message)
{
    const bool asking = message.isMessage("CanInterpret");
    if (!asking && !message.isMessage("Interpret"))
        return CmObject::handleMessage(message);
    CmObject* object = message.getObject(GCommand::kActionAttribute);
    auto* action = object && object->isTypeOf("GAction", true) ? static_cast<GAction*>(object) : nullptr;
    if (!action || action->getCategory() != kCommandCategory)
        return CmObject::handleMessage(message);
    // The question is answered by category alone; the item is looked for when the command is
    // carried out.
    if (asking)
        return 1;
    GPreferenceValue* found = nullptr;
    const String name(action->getName());
    forEachPreferenceEntry(getRoot(), [&](GTreeEntry* entry) {
        // After the first match the rest of the walk yields null here, so a later item with the
        // same name cannot replace it.
        GPreferenceValue* item = found ? nullptr : preferenceValueOf(entry);
        if (item && item->getCommandName().compare(name) == 0)
            found = item;
    });
    if (!found) {
        UPopupWindow::showMessage(withTitle(changedText.get(), action->getTitle()).wideText(), kPopupDuration);
        return 0;
    }
    const int32 state = stepItem(*found);
    // The item was found but could not be stepped, so the command counts as handled and no popup
    // message appears.
    if (state < 0)
        return 1;
    String shown;
    // A check box reports "Activated: " or "Deactivated: " with the title, an option menu the
    // title and its new choice, such as "Controls - Slider Mode: Ramp".
    if (found->getKind() == GPreferenceValue::kCheckBox) {
        shown = withTitle(state != 0 ? activatedText.get() : deactivatedText.get(), action->getTitle());
    } else {
        String valueText;
        found->getValue()->toText(valueText);
        shown = action->getTitle();
        shown.append(u": ");
        shown.append(valueText);
    }
    UPopupWindow::showMessage(shown.wideText(), kPopupDuration);
    return 1;
}

// Gathers each item of the tree, or with m_storeMarkedOnly just those whose entry or parent folder
// is marked.
void GPreferenceManager::collectPresetItems(std::vector<GPreference*>& items) const
{
    forEachPreferenceEntry(getRoot(), [&](GTreeEntry* entry) {
        GPreference* item = preferenceItemOf(entry);
        if (!m_storeMarkedOnly) {
            if (item)
                items.push_back(item);
            return;
        }
        if (!entry->hasFlag(kMarkableEntry) || !entry->hasFlag(kStoreMarkEntry))
            return;
        if (item) {
            items.push_back(item);
            return;
        }
        // A marked folder contributes its direct items; a subfolder needs a mark of its own.
        for (GTreeEntry* child = entry->getFirstChild(); child; child = child->nextSibling()) {
            if (GPreference* childItem = preferenceItemOf(child))
                items.push_back(childItem);
        }
    });
}

bool GPreferenceManager::storeAttributes(FAttributes& attributes)
{
    std::vector<GPreference*> items;
    collectPresetItems(items);
    for (GPreference* item : items) {
        String name;
        // An item without a key has no name to be stored under and is left out.
        if (!item->storageName(name))
            continue;
        // Each item writes into attributes of its own, so equal names such as "State" in two items
        // do not collide.
        OPtr<FAttributes> own = adoptRef(new FAttributes);
        if (item->storeAttributes(*own))
            attributes.setObject(name.narrowText(), own.take(), true);
    }
    return true;
}

bool GPreferenceManager::restoreAttributes(FAttributes& attributes)
{
    // Goes through the whole tree whatever is marked, since the preset itself decides: an item it
    // has no attributes for keeps its value.
    forEachPreferenceEntry(getRoot(), [&](GTreeEntry* entry) {
        GPreference* item = preferenceItemOf(entry);
        String name;
        if (!item || !item->storageName(name))
            return;
        FAttributes* own = attributes.getAttributes(name.narrowText());
        // Only items that accepted their attributes are flagged as edited.
        if (own && item->restoreAttributes(*own))
            item->setEdited(true);
    });
    return true;
}

} // namespace Quillmark
