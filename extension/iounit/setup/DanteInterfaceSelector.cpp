/*
 * Keeps the "interfacename" list, its index and the stored interface name in step with the driver
 * kind and the Dante module's devices. Until addValues has given it a container, fillList finds no
 * values and returns; connect then supplies the handler and the stored name. fillList builds
 * m_texts and publishes an index through giveList, and refreshInterfaceList surrounds it with
 * reading and storing the name. valueChanged turns a chosen index back into a name through the
 * same m_texts, and poll picks up a name that was stored elsewhere.
 */
#include "extension/iounit/setup/DanteInterfaceSelector.h"

#include "extension/iounit/DanteDevices.h"
#include "extension/settings/DanteModuleLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/PValueContainer.h"
#include "base/runtime/valueobjects/IValue.h"
#include "dante/wrapper/INotification.h"

#include <algorithm>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

// Offsets from the strip's first tag, in the order addValues creates the values; with a first tag
// of 0, "reload" has tag 2. A page must leave three tags free for them.
enum Offset : int32 { kInterfaceName,
    kIdentify,
    kReload };

constexpr const char16* kNoInterface = u"-";

bool sameName(const String& left, const String& right)
{
    return left.compare(right, String::kCaseSensitive) == 0;
}

} // namespace

void DanteInterfaceSelector::addValues(PValueContainer& values, int32 firstTag)
{
    m_values = &values;
    m_firstTag = firstTag;
    values.addListValue(firstTag + kInterfaceName, "interfacename", nullptr, u"");
    values.addBoolValue(firstTag + kIdentify, "identify", false);
    values.addBoolValue(firstTag + kReload, "reload", false);
}

void DanteInterfaceSelector::connect(IHostServiceDirectory* hostContext, Dante::INotification* listener)
{
    Extension::IModule* module = nullptr;
    void* handler = nullptr;
    // When a step of this fails, m_handler stays null and the strip works on without devices; the
    // methods that can run in that state test it.
    if (findDanteModule(module, hostContext) && module->getHandler(&handler, Extension::kHandlerDante) && handler) {
        m_handler = static_cast<Dante::IHandler2*>(handler);
        if (listener)
            m_handler->addListener(listener);
    }
    // Read with or without the module, so that poll later compares the stored name with this one
    // and not with an empty text.
    RUX::getDanteInterfaceName(m_interfaceName);
}

void DanteInterfaceSelector::disconnect(Dante::INotification* listener)
{
    // After forgetHandler there is no handler left to call, so a module that stopped is not asked
    // to remove the listener.
    if (m_handler && listener)
        m_handler->removeListener(listener);
    m_handler = nullptr;
}

bool DanteInterfaceSelector::isModuleStop(int32 code, int64 value)
{
    return code == Dante::kModuleAnnouncement && value == Dante::kModuleTerminated;
}

IValue* DanteInterfaceSelector::value(int32 offset) const
{
    return m_values ? m_values->valueObjectByTag(m_firstTag + offset) : nullptr;
}

void DanteInterfaceSelector::enable(int32 offset, bool enabled) const
{
    if (IValue* found = value(offset))
        found->setEnabled(enabled);
}

std::vector<String> DanteInterfaceSelector::cardNames() const
{
    std::vector<String> names;
    // Uses m_handler untested: a caller must have checked it, as fillList does.
    for (int32 index = 0; index < m_handler->getDeviceCount(); ++index) {
        const char* name = m_handler->getDeviceName(index);
        if (name && m_handler->getDeviceKind(name) == kCardDevice)
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end(), [](const String& left, const String& right) {
        return left.compare(right, String::kCaseSensitive) < 0;
    });
    // Cutting after the sort makes the selection independent of the module's device order: of 16
    // interfaces, the two last by case-sensitive order drop out.
    if (names.size() > size_t(kMaxNames))
        names.resize(size_t(kMaxNames));
    return names;
}

bool DanteInterfaceSelector::isHandlerDevice(const String& name) const
{
    // Devices of every kind count here and the list's limit does not apply, so a stored name can
    // be known without being offered in the list.
    for (int32 index = 0; m_handler && index < m_handler->getDeviceCount(); ++index) {
        const char* device = m_handler->getDeviceName(index);
        if (device && sameName(String(device), name))
            return true;
    }
    return false;
}

int32 DanteInterfaceSelector::countCardDevices() const
{
    int32 count = 0;
    for (int32 index = 0; m_handler && index < m_handler->getDeviceCount(); ++index) {
        const char* name = m_handler->getDeviceName(index);
        if (name && m_handler->getDeviceKind(name) == kCardDevice)
            ++count;
    }
    return count;
}

void DanteInterfaceSelector::giveList(int32 index)
{
    IHostValue* list = m_values->findValueByTag(m_firstTag + kInterfaceName);
    std::vector<const char16*> items;
    for (const String& text : m_texts)
        items.push_back(text.text());
    // setItems gets no count, so the null pointer marks the end of the array.
    items.push_back(nullptr);
    if (OPtr<IHostListItems> texts = adoptRef(queryInterfaceOf<IHostListItems>(list)))
        texts->setItems(items.data());
    // The control and the page hear of the new index; the strip's own fill is no choice of
    // the user's, so it stores nothing (a refresh stores without persisting).
    m_filling = true;
    value(kInterfaceName)->setValueNotify(index, true);
    m_filling = false;
}

void DanteInterfaceSelector::fillList()
{
    // Without the module the list still follows the driver kind: "-", both disabled.
    if (!value(kInterfaceName) || !value(kIdentify))
        return;
    const int32 kind = RUX::audioDriverKind();
    if (kind == RUX::kMakersCardDriver && m_handler && m_handler->getDeviceCount() > 0) {
        const std::vector<String> names = cardNames();
        m_texts.clear();
        int32 index = 0;
        // A single card is listed without the "-" entry, so its index is 0; valueChanged takes
        // index 0 as nothing to identify, which fits the disabled "identify".
        if (names.size() == 1) {
            m_texts = names;
            enable(kIdentify, false);
        } else if (names.size() > 1) {
            m_texts.emplace_back(kNoInterface);
            m_texts.insert(m_texts.end(), names.begin(), names.end());
            const auto match = std::find_if(names.begin(), names.end(),
                [this](const String& name) { return sameName(name, m_interfaceName); });
            const bool matched = !m_interfaceName.isEmpty() && match != names.end();
            // The added 1 skips the "-" entry: with the names A, B and C and the stored name B,
            // the match is at 1 and the index becomes 2. An empty or unlisted name shows "-" at
            // index 0.
            index = matched ? int32(match - names.begin()) + 1 : 0;
            enable(kIdentify, matched);
            if (!matched && !m_interfaceName.isEmpty())
                m_interfaceName = names.front();
        }
        if (!names.empty())
            enable(kInterfaceName, true);
        giveList(index);
        return;
    }
    m_texts.assign(1, String(kNoInterface));
    bool found = false;
    // The driver kind is part of the loop condition, so for other drivers no device is looked at
    // and "-" remains. Otherwise the first virtual sound card replaces it.
    for (int32 index = 0; kind == RUX::kVirtualSoundcardDriver && m_handler && index < m_handler->getDeviceCount();
         ++index) {
        const char* name = m_handler->getDeviceName(index);
        if (name && m_handler->getDeviceKind(name) == kSoundcardDevice) {
            m_texts.front().assign(name);
            found = true;
            break;
        }
    }
    enable(kInterfaceName, found);
    enable(kIdentify, false);
    giveList(0);
}

void DanteInterfaceSelector::refreshInterfaceList()
{
    const int32 kind = RUX::audioDriverKind();
    // For other drivers only the list is refilled; the stored name is left as it is.
    if (kind != RUX::kMakersCardDriver) {
        fillList();
        return;
    }
    if (!m_handler)
        return;
    if (countCardDevices() == 1) {
        fillList();
        RUX::setDanteInterfaceName(m_interfaceName, false);
        return;
    }
    RUX::getDanteInterfaceName(m_interfaceName);
    // Decided before fillList, which may put the first listed name into m_interfaceName; tested
    // afterwards, that replacement would pass as known. A name that no device bears is stored as
    // empty.
    const bool known = !m_interfaceName.isEmpty() && isHandlerDevice(m_interfaceName);
    fillList();
    RUX::setDanteInterfaceName(known ? m_interfaceName : String(""), false);
}

DanteInterfaceSelector::Change DanteInterfaceSelector::valueChanged(int32 tag, IValue& changed)
{
    const int32 offset = tag - m_firstTag;
    IValue* list = value(kInterfaceName);
    const int32 chosen = list ? list->getValue() : 0;
    if (offset == kInterfaceName && m_filling)
        return kHandled;
    if (offset == kInterfaceName) {
        // Only an index inside m_texts changes the name: with three texts, 1 and 2 do.
        if (chosen > 0 && chosen < int32(m_texts.size()))
            m_interfaceName = m_texts[size_t(chosen)];
        RUX::setDanteInterfaceName(m_interfaceName, true);
        return kInterfaceChosen;
    }
    if (offset == kIdentify) {
        if (changed.getValue() != 0 && m_handler && chosen != 0) {
            // The conversion works on a copy because it changes the string in place, and
            // m_interfaceName is compared and shown in its wide form.
            String narrow(m_interfaceName);
            narrow.toMultiByte();
            m_handler->identifyDevice(narrow.narrowText());
        }
        return kHandled;
    }
    if (offset == kReload) {
        if (changed.getValue() != 0 && m_handler && chosen != 0)
            m_handler->requestStatusCheck();
        return kHandled;
    }
    return kNotStrip;
}

bool DanteInterfaceSelector::poll(uint32 now)
{
    // The first call only sets the starting time, so the interval is counted from the first idle
    // call.
    if (!m_polled) {
        m_polled = true;
        m_lastPoll = now;
        return false;
    }
    // With the last poll at 1000, a call at 1500 still waits and one at 1501 goes on.
    if (now >= m_lastPoll && now - m_lastPoll <= kPollMs)
        return false;
    m_lastPoll = now;
    String stored;
    RUX::getDanteInterfaceName(stored);
    if (!sameName(stored, m_interfaceName)) {
        // Taken over before the refresh, because with a single card the refresh stores
        // m_interfaceName without reading the stored name again.
        m_interfaceName = stored;
        refreshInterfaceList();
    }
    return true;
}

} // namespace RUX_HardwareSetup
