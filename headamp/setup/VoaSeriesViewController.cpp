/*
 * Fills a menu with the Dante device names that fit the host's current card and writes the user's
 * choice back to the store. fillInterfaceMenu notes which card is in use, and the later handlers
 * go by that note, so a choice reaches the name value that belongs to the list shown. A store
 * signal only marks a refill as pending; onIdle does it. initialize must run before the page is
 * used, and close ends both the watching and the idle link.
 */
#include "headamp/setup/VoaSeriesViewController.h"

#include "headamp/PRAM_DataManager.h"
#include "headamp/PRAM_Manager.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IHandler.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;

namespace PRAM_HWSetup {

namespace {

// The text's 8-bit form, as the Dante module names its devices.
std::string narrow(const std::u16string& text)
{
    String converted(text.c_str());
    converted.toMultiByte(kCodePageUtf8);
    return converted.narrowText() ? converted.narrowText() : "";
}

// The name value set to empty text and back, so that its watchers see it change.
void renotify(IValue* name, const std::u16string& kept)
{
    if (!name)
        return;
    // kept must not depend on the value's own text, which this first call wipes.
    name->setTextNotify(u"", false);
    name->setTextNotify(kept.c_str(), true);
}

} // namespace

VoaSeriesViewController::VoaSeriesViewController(IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* store)
    : PageController(hostContext, false)
    , m_store(store)
{
}

VoaSeriesViewController::~VoaSeriesViewController()
{
    close();
}

tresult VoaSeriesViewController::initialize()
{
    if (!m_store)
        return kResultFalse;
    values().addListValue(kInterfaceTag, "danteInterface", nullptr, nullptr);
    values().addBoolValue(kIdentifyTag, "identify", false);
    values().addBoolValue(kReloadTag, "reload", false);
    fillInterfaceMenu();
    watch(true);
    m_idleLink = adoptRef(new IdleLink<VoaSeriesViewController>(this));
    if (IdlePass* pass = IdlePass::instance())
        pass->registerIdleHandler(m_idleLink.get());
    return kResultOk;
}

void VoaSeriesViewController::close()
{
    watch(false);
    // A second close ends here, as when the destructor follows an earlier call.
    if (!m_idleLink)
        return;
    if (IdlePass* pass = IdlePass::instance())
        pass->unregisterIdleHandler(m_idleLink.get());
    // Done even without an IdlePass to unregister from, so the link does not keep pointing at the
    // page.
    m_idleLink->forget();
    m_idleLink = nullptr;
}

void VoaSeriesViewController::watch(bool add)
{
    // The flag pairs each addDependent with one removeDependent, however often close runs; without
    // an update handler it stays false.
    if (add == m_watching || !m_store || !m_store->updateHandler)
        return;
    m_watching = add;
    IUpdateHandler& handler = *m_store->updateHandler;
    for (IValue* watched : { m_store->inputAssignmentSignal.get(), m_store->danteListSignal.get() }) {
        if (!watched)
            continue;
        if (add)
            handler.addDependent(watched, this);
        else
            handler.removeDependent(watched, this);
    }
}

void VoaSeriesViewController::fillInterfaceMenu()
{
    m_danteSoundCard = m_store->isDanteSoundCard();
    m_ncxdCard = m_store->isNCXDCard();
    std::vector<std::u16string> choices { kNoChoice };
    // The sound card wins when both tests hold; with neither, the menu offers only the no-choice
    // entry.
    TArray<String>* list = m_danteSoundCard ? &m_store->dvsList : m_ncxdCard ? &m_store->ncxdList
                                                                             : nullptr;
    IValue* name = m_danteSoundCard ? m_store->dvsNameValue.get() : m_ncxdCard ? m_store->ncxdNameValue.get()
                                                                               : nullptr;
    // The list's first entry is empty.
    for (int32 index = 1; list && index < list->count(); ++index)
        choices.push_back(wideText(list->at(index)));
    const std::u16string chosen = valueText(name);
    const auto found = name ? std::find(choices.begin() + 1, choices.end(), chosen) : choices.end();
    // Menu positions match list indexes: a list of "", "A", "B" gives "-----", "A", "B", so "B" is
    // position 2. A name not listed gives 0.
    const int32 position = found == choices.end() ? 0 : int32(found - choices.begin());
    // Without this flag, setting the position could run chooseInterface and write "-----" over a
    // stored name whose device is just absent.
    m_filling = true;
    setChoices(kInterfaceTag, choices);
    setValue(kInterfaceTag, position, true);
    m_filling = false;
    enableValue(kIdentifyTag, !m_danteSoundCard && m_ncxdCard && position != 0);
}

tresult VoaSeriesViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_store || m_filling)
        return kResultOk;
    // The two switches act on a non-zero value only, so their return to 0 does nothing.
    if (tag == kInterfaceTag)
        chooseInterface();
    else if (tag == kIdentifyTag && value.getValue() != 0 && m_ncxdCard)
        identify();
    else if (tag == kReloadTag && value.getValue() != 0)
        reload();
    return kResultOk;
}

void VoaSeriesViewController::chooseInterface()
{
    // For position 0 this is "-----", which is stored as the name and leads back to position 0 at
    // the next fill.
    const std::u16string chosen = textOf(kInterfaceTag);
    if (m_danteSoundCard) {
        if (m_store->dvsNameValue)
            m_store->dvsNameValue->setTextNotify(chosen.c_str(), true);
        enableValue(kIdentifyTag, false);
        return;
    }
    if (m_ncxdCard) {
        if (m_store->ncxdNameValue)
            m_store->ncxdNameValue->setTextNotify(chosen.c_str(), true);
        enableValue(kIdentifyTag, valueAt(kInterfaceTag) && valueAt(kInterfaceTag)->getValue() != 0);
        return;
    }
    enableValue(kIdentifyTag, false);
}

void VoaSeriesViewController::identify() const
{
    PRAM::PRAM_Manager* manager = PRAM::PRAM_Manager::instance();
    Dante::IHandler* dante = manager ? manager->danteModule() : nullptr;
    if (dante)
        dante->identifyDevice(narrow(textOf(kInterfaceTag)).c_str());
}

void VoaSeriesViewController::reload() const
{
    PRAM::PRAM_Manager* manager = PRAM::PRAM_Manager::instance();
    if (!manager || !manager->danteModule())
        return;
    // Both lists are emptied before either name is notified, so a watcher of one name finds no old
    // entries in the other list.
    m_store->dvsList.removeAll();
    m_store->ncxdList.removeAll();
    renotify(m_store->dvsNameValue.get(), valueText(m_store->dvsNameValue.get()));
    renotify(m_store->ncxdNameValue.get(), valueText(m_store->ncxdNameValue.get()));
}

void VoaSeriesViewController::update(FUnknown* changed, int32 message)
{
    if (message != IDependent::kChanged || !changed || !m_store)
        return;
    // The changed object's pointer may be another view of it: compared by interface.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    // Several changes before the next idle pass cost one refill.
    if (value && value.get() == m_store->danteListSignal.get())
        m_refreshPending = true;
}

void VoaSeriesViewController::onIdle()
{
    if (!m_refreshPending)
        return;
    // Cleared before the fill, so a change reported during it asks for another pass.
    m_refreshPending = false;
    fillInterfaceMenu();
}

} // namespace PRAM_HWSetup
