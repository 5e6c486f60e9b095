/*
 * Keeps named values that skin definitions create, each keyed by its substituted name plus an
 * owning controller, or null for global ones. define() builds a value and registers the store as a
 * dependent of a local entry's value and controller. When either announces kDestroyed, notify()
 * drops the matching entries through dropEntries(). find() looks for a controller's own entry
 * before the global one.
 */
#include "ui/skins/holder/ValueDefineStore.h"

#include "base/core/object/Singletons.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UScrollValue.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

ValueDefineStore* globalValueDefineStore = nullptr;

} // namespace

ValueDefineStore* ValueDefineStore::instance()
{
    // No store is made once Singletons has terminated, so a first call that late returns null and
    // callers must check for it.
    if (!globalValueDefineStore && !Singletons::isTerminated()) {
        globalValueDefineStore = new ValueDefineStore;
        Singletons::registerInstance(globalValueDefineStore);
    }
    return globalValueDefineStore;
}

ValueDefineStore::~ValueDefineStore()
{
    // Each entry leaves the list before forget() runs, so isWatched() sees just the remaining ones
    // and the controller is let go with its last entry.
    while (!m_entries.empty()) {
        Entry entry = std::move(m_entries.back());
        m_entries.pop_back();
        forget(entry);
    }
}

void ValueDefineStore::define(const UIValueDefineElement& definition, IController* controller)
{
    // A local definition met without a controller gets a null owner and so becomes a global entry.
    IController* owner = definition.scope == UIValueDefineElement::kScopeLocal ? controller : nullptr;
    UIWizard* holder = UIWizard::current() ? UIWizard::current() : &UIWizard::instance();
    String name(holder->substituteVariables(definition.getName().narrowText(), false));
    if (findEntry(name.narrowText(), owner))
        return;
    Entry entry { name, owner, makeValue(definition), owner ? CmObject::fromInterface(owner) : nullptr };
    if (owner && entry.value)
        entry.value->addDependent(this);
    // Tested before the new entry joins the list: after push_back, isWatched() would find the
    // entry itself and the store would never register with the controller.
    if (entry.watched && !isWatched(entry.watched))
        entry.watched->addDependent(this);
    m_entries.push_back(std::move(entry));
}

UValue* ValueDefineStore::find(const char8* name, IController* controller) const
{
    // A local entry with a null value still hides the global one, because the fallback tests the
    // entry and not its value.
    const Entry* entry = controller ? findEntry(name, controller) : nullptr;
    if (!entry)
        entry = findEntry(name, nullptr);
    return entry ? entry->value.get() : nullptr;
}

// The returned pointer may go stale as soon as m_entries gains or loses an entry.
const ValueDefineStore::Entry* ValueDefineStore::findEntry(const char8* name, IController* owner) const
{
    if (!name)
        return nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.owner == owner && std::strcmp(entry.name.narrowText(), name) == 0)
            return &entry;
    }
    return nullptr;
}

void ValueDefineStore::notify(CmObject* changed, int32 message)
{
    if (message == UValue::kDestroyed)
        dropEntries(changed);
}

OPtr<UValue> ValueDefineStore::makeValue(const UIValueDefineElement& definition)
{
    OPtr<UValue> value;
    switch (definition.type) {
    case UIValueDefineElement::kTypeBool:
        value = adoptRef(new UValue);
        break;
    case UIValueDefineElement::kTypeInt:
        value = adoptRef<UValue>(new UIntValue(0, 1));
        break;
    case UIValueDefineElement::kTypeScroll:
        value = adoptRef<UValue>(new UScrollValue);
        break;
    default:
        return value;
    }
    // A bool ignores the definition's min and max. An int with min 0, max 10, setting 4 and
    // defaultValue 5 gets its range first, then the value 4 and the default 5.0.
    if (definition.type != UIValueDefineElement::kTypeBool) {
        value->setMin(definition.min);
        value->setMax(definition.max);
    }
    value->setValue(definition.setting);
    value->setFloatDefault(static_cast<float>(definition.defaultValue));
    return value;
}

bool ValueDefineStore::isWatched(const CmObject* watched) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [watched](const Entry& entry) { return entry.watched == watched; });
}

void ValueDefineStore::forget(Entry& entry)
{
    if (entry.owner && entry.value)
        entry.value->removeDependent(this);
    if (entry.watched && !isWatched(entry.watched))
        entry.watched->removeDependent(this);
}

void ValueDefineStore::dropEntries(CmObject* ended)
{
    // Entries leave the list before they are forgotten and their values released, which
    // may call back here.
    std::vector<Entry> dropped;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->value.get() != ended && it->watched != ended) {
            ++it;
            continue;
        }
        dropped.push_back(std::move(*it));
        it = m_entries.erase(it);
    }
    for (Entry& entry : dropped)
        forget(entry);
}

} // namespace Quillmark
