/*
 * Lets the user pick the serial port and assign a block of host inputs to each unit listed in the
 * store. Timer ticks poll until the accessor reports ready, then fill the port menu and the unit
 * rows, or give up after kMaxTicks. Choosing a port blanks the rows and starts the polling again;
 * choosing a block writes the unit's first input to the store and flips a signal to tell its
 * watchers. m_rowUnits links a row to its unit, and m_filling keeps the page's own changes from
 * counting as choices.
 */
#include "headamp/setup/Zelk8ViewController.h"

#include "headamp/PRAM_DataManager.h"

#include "base/core/runtime/Assert.h"
#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/PrmAccessorLookup.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <string>

using namespace Quillmark;

namespace PRAM_HWSetup {

namespace {

constexpr const char16* kConnecting = u"Connecting...";
constexpr const char8* kTimerMessage = "Timer";

std::u16string wide(const std::string& text)
{
    // Widens char by char, which is right for ASCII only; the callers pass digits and " - ".
    return std::u16string(text.begin(), text.end());
}

} // namespace

Zelk8ViewController::Zelk8ViewController(IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* store)
    : PageController(hostContext, false)
    , m_store(store)
{
}

Zelk8ViewController::~Zelk8ViewController()
{
    close();
}

tresult Zelk8ViewController::initialize()
{
    if (!m_store)
        return kResultFalse;
    m_ports = lookupHostService<IHostPortList>(hostContext());
    values().addListValue(kPortTag, "comPort", nullptr, nullptr);
    for (int32 row = 0; row < kRows; ++row) {
        values().addListValue(channelTag(row), ("channel" + std::to_string(row + 1)).c_str(), nullptr, nullptr);
        values().addStringValue(idTag(row), ("id" + std::to_string(row + 1)).c_str(), u"");
    }
    setChoices(kPortTag, { kConnecting });
    setValue(kPortTag, 0, false);
    watch(true);
    m_timer = adoptRef(new UTimer(this, 0, kTickMilliseconds));
    // Set last: until then onValueChanged ignores what the setup above changes.
    m_ready = true;
    return kResultOk;
}

void Zelk8ViewController::close()
{
    watch(false);
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
}

void Zelk8ViewController::watch(bool add)
{
    if (add == m_watching || !m_store || !m_store->updateHandler)
        return;
    m_watching = add;
    IUpdateHandler& handler = *m_store->updateHandler;
    for (FUnknown* watched : { static_cast<FUnknown*>(m_store->inputAssignmentSignal.get()),
             static_cast<FUnknown*>(m_store->danteListSignal.get()), static_cast<FUnknown*>(m_ports.get()) }) {
        if (!watched)
            continue;
        if (add)
            handler.addDependent(watched, this);
        else
            handler.removeDependent(watched, this);
    }
}

bool Zelk8ViewController::isWaiting() const
{
    return m_timer && m_timer->isRunning();
}

int32 Zelk8ViewController::handleMessage(FMessage& message)
{
    if (!message.isMessage(kTimerMessage))
        return PageController::handleMessage(message);
    tick();
    return 1;
}

void Zelk8ViewController::tick()
{
    OPtr<PRAM::IPRAM_PrmAccessor> accessor = PRAM::findPrmAccessor(hostContext());
    const bool searched = accessor && accessor->isReady();
    accessor = nullptr;
    if (searched) {
        // Filled while the timer still runs, so that the selections are no choices.
        fillPortMenu();
        fillUnitRows();
        m_timer->stop();
        m_ticks = 0;
        return;
    }
    // After giving up, the menu keeps what it showed, such as "Connecting..." after the first
    // search, and a new port choice restarts the timer.
    if (++m_ticks >= kMaxTicks) {
        m_timer->stop();
        m_ticks = 0;
    }
}

void Zelk8ViewController::fillPortMenu()
{
    std::vector<std::u16string> ports;
    for (int32 index = 0; index < m_store->portList.count(); ++index)
        ports.push_back(wideText(m_store->portList.at(index)));
    const bool present = !ports.empty();
    if (!present)
        ports.push_back(kNoChoice);
    const std::u16string chosen = wideText(m_store->getPortName());
    const auto found = std::find(ports.begin(), ports.end(), chosen);
    m_filling = true;
    setChoices(kPortTag, ports);
    // A stored name that is not listed shows the first entry, but the store keeps its name until
    // the user chooses.
    setValue(kPortTag, found == ports.end() ? 0 : int32(found - ports.begin()), false);
    m_filling = false;
    enableValue(kPortTag, present);
}

int32 Zelk8ViewController::activeAudioPorts() const
{
    const int32 count = m_ports ? m_ports->countPorts() : 0;
    int32 active = 0;
    for (int32 index = 0; index < count; ++index) {
        IHostPort* port = m_ports->getPort(index);
        if (port && port->isKind(IHostPort::kAudioKind) && !port->isHidden())
            ++active;
    }
    return active;
}

void Zelk8ViewController::blankRow(int32 row) const
{
    if (IValue* id = valueAt(idTag(row)))
        id->setTextNotify(u"", false);
    setChoices(channelTag(row), { u"" });
    setValue(channelTag(row), 0, false);
    enableValue(channelTag(row), false);
}

void Zelk8ViewController::fillUnitRows()
{
    // The division drops an incomplete block. Were kBlockSize 8, 20 ports would give 2 blocks, "1
    // - 8" and "9 - 16", and the last 4 ports would not be offered.
    m_blocks = activeAudioPorts() / kBlockSize;
    std::vector<std::u16string> blocks;
    for (int32 block = 0; block < m_blocks; ++block)
        blocks.push_back(wide(std::to_string(kBlockSize * block + 1) + " - " + std::to_string(kBlockSize * block + kBlockSize)));
    // The no-choice entry comes last, at index m_blocks, so a block's number is its menu index.
    blocks.push_back(kNoChoice);
    m_rowUnits.clear();
    m_filling = true;
    for (int32 index = 0; index < m_store->unitParams.count() && index < kRows; ++index) {
        const int32 unit = m_store->unitParams.at(index).key;
        const int32 row = int32(m_rowUnits.size());
        m_rowUnits.push_back(unit);
        if (IValue* id = valueAt(idTag(row)))
            id->setTextNotify(wide(std::to_string(unit)).c_str(), false);
        setChoices(channelTag(row), blocks);
        const int32 first = m_store->unitInputs.contains(unit) ? m_store->unitInputs.lookup(unit).value : PRAM::PRAM_DataManager::kNoInput;
        // With a block size of 8 and 2 blocks, first input 8 shows entry 1; input 16 or a negative
        // one shows entry 2, the no-choice entry.
        const int32 shown = first >= 0 && first / kBlockSize < m_blocks ? first / kBlockSize : m_blocks;
        setValue(channelTag(row), shown, true);
        enableValue(channelTag(row), true);
    }
    // Rows left from a longer unit list would otherwise still show units that are gone.
    for (int32 row = int32(m_rowUnits.size()); row < kRows; ++row)
        blankRow(row);
    m_filling = false;
}

void Zelk8ViewController::clearUnitRows()
{
    // With no units recorded, onValueChanged refuses a choice in any row until the next fill.
    m_rowUnits.clear();
    for (int32 row = 0; row < kRows; ++row)
        blankRow(row);
}

tresult Zelk8ViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_ready || m_filling)
        return kResultOk;
    if (tag == kPortTag) {
        if (m_store->portNameValue)
            m_store->portNameValue->setTextNotify(textOf(kPortTag).c_str(), true);
        clearUnitRows();
        // The new search gets the full kMaxTicks, whatever an interrupted one had used.
        m_ticks = 0;
        if (m_timer)
            m_timer->start();
        return kResultOk;
    }
    // Block menus have the odd tags: 5 is row 2. Even tags are not choices, and a block choice
    // made while a search runs is ignored, since the rows are about to be filled anew.
    const int32 row = (tag - 1) / 2;
    if (tag % 2 == 1 && row >= 0 && row < int32(m_rowUnits.size()) && !isWaiting())
        chooseBlock(row, value.getValue());
    return kResultOk;
}

void Zelk8ViewController::chooseBlock(int32 row, int32 choice)
{
    const int32 unit = m_rowUnits[row];
    const int32 first = choice >= 0 && choice < m_blocks ? kBlockSize * choice : PRAM::PRAM_DataManager::kNoInput;
    m_store->setUnitInput(unit, first);
    // A block belongs to one unit, so another listed unit with the same first input loses it.
    // Having no input is not exclusive, so that choice takes nothing away.
    if (first != PRAM::PRAM_DataManager::kNoInput) {
        for (int32 other = 0; other < int32(m_rowUnits.size()); ++other) {
            const int32 otherUnit = m_rowUnits[other];
            if (other == row || !m_store->unitInputs.contains(otherUnit) || m_store->unitInputs.lookup(otherUnit).value != first)
                continue;
            m_store->setUnitInput(otherUnit, PRAM::PRAM_DataManager::kNoInput);
            setValue(channelTag(other), m_blocks, false);
        }
    }
    if (IValue* signal = m_store->inputAssignmentSignal.get()) {
        // Set before the flip, so that update takes the notice coming back as the page's own and
        // does not refill the rows. The value alternates between 0 and 1 so that it differs each
        // time.
        m_ownSignal = true;
        signal->setValueNotify(signal->getValue() ? 0 : 1, true);
    }
}

void Zelk8ViewController::update(FUnknown* changed, int32 message)
{
    if (message != IDependent::kChanged || !changed || !m_store)
        return;
    // The changed object's pointer may be another view of it: compared by interface.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (value && value.get() == m_store->inputAssignmentSignal.get()) {
        if (m_ownSignal)
            m_ownSignal = false;
        else
            fillUnitRows();
        return;
    }
    // A change in the host's ports can change the number of blocks, so the rows are built anew.
    OPtr<IHostPortList> ports = adoptRef(queryInterfaceOf<IHostPortList>(changed));
    if (ports && ports.get() == m_ports.get())
        fillUnitRows();
}

} // namespace PRAM_HWSetup
