/*
 * Presents a tree of preset lists, followed by the commands of its extensions, as one integer
 * range. Presets are numbered breadth first over the tree; after them each extension takes one
 * index for a separator and one for each command. Choosing an index through setValue applies a
 * preset to the target, or through the handler, or runs a command; storing does the reverse and
 * then selects the new preset. Menus tag their items with the same indexes, so the code that
 * counts, locates and builds menu entries must walk lists and extensions in the same order.
 */
#include "ui/controls/presets/UPresetListValue.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/TranslatableText.h"
#include "base/presets/FPresetList.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/dialogs/AskText.h"
#include "ui/controls/presets/IPresetDataHandler.h"
#include "ui/controls/presets/IPresetHook.h"
#include "ui/controls/presets/IPresetNameCallback.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <deque>
#include <utility>
#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(UPresetListValue, &UValue::metaClassRecord);

namespace {

TranslatableText presetInvalidText { u"Preset is invalid!" };
TranslatableText presetOkTitle { u"OK" };
TranslatableText presetCancelTitle { u"Cancel" };
TranslatableText presetOverwriteTitle { u"Overwrite" };
TranslatableText presetOverwriteQuestion { u"There already is a preset named\n\"%s\"!\nDo you want to overwrite it?" };
TranslatableText presetReadOnlyText { u"There already is a preset named\n\"%s\"!\nIt is read only. You cannot overwrite it!" };
TranslatableText presetNameDialogTitle { u"Type In Preset Name" };
TranslatableText presetNameLabel { u"Name" };

constexpr const char16* kPresetNoneText = u"-";
// The flags a handler-mode value keeps of those given; its mode is the handler mode.
constexpr uint16 kPresetHandlerKeptFlags = 0xFFF2;
constexpr const char16* kPresetSubListSeparator = u" - ";

// The lists of the tree below root, breadth first: root, its sub-lists, theirs, ... Asking
// each for its sub-lists brings its items up to date (a folder list scans its folder), so
// the lists answer their presets too.
std::vector<FPresetList*> presetListsBreadthFirst(FPresetList* root)
{
    std::vector<FPresetList*> lists;
    if (!root)
        return lists;
    lists.push_back(root);
    // Walks by index and not by iterator, because the loop appends to lists and may move its
    // storage.
    for (size_t next = 0; next < lists.size(); ++next) {
        FPresetList* list = lists[next];
        for (int32 i = 0; i < list->countSubLists(); ++i) {
            FPresetItem* item = list->getSubList(i);
            if (FPresetList* subList = item ? item->getList() : nullptr)
                lists.push_back(subList);
        }
    }
    return lists;
}

// Turns a running index into a list and a position in it. With 3 presets in the root and 2 in its
// sub-list, index 4 is past 0 to 2, start becomes 3, and the answer is position 1 of the sub-list.
// On false, list and position are left untouched.
bool locatePresetBelow(FPresetList* root, int32 index, FPresetList*& list, int32& position)
{
    if (index < 0)
        return false;
    int32 start = 0;
    for (FPresetList* candidate : presetListsBreadthFirst(root)) {
        int32 count = candidate->countPresets(false);
        if (index < start + count) {
            list = candidate;
            position = index - start;
            return true;
        }
        start += count;
    }
    return false;
}

// The preset's name, or "Preset <index + 1>" without one.
String presetDisplayName(FPresetList& list, int32 position, int32 index)
{
    String name(list.getPresetName(position));
    if (name.isEmpty())
        name.printf(u"Preset %d", index + 1);
    return name;
}

// The translated text with its "%s" replaced by name. The name is inserted as text, so a
// translation can never make it a format.
String presetNameMessage(TranslatableText& text, const String& name)
{
    String message(text.get());
    // A translation that lacks the placeholder is shown as it stands, without the name.
    int32 at = message.findNext(0, ConstString(u"%s"));
    if (at >= 0)
        message.replace(static_cast<uint32>(at), 2, name);
    return message;
}

// One menu level per list, breadth first: a sub-menu for each sub-list, then an item per
// preset tagged with its running index and sent to target; the item of checked is checked.
void addPresetMenuLevels(UMenu& root, FPresetList* top, CmObject* target, int32 checked)
{
    // The queue visits the lists in the order of presetListsBreadthFirst, and both skip items
    // without a list; that is what makes the tags counted here equal to the indexes
    // locatePresetBelow resolves.
    std::deque<std::pair<FPresetList*, UMenu*>> queue { { top, &root } };
    int32 index = 0;
    while (!queue.empty()) {
        auto [list, menu] = queue.front();
        queue.pop_front();
        for (int32 i = 0; i < list->countSubLists(); ++i) {
            FPresetItem* item = list->getSubList(i);
            FPresetList* subList = item ? item->getList() : nullptr;
            if (!subList)
                continue;
            auto* subMenu = new UMenu(subList->getName().wideText());
            menu->addItem(subMenu);
            queue.emplace_back(subList, subMenu);
        }
        for (int32 position = 0; position < list->countPresets(false); ++position, ++index) {
            String title = presetDisplayName(*list, position, index);
            UCommandMenuItem* item = menu->addCommandItem(title.wideText(), index, target);
            if (index == checked)
                item->setChecked(true);
        }
    }
}

bool isFolderPresetList(FPresetList* list)
{
    return list && list->getKind() == FPresetList::kFolder;
}

} // namespace

UPresetListValue::UPresetListValue()
    : m_noPresetText(kPresetNoneText)
{
    createExtensionList();
}

// This form has no target: the state is reached through context and handler, neither of which is
// retained, so both must outlive the value.
UPresetListValue::UPresetListValue(CmObject* context, FPresetList* list, IPresetDataHandler* handler, uint16 flags)
    : m_list(list)
    , m_noPresetText(kPresetNoneText)
    , m_presetFlags(static_cast<uint16>((flags & kPresetHandlerKeptFlags) | kHandlerMode))
    , m_context(context)
    , m_handler(handler)
{
    if (m_list)
        m_list->retainList();
    createExtensionList();
}

UPresetListValue::UPresetListValue(CmObject* target, FPresetList* list, uint16 mode)
    : m_list(list)
    , m_noPresetText(kPresetNoneText)
    , m_presetFlags(mode)
{
    if (m_list)
        m_list->retainList();
    createExtensionList();
    if (!target)
        return;
    m_pointer.setTargetAndOwner(target, this);
    // The initial match of the target against the presets runs with notifications off, and the
    // earlier setting is restored afterwards.
    bool wasOff = hasFlag(kNotifyOff);
    setNotify(false);
    notify(target, kChanged);
    setNotify(!wasOff);
}

UPresetListValue::UPresetListValue(const UPresetListValue& other)
    : UValue(other)
    , m_list(other.m_list)
    , m_current(other.m_current)
    , m_noPresetText(other.m_noPresetText)
    , m_nameCallback(other.m_nameCallback)
    , m_presetFlags(other.m_presetFlags)
    , m_context(other.m_context)
    , m_handler(other.m_handler)
{
    if (m_list)
        m_list->retainList();
    // The copy starts with an extension list of its own; the extensions added to other are not
    // carried over. It shares the preset list, for which it holds its own reference, and the
    // target, which it observes through its own pointer.
    createExtensionList();
    if (CmObject* target = other.getTarget())
        m_pointer.setTargetAndOwner(target, this);
}

UPresetListValue::~UPresetListValue()
{
    // The extensions go first, while the value is still whole, since one of them may point back at
    // it. The reference to the list is given up last.
    m_hooks = nullptr;
    m_pointer.setTarget(nullptr);
    if (m_list)
        m_list->releaseList();
}

void UPresetListValue::createExtensionList()
{
    // Without a factory or a list object m_hooks stays null and the value works without
    // extensions, which is why the uses of m_hooks test it first.
    ClassFactory* factory = ClassFactory::instance();
    OPtr<FUnknown> made = factory ? adoptRef(factory->createObject(IHostList::iid)) : OPtr<FUnknown>();
    if (made)
        m_hooks = adoptRef(queryInterfaceOf<IHostList>(made));
}

bool UPresetListValue::isFolderList() const
{
    return isFolderPresetList(m_list);
}

// Target

int32 UPresetListValue::matchTarget()
{
    CmObject* target = getTarget();
    if (!m_list || !target)
        return -1;
    // The array only borrows the presets and must not release them. The first equal object wins,
    // so of two identical presets the earlier one is shown as current.
    CmArray objects;
    objects.setOwnership(CmContainer::kNotOwned);
    m_list->collectObjects(&objects);
    for (int32 i = 0; i < objects.count(); ++i) {
        if (objects.at(i)->isEqual(target))
            return i;
    }
    return -1;
}

void UPresetListValue::notify(CmObject* changedObject, int32 message)
{
    if (!changedObject || changedObject != getTarget()) {
        UValue::notify(changedObject, message);
        return;
    }
    // No match is attempted here: a folder list would have to read its presets from disk for each
    // change of the target, and in attributes mode the presets are attribute sets, not objects
    // comparable with the target.
    if (isFolderList() || mode() == kAttributesMode)
        return;
    setCurrent(matchTarget(), true);
}

// Moves the selection without applying anything to the target; setValue is the way to choose and
// apply.
void UPresetListValue::setCurrent(int32 index, bool notify)
{
    if (index == m_current)
        return;
    m_current = index;
    if (notify)
        changed(kChanged);
}

int32 UPresetListValue::handleMessage(FMessage& message)
{
    // The tag is an index of the whole range, so setValue handles presets and extension commands
    // from the menu alike.
    if (message.isMessage("MenuSelect"))
        setValue(static_cast<int32>(message.getInt(UCommandMenuItem::kTagAttribute)));
    return 1;
}

// Index space

int32 UPresetListValue::getPresetCount()
{
    int32 count = 0;
    for (FPresetList* list : presetListsBreadthFirst(m_list))
        count += list->countPresets(false);
    return count;
}

IPtr<IPresetHook> UPresetListValue::hookAt(int32 position)
{
    FUnknown* object = m_hooks ? m_hooks->getAt(position) : nullptr;
    return object ? adoptRef(queryInterfaceOf<IPresetHook>(object)) : IPtr<IPresetHook>();
}

int32 UPresetListValue::extensionEntries()
{
    int32 entries = 0;
    for (int32 i = 0; m_hooks && i < m_hooks->getCount(); ++i) {
        // Each extension takes one index more than it has commands, for the separator in front of
        // them.
        if (IPtr<IPresetHook> hook = hookAt(i))
            entries += hook->getCommandCount() + 1;
    }
    return entries;
}

int32 UPresetListValue::getMin()
{
    // While notifications are on, -1 is a valid value and means that no preset is chosen.
    return hasFlag(kNotifyOff) ? 0 : -1;
}

int32 UPresetListValue::getMax()
{
    // With 5 presets and one extension of 3 commands the maximum is 5 - 1 + 4 = 8: presets at 0 to
    // 4, the separator at 5, the commands at 6 to 8.
    return getPresetCount() - 1 + extensionEntries();
}

bool UPresetListValue::locatePreset(int32 index, FPresetList*& list, int32& position)
{
    return locatePresetBelow(m_list, index, list, position);
}

bool UPresetListValue::getCurrentPreset(FPresetList*& list, int32& position)
{
    return locatePreset(m_current, list, position);
}

// The running index of the list's first own preset. For a root with 3 presets and sub-lists with 2
// and 4, the offsets are 0, 3 and 5. A list outside the tree gives -1.
int32 UPresetListValue::getListOffset(FPresetList* list)
{
    int32 start = 0;
    for (FPresetList* candidate : presetListsBreadthFirst(m_list)) {
        if (candidate == list)
            return start;
        start += candidate->countPresets(false);
    }
    return -1;
}

void UPresetListValue::addExtension(FUnknown* object)
{
    if (m_hooks)
        m_hooks->add(object);
}

// Choosing

void UPresetListValue::setValue(int32 value)
{
    // With notifications off the number is stored as it is, without range check, and nothing is
    // applied or run. This lets a caller step through the indexes and read the text of each,
    // commands included.
    if (hasFlag(kNotifyOff)) {
        m_current = value;
        return;
    }
    value = constrain(value);
    int32 count = getPresetCount();
    if (value < 0) {
        setCurrent(-1, true);
        return;
    }
    if (value < count) {
        // Choosing the current preset again reapplies it, which brings back its stored state after
        // the target was edited. The index is the same, so no change is sent for the value.
        if (value == m_current) {
            applyCurrentPreset();
            return;
        }
        // Set before applying, because applyCurrentPreset works on m_current. If the preset cannot
        // be loaded, that method has already reset the index to -1 and sent the change, so nothing
        // more is sent here.
        m_current = value;
        if (applyCurrentPreset())
            changed(kChanged);
        return;
    }
    // m_current stays as it was: a command is run, not selected.
    runExtensionCommand(value);
}

bool UPresetListValue::extensionEntryAt(int32 index, IPtr<IPresetHook>& hook, int32& command)
{
    int32 start = getPresetCount();
    for (int32 i = 0; m_hooks && i < m_hooks->getCount(); ++i) {
        hook = hookAt(i);
        if (!hook)
            continue;
        int32 commands = hook->getCommandCount();
        // With 5 presets and a first extension of 3 commands, index 5 gives command -1, the
        // separator, and index 8 gives command 2. A second extension starts at 9.
        if (index >= start && index <= start + commands) {
            command = index - start - 1;
            return true;
        }
        start += commands + 1;
    }
    hook = nullptr;
    return false;
}

void UPresetListValue::runExtensionCommand(int32 index)
{
    IPtr<IPresetHook> hook;
    int32 command = -1;
    // A separator, with command -1, does nothing. The hook receives the handler's context if there
    // is one, otherwise this value.
    if (extensionEntryAt(index, hook, command) && command >= 0)
        hook->executeCommand(command, m_context ? m_context : this, m_handler);
}

bool UPresetListValue::applyCurrentPreset()
{
    FPresetList* list = nullptr;
    int32 position = 0;
    if (!getCurrentPreset(list, position))
        return false;
    bool folder = isFolderPresetList(list);
    CmObject* object = list->getPresetObject(position);
    // A preset that yields no object is reported to the user and the selection falls back to none,
    // so the value does not go on showing a preset that was not applied.
    if (!object) {
        showAlert(presetInvalidText.get(), kAlertWarning, presetOkTitle.get());
        m_current = -1;
        changed(kChanged);
        return false;
    }
    // A folder list reads the object anew for each request: it is ours to release.
    OPtr<CmObject> loaded = folder ? adoptRef(object) : OPtr<CmObject>();
    if (mode() == kHandlerMode) {
        if (m_handler)
            m_handler->applyPresetData(m_context, object);
        return true;
    }
    CmObject* target = getTarget();
    if (!target)
        return true;
    if (mode() == kAttributesMode) {
        if (object->isTypeOf("FAttributes", true))
            target->restoreAttributes(*static_cast<FAttributes*>(object));
        target->changed(kChanged);
        return true;
    }
    // The object was read for this request alone, so it can become the target directly; loaded
    // gives up the reference from the read afterwards.
    if (folder) {
        m_pointer.replaceTarget(object, this);
        return true;
    }
    // The list keeps its own object and the target becomes a clone, so that editing the target
    // does not alter the stored preset.
    OPtr<CmObject> copy = adoptRef(object->clone());
    m_pointer.replaceTarget(copy, this);
    return true;
}

// Text

void UPresetListValue::toText(String& text)
{
    if (m_current < 0) {
        text = m_noPresetText;
        return;
    }
    FPresetList* list = nullptr;
    int32 position = 0;
    if (locatePreset(m_current, list, position)) {
        text = presetDisplayName(*list, position, m_current);
        // A preset "Kit" in a sub-list "Drums" reads "Drums - Kit", unless kNoSubListPrefix is
        // set; presets of the root list stand alone.
        if (list != m_list && !(m_presetFlags & kNoSubListPrefix)) {
            String prefixed(list->getName());
            prefixed.append(kPresetSubListSeparator);
            prefixed.append(text);
            text = prefixed;
        }
        return;
    }
    IPtr<IPresetHook> hook;
    int32 command = -1;
    // An index past the presets can be current only if it was stored while notifications were off;
    // it then reads as the separator or the command's title.
    if (!extensionEntryAt(m_current, hook, command)) {
        text = m_noPresetText;
        return;
    }
    if (command < 0)
        text.assign(UCommandMenuItem::kSeparatorTitle);
    else
        text.assign(hook->getCommandTitle(command));
}

void UPresetListValue::setText(const char16* text)
{
    selectPresetByName(text);
}

void UPresetListValue::selectPresetByName(const char16* name)
{
    ConstString wanted(name ? name : u"");
    int32 count = getPresetCount();
    for (int32 i = 0; i < count; ++i) {
        FPresetList* list = nullptr;
        int32 position = 0;
        if (!locatePreset(i, list, position))
            continue;
        // Compares the stored names, not the displayed text: neither the "Preset 3" shown for a
        // nameless preset nor a sub-list prefix is matched. The first match in index order is
        // chosen, and no match clears the selection.
        const char16* presetName = list->getPresetName(position);
        if (presetName && wanted.compare(ConstString(presetName)) == 0) {
            setValue(i);
            return;
        }
    }
    setValue(-1);
}

// Store, rename, remove

bool UPresetListValue::askOverwrite(const String& name)
{
    String question = presetNameMessage(presetOverwriteQuestion, name);
    return showAlert(question.wideText(), kAlertWarning, presetOverwriteTitle.get(), presetCancelTitle.get()) == 1;
}

// Answers the position of an existing preset that may be replaced, or one of the kName codes.
// Position 0 is a valid answer, so callers test for zero or more to detect an overwrite. Only the
// presets of list itself are compared, so the same name may occur in another list of the tree.
int32 UPresetListValue::checkPresetName(FPresetList* list, const String& name, bool store)
{
    if (name.isEmpty())
        return kNameAskAgain;
    // Brings the list's items up to date before its names are compared.
    list->countSubLists();
    int32 existing = -1;
    for (int32 i = 0; i < list->countPresets(false); ++i) {
        const char16* presetName = list->getPresetName(i);
        if (presetName && name.compare(ConstString(presetName)) == 0) {
            existing = i;
            break;
        }
    }
    if (existing < 0)
        return kNameFree;
    // With a callback installed its answer is final and no alert is shown here.
    if (m_nameCallback)
        return m_nameCallback->confirmOverwrite(name.wideText()) ? existing : kNameRefused;
    if (store && list->canModifyPreset(existing))
        return askOverwrite(name) ? existing : kNameRefused;
    String refusal = presetNameMessage(presetReadOnlyText, name);
    // The first button asks for another name, the second gives up.
    int32 answer = showAlert(refusal.wideText(), kAlertWarning, presetOkTitle.get(), presetCancelTitle.get());
    return answer == 1 ? kNameAskAgain : kNameRefused;
}

int32 UPresetListValue::askNewName(FPresetList* list, const char16* title, String& name)
{
    FPresetList* currentList = nullptr;
    int32 position = 0;
    String proposal;
    // The current name is proposed only if that preset could be overwritten; otherwise the dialog
    // starts empty.
    if (getCurrentPreset(currentList, position) && currentList->canModifyPreset(position))
        proposal.assign(currentList->getPresetName(position));
    const char16* dialogTitle = title ? title : presetNameDialogTitle.get();
    for (;;) {
        name = proposal;
        if (!askText(dialogTitle, presetNameLabel.get(), name))
            return kNameRefused;
        int32 result = checkPresetName(list, name, true);
        if (result != kNameAskAgain)
            return result;
        // A scripted answer never changes: asking again would never end.
        if (ModalAnswerPolicy::isScripted())
            return kNameRefused;
        // The next round starts from what the user typed, not from the first proposal.
        proposal = name;
    }
}

OPtr<CmObject> UPresetListValue::newPresetObject()
{
    CmObject* target = getTarget();
    if (mode() == kHandlerMode)
        return m_handler ? adoptRef(m_handler->createPresetData(m_context)) : OPtr<CmObject>();
    if (!target)
        return nullptr;
    if (mode() == kAttributesMode) {
        OPtr<FAttributes> attributes = adoptRef(new FAttributes);
        if (!target->storeAttributes(*attributes))
            return nullptr;
        return adoptRef<CmObject>(attributes.take());
    }
    // Answers the target itself with one more reference, not a copy; storePreset clones it where
    // the mode asks for that.
    IPtr<CmObject> shared(target);
    return adoptRef(shared.take());
}

bool UPresetListValue::storePreset(const char16* title)
{
    if (!m_list)
        return false;
    OPtr<CmObject> data;
    // In handler mode the data is made before the name is asked for, so a handler that cancels by
    // answering null spares the user the dialog.
    if (mode() == kHandlerMode) {
        data = newPresetObject();
        if (!data)
            return false;
    }
    FPresetList* destination = nullptr;
    int32 position = 0;
    // The new preset goes into the list that holds the current one, or into the root list when
    // none is current.
    if (!getCurrentPreset(destination, position))
        destination = m_list;
    String name;
    int32 result = kNameRefused;
    if (m_nameCallback) {
        if (!m_nameCallback->askPresetName(getTarget(), name))
            return false;
        result = checkPresetName(destination, name, true);
    } else {
        result = askNewName(destination, title, name);
    }
    if (result == kNameRefused || result == kNameAskAgain)
        return false;
    // The new state is taken before an overwritten preset goes, so a target that refuses
    // to store leaves the list as it was.
    OPtr<CmObject> object = data ? std::move(data) : newPresetObject();
    if (!object)
        return false;
    bool folder = isFolderPresetList(destination);
    // Without the clone the list would hold the live target, and later edits of it would change
    // the preset. A folder list writes the state out, so it needs no clone.
    if (mode() == kCloneMode && !folder)
        object = adoptRef(object->clone());
    // A result of zero or more is the position of the preset being replaced. It is removed first
    // and the same position is then passed to addPreset.
    if (result >= 0)
        destination->removePreset(result);
    // A folder list writes the preset out and keeps nothing; other lists keep the object.
    int32 added = destination->addPreset(folder ? object.get() : object.take(), name.wideText(), true, result);
    if (added < 0) {
        setCurrent(-1, true);
        return false;
    }
    // addPreset answers a position within destination, so the list's offset is added: position 1
    // in a list that starts at 3 becomes index 4. The index is assigned directly and the change
    // always sent, because an overwritten preset can keep its index while its content differs.
    m_current = added + getListOffset(destination);
    changed(kChanged);
    return true;
}

bool UPresetListValue::removeCurrentPreset()
{
    FPresetList* list = nullptr;
    int32 position = 0;
    if (m_current < 0 || !getCurrentPreset(list, position))
        return false;
    list->removePreset(position);
    // The index would now name the following preset, so the selection is cleared; the target keeps
    // its state.
    setValue(-1);
    return true;
}

bool UPresetListValue::getCurrentPresetName(String& name)
{
    FPresetList* list = nullptr;
    int32 position = 0;
    if (!getCurrentPreset(list, position))
        return false;
    name.assign(list->getPresetName(position));
    return true;
}

bool UPresetListValue::isCurrentPresetWritable()
{
    FPresetList* list = nullptr;
    int32 position = 0;
    return getCurrentPreset(list, position) && list->canModifyPreset(position);
}

bool UPresetListValue::renameCurrentPreset(const char16* name)
{
    FPresetList* list = nullptr;
    int32 position = 0;
    if (!getCurrentPreset(list, position) || !list->canModifyPreset(position))
        return false;
    String oldName(list->getPresetName(position));
    String newName(name ? name : oldName.wideText());
    if (!name && !askText(presetNameDialogTitle.get(), presetNameLabel.get(), newName))
        return false;
    // An unchanged name counts as success. Without this test checkPresetName would find the preset
    // itself and treat its own name as taken.
    if (newName.compare(oldName) == 0)
        return true;
    // Only an unused name passes, so a rename never replaces another preset.
    if (checkPresetName(list, newName, false) != kNameFree)
        return false;
    // A folder list renames the file first and may fail: nothing changed then.
    if (!list->renamePreset(position, newName.wideText()))
        return false;
    changed(kChanged);
    return true;
}

// Menus

void UPresetListValue::addPresetMenuRecursive(UMenu& menu, FPresetList& list)
{
    // This menu keeps presets and sub-lists in their mixed order and descends depth first, while
    // indexes run breadth first. Each list therefore starts from its own offset, and position
    // counts only the entries that are not sub-lists.
    int32 offset = getListOffset(&list);
    int32 position = 0;
    for (int32 i = 0; i < list.countItems(true, true, false); ++i) {
        FPresetItem* item = list.getItem(i, true, true);
        if (FPresetList* subList = item ? item->getList() : nullptr) {
            auto* subMenu = new UMenu(subList->getName().wideText());
            menu.addItem(subMenu);
            addPresetMenuRecursive(*subMenu, *subList);
            continue;
        }
        int32 index = offset + position;
        String title = presetDisplayName(list, position, index);
        UCommandMenuItem* entry = menu.addCommandItem(title.wideText(), index, this);
        if (index == m_current)
            entry->setChecked(true);
        ++position;
    }
}

void UPresetListValue::addExtensionItems(UMenu& menu)
{
    // Tags go on where the preset indexes end and count separators and commands as
    // extensionEntryAt does; a change to one needs the same change in the other.
    int32 tag = getPresetCount();
    for (int32 i = 0; m_hooks && i < m_hooks->getCount(); ++i) {
        IPtr<IPresetHook> hook = hookAt(i);
        if (!hook)
            continue;
        menu.addCommandItem(UCommandMenuItem::kSeparatorTitle, tag++, this);
        for (int32 command = 0; command < hook->getCommandCount(); ++command)
            menu.addCommandItem(hook->getCommandTitle(command), tag++, this);
    }
}

OPtr<UMenu> UPresetListValue::buildPresetMenu()
{
    OPtr<UMenu> menu = adoptRef(new UMenu);
    if (!m_list)
        return menu;
    if (m_presetFlags & kRecursiveMenu)
        addPresetMenuRecursive(*menu, *m_list);
    else
        addPresetMenuLevels(*menu, m_list, this, m_current);
    addExtensionItems(*menu);
    return menu;
}

OPtr<CmObject> UPresetListValue::choosePresetObject(FPresetList* list, const UPoint& where)
{
    if (!list)
        return nullptr;
    OPtr<UMenu> menu = adoptRef(new UMenu);
    // No target and no checked item: the tags serve only to find the chosen preset below list, by
    // the numbering of locatePresetBelow.
    addPresetMenuLevels(*menu, list, nullptr, -1);
    int32 tag = 0;
    // Asking for the item keeps the menu from selecting it: the choice is only answered.
    UMenuItem* chosenItem = nullptr;
    if (menu->popup(where, -1, &tag, UMenu::kNoPreselectTag, &chosenItem) < 0)
        return nullptr;
    FPresetList* holder = nullptr;
    int32 position = 0;
    if (!locatePresetBelow(list, tag, holder, position))
        return nullptr;
    CmObject* object = holder->getPresetObject(position);
    if (!object)
        return nullptr;
    if (isFolderPresetList(holder))
        return adoptRef(object);
    // The list keeps its reference and the caller gets one more. An object from a folder list
    // already belongs to the caller, so in both cases exactly one reference is handed over.
    object->addRef();
    return adoptRef(object);
}

} // namespace Quillmark
