/*
 * Registers commands, binds keys to them and performs the command behind a pressed key.
 * Registration files a command in its category, made on demand, then applies keys that were
 * waiting for it and then its default key. Key commands are inserted in command order, so one
 * command's keys lie side by side and a binary search finds them. A hash map over the same
 * objects, built on first use, answers lookups by key. It borrows pointers, so a change to the key
 * array must mark it stale before the next lookup. Key commands name their command by category and
 * name instead of pointing to it.
 */
#include "ui/application/commands/GCommandManager.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/actions/ActionSender.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"

namespace Quillmark {

QM_REGISTER_CLASS(GCommandManager, &CmObject::metaClassRecord);

namespace {

// Set by the first manager constructed and cleared by that manager's destructor; addRef and
// release compare against it.
GCommandManager* managerInstance = nullptr;
// Installed by the editor layer, which holds the key command editor.
GCommandManager::KeyCommandEditor keyCommandEditor = nullptr;

// sendAction offers actions to a CmObject; this one hands them to the manager's receiver.
class ActionReceiverAdapter : public CmObject {
public:
    explicit ActionReceiverAdapter(IActionReceiver& receiver)
        : m_receiver(receiver)
    {
    }
    int32 handleMessage(FMessage& message) override { return m_receiver.receive(message); }

private:
    // Borrowed, so the adapter must not be used after its manager is gone; the manager's
    // destructor withdraws it.
    IActionReceiver& m_receiver;
};

// The manager's face as the global action receiver; made with the module's manager.
OPtr<ActionReceiverAdapter> actionReceiverAdapter;

// Lets a null category or name take part in comparisons as an empty text.
const char8* textOrEmpty(const char8* text) { return text ? text : ""; }

// The module's manager, made when the module loads.
GCommandManager moduleManager;

} // namespace

GCommandManager::GCommandManager()
{
    m_categories.setOwnership(CmContainer::kOwned);
    m_groups.setOwnership(CmContainer::kOwned);
    m_keyCommands.setOwnership(CmContainer::kOwned);
    m_pendingKeyCommands.setOwnership(CmContainer::kOwned);
    // A later manager gets its owning lists but leaves the global hooks with the first one.
    if (managerInstance)
        return;
    // Set before this object is handed out below, so that addRef and release already treat it as
    // the uncounted instance.
    managerInstance = this;
    setViewCommands(this);
    m_handlers.add(this);
    // The adapter pointer is defined above moduleManager in this file. It is therefore constructed
    // before the manager that assigns it and destroyed after it; swapping the two definitions
    // would break that.
    actionReceiverAdapter = adoptRef(new ActionReceiverAdapter(*this));
    setActionReceiver(actionReceiverAdapter.get());
}

// The key index is not copied: its pointers belong to the other manager's key commands. The copy
// starts with an invalid index and builds its own on the first lookup.
GCommandManager::GCommandManager(const GCommandManager& other)
    : CmObject(other)
    , m_flags(other.m_flags)
{
    m_handlers.copyFrom(other.m_handlers);
    m_categories.copyFrom(other.m_categories);
    m_groups.copyFrom(other.m_groups);
    m_keyCommands.copyFrom(other.m_keyCommands);
    m_pendingKeyCommands.copyFrom(other.m_pendingKeyCommands);
}

GCommandManager::~GCommandManager()
{
    if (managerInstance == this) {
        // The global receiver is cleared only if it is still this adapter, so one installed later
        // by other code stays. This has to come before the adapter is released, or the global
        // pointer would dangle.
        if (getActionReceiver() == actionReceiverAdapter.get())
            setActionReceiver(nullptr);
        actionReceiverAdapter = nullptr;
        managerInstance = nullptr;
        setViewCommands(nullptr);
    }
    m_pendingKeyCommands.removeAll();
    m_keyCommands.removeAll();
    m_groups.removeAll();
    m_categories.removeAll();
    m_handlers.removeAll();
}

GCommandManager* GCommandManager::instance() { return managerInstance; }

void GCommandManager::editKeyCommands()
{
    if (keyCommandEditor)
        keyCommandEditor(*this);
}

GCommandManager::KeyCommandEditor GCommandManager::setKeyCommandEditor(KeyCommandEditor editor)
{
    KeyCommandEditor before = keyCommandEditor;
    // Null uninstalls the editor, after which editKeyCommands does nothing. The returned value
    // lets a caller put the earlier editor back.
    keyCommandEditor = editor;
    return before;
}

tresult GCommandManager::queryInterface(const FUID& iid, void** obj)
{
    // Both ids lead to the same interface pointer. The cast matters because the class has several
    // bases, and the ICommandService part need not start at the object's own address.
    if (iid == ICommandService::iid || iid == ICommandService::iid2) {
        addRef();
        *obj = static_cast<ICommandService*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

uint32 GCommandManager::addRef()
{
    // The constant 1 is not a real count. The instance is normally the namespace-scope
    // moduleManager, whose lifetime is ended by the runtime and not by a last release.
    return this == managerInstance ? 1 : CmObject::addRef();
}

uint32 GCommandManager::release()
{
    return this == managerInstance ? 1 : CmObject::release();
}

void GCommandManager::setMacrosEnabled(bool enabled)
{
    // Changes only the bit, for example 0x1 to 0x5 and back to 0x1. Existing macros stay
    // registered, and the macro menus are not refilled here.
    m_flags = enabled ? (m_flags | kMacrosEnabled) : (m_flags & ~kMacrosEnabled);
}

// Registration

bool GCommandManager::addCategory(const char8* name)
{
    if (isRegistrationClosed())
        return false;
    m_categories.add(new GCommandCategory(name));
    return true;
}

GCommand* GCommandManager::addCommand(GCommand* command)
{
    // Adopted before the checks, so the early return releases the command and the caller never has
    // to.
    OPtr<GCommand> taken = adoptRef(command);
    if (!command || isRegistrationClosed())
        return nullptr;
    GCommandCategory* category = findCategory(command->getCategory().narrowText());
    if (!category) {
        category = new GCommandCategory(command->getCategory().narrowText());
        m_categories.add(category);
    }
    // The reference moves into the category, which owns it from here on; the raw pointer used
    // below stays valid because of that.
    category->addCommand(taken.take());
    // Runs before registerCommand assigns the default key, so stored bindings get first claim on
    // their keys.
    applyPendingKeys(*command);
    deferUpdate(1);
    return command;
}

GCommand* GCommandManager::registerCommand(const char8* category, const char8* name, const char16* title,
    UKeyCode defaultKey, const char8* group)
{
    if (!category || !name || !*category || !*name)
        return nullptr;
    // Registering a known command again only adds another key; its title and group stay as they
    // were. If the key is already bound, assignKey leaves that binding alone.
    if (GCommand* existing = findCommand(category, name)) {
        if (defaultKey.isBound()) {
            existing->addKey(defaultKey);
            assignKey(category, name, defaultKey);
        }
        return existing;
    }
    GCommand* command = addCommand(new GCommand(category, name, title, defaultKey, group));
    if (group && *group) {
        GCommandCategory* groupList = findCategory(group, true);
        if (!groupList) {
            groupList = new GCommandCategory(group);
            m_groups.add(groupList);
        }
        // The group gets a command object of its own, which still carries the real category. That
        // is what resolveGroupCategory reads to get from a group back to the registered command.
        groupList->addCommand(new GCommand(category, name, title, defaultKey, group));
    }
    // If another command already holds the key, it is also dropped from this command's own keys.
    // Otherwise resetKeyCommands, which binds from those keys, could hand it out later.
    if (command && defaultKey.isBound() && !assignKey(category, name, defaultKey))
        command->removeKey(defaultKey);
    return command;
}

void GCommandManager::addCommands(const TableEntry* table, int32 count)
{
    // A null table is ignored, and a count of zero or less registers nothing.
    if (isRegistrationClosed() || !table)
        return;
    for (int32 i = 0; i < count; ++i) {
        const TableEntry& entry = table[i];
        UKeyCode key(char16(int16(entry.character)), entry.virtualKey, entry.modifiers);
        // Declared outside the branch so that the translated text is still alive during the
        // registerCommand call.
        String title;
        if (entry.title) {
            title.assign(entry.title);
            title.toWideString();
            title.assign(TranslationTable::translateText(title.wideText()));
        }
        registerCommand(entry.category, entry.name, entry.title ? title.wideText() : nullptr, key, entry.group);
    }
}

void GCommandManager::removeCategory(const char8* name)
{
    if (GCommandCategory* category = findCategory(name))
        m_categories.remove(category);
}

GCommand* GCommandManager::addMacro(const char8* name, const char16* title)
{
    // Macro names are unique within the macro category; a taken name is refused, not replaced.
    if (isRegistrationClosed() || !areMacrosEnabled() || findCommand(GMacroCommand::kCategory, name))
        return nullptr;
    GCommand* macro = addCommand(new GMacroCommand(name, title));
    if (macro)
        updateMacroMenus();
    return macro;
}

// Lookup

GCommandCategory* GCommandManager::findCategory(const char8* name, bool inGroups) const
{
    const CmArray& list = inGroups ? m_groups : m_categories;
    ConstString wanted(textOrEmpty(name));
    for (CmObject* item : list) {
        auto* category = static_cast<GCommandCategory*>(item);
        if (category->getName().compare(wanted) == 0)
            return category;
    }
    return nullptr;
}

GCommandCategory* GCommandManager::categoryAt(int32 index) const
{
    if (index < 0 || index >= m_categories.count())
        return nullptr;
    return static_cast<GCommandCategory*>(m_categories.at(index));
}

GCommand* GCommandManager::findCommand(const char8* category, const char8* name) const
{
    GCommandCategory* found = findCategory(category);
    return found ? found->findCommand(name) : nullptr;
}

GCommand* GCommandManager::lookupCommand(const char8* category, const char8* name) const
{
    if (GCommand* command = findCommand(category, name))
        return command;
    // Example: "Cut" is registered in category "Edit" with group "Clipboard". A lookup of
    // "Clipboard" and "Cut" fails in the categories, finds the group's entry, reads "Edit" from it
    // and then finds the command there.
    String realCategory;
    if (!resolveGroupCategory(category, name, realCategory))
        return nullptr;
    return findCommand(realCategory.narrowText(), name);
}

// On failure the category argument is left untouched.
bool GCommandManager::resolveGroupCategory(const char8* group, const char8* name, String& category) const
{
    GCommandCategory* groupList = findCategory(group, true);
    GCommand* command = groupList ? groupList->findCommand(name) : nullptr;
    if (!command)
        return false;
    category.assign(command->getCategory());
    return true;
}

GCommand* GCommandManager::commandAt(int32 categoryIndex, int32 commandIndex) const
{
    GCommandCategory* category = categoryAt(categoryIndex);
    return category ? category->commandAt(commandIndex) : nullptr;
}

// Removal

tresult GCommandManager::removeCommand(const char8* category, const char8* name)
{
    GCommandCategory* found = findCategory(category);
    if (!found)
        return kResultOk;
    if (GCommand* command = found->findCommand(name)) {
        // Keys and macro references go first, because removing the command from its category
        // releases it, and removeFromMacros still needs the pointer.
        removeKeyCommandsOf(ConstString(textOrEmpty(category)), ConstString(textOrEmpty(name)));
        removeFromMacros(command);
        found->removeCommand(command);
        deferUpdate(1);
    }
    if (areMacrosEnabled() && found->getName() == GMacroCommand::kCategory)
        updateMacroMenus();
    return kResultOk;
}

void GCommandManager::removeFromMacros(GCommand* command)
{
    GCommandCategory* macros = findCategory(GMacroCommand::kCategory);
    if (!macros)
        return;
    for (int32 i = 0; i < macros->countCommands(); ++i) {
        GCommand* macro = macros->commandAt(i);
        // The macro category can also hold plain commands, since registration accepts any category
        // name, so the type is checked before the cast.
        if (macro->isTypeOf("GMacroCommand", true))
            static_cast<GMacroCommand*>(macro)->removeCommand(command);
    }
}

void GCommandManager::removeAll()
{
    // With the bindings emptied first, the removeCommand calls below have no key commands left to
    // search out.
    m_keyCommands.removeAll();
    keyCommandsChanged();
    m_pendingKeyCommands.removeAll();
    // Always works on the front. The first category and its first command are also the first of
    // their names, so removal by name hits exactly them and both loops end.
    while (GCommandCategory* category = categoryAt(0)) {
        while (GCommand* command = category->commandAt(0)) {
            // Copied so that the text passed on outlives the command it came from.
            String name(command->getName());
            removeCommand(category->getName().narrowText(), name.narrowText());
        }
        m_categories.remove(category);
    }
    m_groups.removeAll();
}

void GCommandManager::renameCommand(const char8* category, const char8* oldName, const char16* newTitle)
{
    GCommand* command = findCommand(category, oldName);
    if (!command || !newTitle)
        return;
    // The new title also becomes the name, converted to multi-byte text.
    String newName(newTitle);
    newName.toMultiByte();
    // Copied before setName, because the key commands still carry the old name and are matched by
    // it below.
    String previous(command->getName());
    command->setName(newName.narrowText());
    command->setTitle(newTitle);
    for (CmObject* item : m_keyCommands) {
        auto* keyCommand = static_cast<GKeyCommand*>(item);
        if (keyCommand->isCommand(command->getCategory(), previous))
            keyCommand->setName(newName.narrowText());
    }
    updateMenuKeyOf(*command);
}

// Key commands

GKeyCommand* GCommandManager::keyCommandAt(int32 index) const
{
    // Null past either end is relied on: the loops that walk along a command's keys stop on it,
    // and a search may end at the count.
    if (index < 0 || index >= m_keyCommands.count())
        return nullptr;
    return static_cast<GKeyCommand*>(m_keyCommands.at(index));
}

void GCommandManager::insertKeyCommand(GKeyCommand* keyCommand)
{
    int32 low = 0;
    int32 high = m_keyCommands.count();
    while (low < high) {
        int32 middle = (low + high) / 2;
        // Equal entries send the search right, so a new key lands behind the command's existing
        // ones. With commands A, B, B, C, a new B goes to index 3.
        if (keyCommandAt(middle)->compare(keyCommand) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    // The array takes over the reference, and the index is marked stale so that the next lookup
    // sees the new key.
    m_keyCommands.insertAt(low, keyCommand);
    keyCommandsChanged();
}

int32 GCommandManager::firstKeyCommandIndex(const ConstString& category, const ConstString& name) const
{
    GKeyCommand probe(category.narrowText(), name.narrowText(), UKeyCode());
    int32 low = 0;
    int32 high = m_keyCommands.count();
    while (low < high) {
        int32 middle = (low + high) / 2;
        // Equal entries send the search left, so it stops at the first one. With commands A, B, B,
        // C, a search for B tries index 2, then 1, then 0 and returns 1.
        if (keyCommandAt(middle)->compare(&probe) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // The search yields an insertion point even for a command without keys, so the entry found
    // there must still be checked; it may be null or belong to another command.
    GKeyCommand* found = keyCommandAt(low);
    return found && found->isCommand(category, name) ? low : -1;
}

void GCommandManager::removeKeyCommandsOf(const ConstString& category, const ConstString& name)
{
    int32 index = firstKeyCommandIndex(category, name);
    if (index < 0)
        return;
    // The index does not advance: each removal moves the next entry into its place, until another
    // command's entry or the end turns up.
    while (GKeyCommand* keyCommand = keyCommandAt(index)) {
        if (!keyCommand->isCommand(category, name))
            break;
        m_keyCommands.removeAt(index);
        keyCommandsChanged();
    }
}

bool GCommandManager::assignKey(const char8* category, const char8* name, UKeyCode key)
{
    if (isRegistrationClosed())
        return false;
    // An unbound key counts as success although nothing is inserted.
    if (!key.isBound())
        return true;
    // A bound key is never taken over here, not even when it already belongs to the same command.
    // Callers that want to move a key call removeKeyCommand first.
    if (findKeyCommand(key))
        return false;
    insertKeyCommand(new GKeyCommand(category, name, key));
    return true;
}

bool GCommandManager::unassignKeys(const char8* category, const char8* name)
{
    ConstString categoryText(textOrEmpty(category));
    ConstString nameText(textOrEmpty(name));
    if (firstKeyCommandIndex(categoryText, nameText) < 0)
        return false;
    removeKeyCommandsOf(categoryText, nameText);
    return true;
}

bool GCommandManager::removeKeyCommand(UKeyCode key)
{
    GKeyCommand* found = findKeyCommand(key);
    // Must come after the lookup, which may rebuild the index and mark it valid. The other way
    // round, the map would keep a pointer to the key command removed below.
    keyCommandsChanged();
    return found && m_keyCommands.remove(found);
}

GKeyCommand* GCommandManager::findKeyCommand(UKeyCode key) const
{
    if (!m_keyIndexValid) {
        m_keyIndex.clear();
        for (CmObject* item : m_keyCommands) {
            auto* keyCommand = static_cast<GKeyCommand*>(item);
            // emplace does not overwrite, so when two entries share a key value the earlier one in
            // the array wins.
            m_keyIndex.emplace(keyCommand->getKeyValue(), keyCommand);
        }
        m_keyIndexValid = true;
    }
    // The key is normalized before it is packed into an integer, so the caller need not do it.
    key.normalize();
    auto found = m_keyIndex.find(key.toInt());
    return found == m_keyIndex.end() ? nullptr : found->second;
}

bool GCommandManager::getKeys(const char8* category, const char8* name, CmContainer& list) const
{
    ConstString categoryText(textOrEmpty(category));
    ConstString nameText(textOrEmpty(name));
    int32 index = firstKeyCommandIndex(categoryText, nameText);
    if (index < 0)
        return false;
    // Relies on the command's entries being adjacent and stops at the first that belongs to
    // another.
    for (GKeyCommand* keyCommand = keyCommandAt(index); keyCommand && keyCommand->isCommand(categoryText, nameText);
         keyCommand = keyCommandAt(++index))
        list.add(keyCommand);
    return true;
}

bool GCommandManager::hasKeys(const char8* category, const char8* name) const
{
    ConstString categoryText(textOrEmpty(category));
    // With a name the binary search answers; a category alone needs a scan of the array.
    if (name && *name)
        return firstKeyCommandIndex(categoryText, ConstString(name)) >= 0;
    for (CmObject* item : m_keyCommands) {
        if (static_cast<GKeyCommand*>(item)->getCategory().compare(categoryText) == 0)
            return true;
    }
    return false;
}

bool GCommandManager::isListedCommand(const char8* category, const char8* name) const
{
    // The name is tested first because hasKeys without one would answer for the whole category.
    return name && *name && hasKeys(category, name);
}

bool GCommandManager::getKeyText(const char8* category, const char8* name, String& text) const
{
    CmArray keys;
    if (!getKeys(category, name, keys))
        return false;
    text.assign(u"(");
    for (int32 i = 0; i < keys.count(); ++i) {
        if (i > 0)
            text.append(u", ");
        String keyText;
        static_cast<GKeyCommand*>(keys.at(i))->getKey().toString(keyText, true);
        text.append(keyText);
    }
    text.append(u")");
    return true;
}

bool GCommandManager::getCommandTitle(const char8* category, const char8* name, String& title)
{
    GCommand* command = findCommand(category, name);
    if (!command)
        return false;
    title = command->getTitle();
    return true;
}

bool GCommandManager::clearKeyCommands()
{
    m_keyCommands.removeAll();
    keyCommandsChanged();
    // Bindings still waiting for their command are dropped too, so a command added later gets no
    // key from them.
    m_pendingKeyCommands.removeAll();
    return true;
}

bool GCommandManager::resetKeyCommands()
{
    clearKeyCommands();
    // While registration is closed, the key commands are cleared but not bound again, and the
    // result is still true.
    if (isRegistrationClosed())
        return true;
    for (CmObject* item : m_categories) {
        auto* category = static_cast<GCommandCategory*>(item);
        for (int32 i = 0; i < category->countCommands(); ++i) {
            GCommand* command = category->commandAt(i);
            for (int32 k = 0; k < command->keyCount(); ++k) {
                UKeyCode key = command->keyAt(k);
                // Each insertion makes the index stale, so this check also sees keys bound a
                // moment ago. If two commands list the same key, the one reached first, in
                // category and then command order, gets it.
                if (key.isBound() && !findKeyCommand(key))
                    insertKeyCommand(new GKeyCommand(category->getName().narrowText(), command->getName().narrowText(), key));
            }
        }
    }
    return true;
}

bool GCommandManager::collectPendingKeys(const char8* category, const char8* name, CmContainer& list) const
{
    ConstString categoryText(textOrEmpty(category));
    ConstString nameText(textOrEmpty(name));
    bool any = false;
    // Every waiting entry is tested; unlike the bound keys, these are not searched by order.
    for (CmObject* item : m_pendingKeyCommands) {
        if (static_cast<GKeyCommand*>(item)->isCommand(categoryText, nameText)) {
            list.add(item);
            any = true;
        }
    }
    return any;
}

void GCommandManager::applyPendingKeys(GCommand& command)
{
    for (int32 i = 0; i < m_pendingKeyCommands.count();) {
        auto* pending = static_cast<GKeyCommand*>(m_pendingKeyCommands.at(i));
        if (!pending->isCommand(command.getCategory(), command.getName())) {
            ++i;
            continue;
        }
        // A waiting key takes precedence: whoever holds it loses it first, since assignKey refuses
        // a bound key.
        removeKeyCommand(pending->getKey());
        assignKey(command.getCategory().narrowText(), command.getName().narrowText(), pending->getKey());
        // Comes last because the entry's key is read above. The index stays put, as the next entry
        // moves into this slot: if entries 1 and 2 of three match, both are removed at index 1.
        m_pendingKeyCommands.removeAt(i);
    }
}

bool GCommandManager::performKey(UKeyCode key)
{
    // The three consecutive virtual keys from kShiftKey on are never looked up as commands.
    if (key.virtualKey >= UKeyCode::kShiftKey && key.virtualKey <= UKeyCode::kShiftKey + 2)
        return false;
    GKeyCommand* keyCommand = findKeyCommand(key);
    if (!keyCommand)
        return false;
    GCommand* command = findCommand(keyCommand->getCategory().narrowText(), keyCommand->getName().narrowText());
    // The key is bound but its command is not registered; the key still counts as taken.
    if (!command)
        return true;
    int32 result = command->perform(int32(key.toInt()));
    if (result != 0) {
        // Deferred updates are triggered at once, so the command's effects are passed on before
        // this call returns.
        if (UpdateHandler* handler = UpdateHandler::instance())
            handler->triggerDeferedUpdates(nullptr);
        return true;
    }
    // The command returned zero. The key is then reported as taken only if Alt was held; otherwise
    // the caller may use it for something else.
    return key.modifiers & UKeyCode::kAlt;
}

} // namespace Quillmark
