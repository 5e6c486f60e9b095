/*
 * Keeps one unit's connection alive and mirrors its input parameters in host value objects. The
 * host's idle call drives it: received bytes are cut into lines and processed, then the phase
 * machine makes one move. Start-up sends one command at a time and waits for its reply, then
 * queues the channel reads and reports to the finder, which publishes the values. From then on the
 * unit's numbers go through the caches into the value objects, and changes of the value objects
 * come back through update as commands. The caches tell the two directions apart, so a cache has
 * to be written before its value object is notified or its command is queued. Timers watch for
 * replies, start the polls and reconnect after a loss.
 */
#include "headamp/scp/PRAM_SCPClient.h"

#include "headamp/HostValues.h"
#include "headamp/scp/IScpClientFinder.h"
#include "headamp/scp/PRAM_SCPSocketThread.h"
#include "headamp/scp/ScpLine.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>

using namespace Quillmark;

namespace PRAM {

namespace {

constexpr const char8* kScpTimerMessage = "Timer";
constexpr const char8* kScpTimerAttribute = "Timer";
constexpr const char8* kCommandEnd = "\n";

constexpr std::string_view kOk = "OK";
constexpr std::string_view kOkMulti = "OKm";
constexpr std::string_view kError = "ERROR";
constexpr std::string_view kNotify = "NOTIFY";
constexpr std::string_view kNoError = "nothing";
// These modes lead to the next step, whereas the resume mode below goes straight to KeepAlive.
constexpr std::string_view kRunModes[] = { "normal", "normal/refresh" };
constexpr std::string_view kResumeRunMode = "normal/resume";
constexpr int32 kMuted = 1;
constexpr int32 kUnmuted = 0;

// The text is used twice: sendStep sends it, and processLine expects it back as the echo after
// "OK". ChannelReads has no single command, and sendStep deals with it before asking here.
const char8* commandOf(ScpStep step)
{
    switch (step) {
    case ScpStep::ErrorStatus:
        return "devstatus error";
    case ScpStep::DeviceName:
        return "devinfo devicename";
    case ScpStep::InputPort:
        return "devinfo inputport";
    case ScpStep::RunMode:
        return "devstatus runmode";
    case ScpStep::MuteRead:
        return "get IO:Current/Dev/MuteOn 0 0";
    case ScpStep::Unmute:
        return "set IO:Current/Dev/MuteOn 0 0 0";
    case ScpStep::KeepAlive:
        return "scpmode keepalive 10000";
    case ScpStep::SystemStatus:
        return "get IO:Current/Dev/SystemStatus 0 0";
    case ScpStep::SyncStatus:
        return "get IO:Current/Dev/SyncStatus 0 0";
    case ScpStep::ChannelReads:
        break;
    }
    return "";
}

String stringOf(std::string_view text)
{
    // A string_view need not end in a zero, so the text is copied into a std::string first.
    return String(std::string(text).c_str());
}

} // namespace

// Caches and value lists get one entry per kind, in the order of the family's table; knownChannels
// reads the first cache, so a family needs at least one kind.
PRAM_SCPClient::PRAM_SCPClient(const ScpFamily& family, IHostServiceDirectory* hostContext, IScpClientFinder* finder,
    const String& address)
    : m_family(family)
    , m_hostContext(hostContext)
    , m_finder(finder)
    , m_caches(family.kinds.size())
    , m_values(family.kinds.size())
{
    QM_ASSERT(finder, "an SCP client reports to its finder");
    // The conversion to narrow text is done on a copy, as the caller's address is const.
    String narrow(address);
    narrow.toMultiByte();
    m_address = narrow.narrowText() ? narrow.narrowText() : "";
    m_replyTimer = adoptRef(new UTimer(this, 0, kReplyMilliseconds));
    m_pollTimer = adoptRef(new UTimer(this, 0, kPollMilliseconds));
    m_reconnectTimer = adoptRef(new UTimer(this, 0, kReconnectMilliseconds));
    for (UTimer* timer : { m_replyTimer.get(), m_pollTimer.get(), m_reconnectTimer.get() })
        timer->stop();
}

PRAM_SCPClient::~PRAM_SCPClient()
{
    // stop only sets the Closing phase, which idle calls would carry out; as the handler is
    // removed next, endThread closes the connection here instead.
    stop();
    registerIdle(false);
    endThread();
    for (OPtr<UTimer>* timer : { &m_replyTimer, &m_pollTimer, &m_reconnectTimer }) {
        (*timer)->stop();
        *timer = nullptr;
    }
}

tresult PRAM_SCPClient::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // Both ids answer the same view, with the reference added for the caller.
    if (iid == FUnknown::iid || iid == IIdleHandler::iid) {
        addRef();
        *obj = idleView();
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

void PRAM_SCPClient::registerIdle(bool on)
{
    if (on == m_idleRegistered)
        return;
    OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(m_hostContext);
    if (!idle)
        return;
    // The flag changes only once the service is found, so a call that found none can be repeated,
    // and additions and removals stay in pairs.
    m_idleRegistered = on;
    if (on)
        idle->addIdleHandler(idleView());
    else
        idle->removeIdleHandler(idleView());
}

// Closes the connection and waits for its thread.
void PRAM_SCPClient::endThread()
{
    if (!m_socketThread)
        return;
    // Close, wait, then destroy: the thread object must not go away while its thread still runs.
    m_socketThread->closeSocket();
    m_socketThread->waitDone(-1);
    m_socketThread.reset();
}

// Only prepares the connection; the socket thread is made by the next idle call in the Connect
// phase. While the client is active, a further call has no effect.
void PRAM_SCPClient::start()
{
    if (m_active)
        return;
    endThread();
    m_phase = Phase::Connect;
    registerIdle(true);
    m_active = true;
}

void PRAM_SCPClient::stop()
{
    // The timers stop even when the client is inactive: after a lost connection m_active is
    // already false, and this is what cancels the pending reconnection.
    for (UTimer* timer : { m_replyTimer.get(), m_pollTimer.get(), m_reconnectTimer.get() })
        timer->stop();
    if (!m_active)
        return;
    // Has to come before m_active is cleared, since withdrawValues does nothing for an inactive
    // client.
    withdrawValues();
    m_active = false;
    resetCaches();
    // The idle handler stays registered, because the closing phases still have to run from it.
    m_phase = Phase::Closing;
    clientGone();
}

// Ends the session as stop does, but through the Lost phase, which starts the reconnect timer. The
// finder is told in both cases.
void PRAM_SCPClient::connectionLost()
{
    m_replyTimer->stop();
    m_pollTimer->stop();
    if (!m_active)
        return;
    m_reconnectTimer->stop();
    withdrawValues();
    m_active = false;
    resetCaches();
    m_phase = Phase::Lost;
    clientGone();
}

void PRAM_SCPClient::resetCaches()
{
    // The inner lists are emptied and the outer one keeps its entry per kind. knownChannels is
    // then 0 until the next input count arrives, while the value objects stay for reuse.
    for (std::vector<int32>& cache : m_caches)
        cache.clear();
}

void PRAM_SCPClient::clientGone()
{
    m_finder->clientGone(this);
}

void PRAM_SCPClient::publishValues()
{
    if (!m_active || m_valuesPublished)
        return;
    const std::size_t channels = static_cast<std::size_t>(knownChannels());
    for (std::size_t index = 0; index < m_family.kinds.size(); ++index) {
        const ScpParamKind& kind = m_family.kinds[index];
        std::vector<OPtr<IValue>>& values = m_values[index];
        // The list only grows: after a reconnection with 16 inputs instead of 8, the first 8
        // objects are kept and 8 are added.
        while (values.size() < channels) {
            values.push_back(kind.conversion == ScpConversion::Switch
                    ? makeHostSwitch(m_hostContext)
                    : makeHostInteger(m_hostContext, kind.maximum, kind.initial));
        }
        // The cached values go in without notification and before this client becomes a dependent,
        // so publishing sends nothing back to the unit.
        for (std::size_t channel = 0; channel < channels; ++channel) {
            if (values[channel])
                values[channel]->setValueNotify(m_caches[index][channel], false);
        }
    }
    if (OPtr<IUpdateHandler> updates = lookupHostService<IUpdateHandler>(m_hostContext)) {
        for (std::vector<OPtr<IValue>>& values : m_values) {
            for (std::size_t channel = 0; channel < channels; ++channel) {
                if (values[channel])
                    updates->addDependent(values[channel].get(), this);
            }
        }
    }
    m_valuesPublished = true;
}

void PRAM_SCPClient::withdrawValues()
{
    if (!m_active || !m_valuesPublished)
        return;
    // Cleared first, so that update ignores changes from here on even if the update service is not
    // found.
    m_valuesPublished = false;
    OPtr<IUpdateHandler> updates = lookupHostService<IUpdateHandler>(m_hostContext);
    if (!updates)
        return;
    for (std::vector<OPtr<IValue>>& values : m_values) {
        for (OPtr<IValue>& value : values) {
            if (value)
                updates->removeDependent(value.get(), this);
        }
    }
}

void PRAM_SCPClient::onIdle()
{
    if (m_socketThread) {
        std::string bytes;
        // Received bytes are taken before the loss is checked, so lines that arrived ahead of the
        // disconnection are still processed. Processing can end the session, hence the renewed
        // test of m_active.
        m_socketThread->takeReceived(bytes);
        if (m_active && !bytes.empty())
            receive(bytes);
        if (m_active && m_socketThread && m_socketThread->lost()) {
            connectionLost();
            return;
        }
    }
    step();
}

void PRAM_SCPClient::step()
{
    switch (m_phase) {
    case Phase::Connect:
        endThread();
        m_socketThread = std::make_unique<PRAM_SCPSocketThread>(m_family.socketThreadName, m_family.senderThreadName, m_address);
        m_socketThread->startConnection();
        m_phase = Phase::AwaitConnect;
        return;
    case Phase::AwaitConnect:
        // A thread that has ended without a connection counts as a failed attempt and leads to the
        // reconnect timer.
        if (!m_socketThread->isRunning())
            connectionLost();
        else if (m_socketThread->isConnected())
            m_phase = Phase::Handshake;
        return;
    case Phase::Handshake:
        m_step = 0;
        m_phase = Phase::Send;
        return;
    case Phase::Send:
        sendStep();
        return;
    case Phase::Ready:
        m_replyTimer->stop();
        m_retriesLeft = 0;
        // Set before the finder is told: the finder may stop the client within this call, and its
        // Closing phase must not be overwritten.
        m_phase = Phase::Running;
        m_finder->clientReady(this);
        return;
    case Phase::Running:
        // A new poll period begins only when no reply is awaited; receive stops the reply timer on
        // a complete line, which lets the next idle call start the poll timer.
        if (!m_replyTimer->isRunning() && !m_pollTimer->isRunning())
            m_pollTimer->start();
        return;
    case Phase::Closing:
        if (m_socketThread)
            m_socketThread->closeSocket();
        m_phase = Phase::AwaitThreadEnd;
        return;
    case Phase::AwaitThreadEnd:
        // The end of the thread is awaited over several idle calls, so the main thread does not
        // block; endThread then finds it finished.
        if (m_socketThread && m_socketThread->isRunning())
            return;
        registerIdle(false);
        endThread();
        m_receiveBuffer.clear();
        m_phase = Phase::Stopped;
        return;
    case Phase::Lost:
        if (m_socketThread)
            m_socketThread->closeSocket();
        // The timer runs alongside the closing of the old connection; handleTimer does not
        // reconnect while the old thread still runs.
        m_reconnectTimer->start();
        m_phase = Phase::AwaitThreadEnd;
        return;
    case Phase::Wait:
    case Phase::Stopped:
        return;
    }
}

void PRAM_SCPClient::sendStep()
{
    const ScpStep current = m_family.steps[m_step];
    // The reads are queued together without waiting for replies, which parseValueReply takes
    // whenever they come. A unit of the second family with 8 inputs gets 8 * 5 = 40 commands.
    if (current == ScpStep::ChannelReads) {
        queueChannelReads();
        advance();
        return;
    }
    m_replyTimer->start();
    m_retriesLeft = kRetries;
    if (m_active)
        queueCommand(commandOf(current));
    m_phase = Phase::Wait;
}

void PRAM_SCPClient::advance()
{
    ++m_step;
    // With six steps, leaving index 4 gives 5 and Send, and leaving index 5 gives 6 and Ready.
    m_phase = m_step < m_family.steps.size() ? Phase::Send : Phase::Ready;
}

void PRAM_SCPClient::jumpTo(ScpStep target)
{
    const auto found = std::find(m_family.steps.begin(), m_family.steps.end(), target);
    QM_ASSERT(found != m_family.steps.end(), "a family's run-mode and mute replies lead to a step it has");
    m_step = static_cast<std::size_t>(found - m_family.steps.begin());
    m_phase = Phase::Send;
}

void PRAM_SCPClient::queueChannelReads()
{
    for (int32 channel = 0; channel < knownChannels(); ++channel) {
        for (std::size_t index : m_family.readOrder) {
            if (m_active)
                queueCommand(scpChannelForm(false, m_family.kinds[index], channel));
        }
    }
}

void PRAM_SCPClient::queueCommand(const std::string& text)
{
    // Kept without the line end, because a retry comes through here again and has it added anew.
    m_lastCommand = text;
    if (m_socketThread)
        m_socketThread->queue(text + kCommandEnd);
}

// Sends the last command once more, and answers false when the step's retries are used up. The
// reply timer is not restarted, so the first try and its retries share one reply period.
bool PRAM_SCPClient::retryLastCommand()
{
    if (m_retriesLeft <= 0)
        return false;
    --m_retriesLeft;
    if (m_active)
        queueCommand(m_lastCommand);
    return true;
}

void PRAM_SCPClient::restartHandshake()
{
    if (!m_active)
        return;
    // Without a connection there is no sequence to repeat, so the attempt is given up as lost.
    // Otherwise the socket stays open and only the start-up runs again.
    if (m_phase == Phase::Connect || m_phase == Phase::AwaitConnect) {
        connectionLost();
        return;
    }
    m_replyTimer->stop();
    m_pollTimer->stop();
    // The finder is told while m_active still holds, so that a withdrawValues call from it takes
    // effect.
    clientGone();
    m_phase = Phase::Handshake;
    m_receiveBuffer.clear();
}

// The lines taken are removed from the buffer once at the end (a restart has emptied it).
void PRAM_SCPClient::receive(std::string_view bytes)
{
    m_receiveBuffer.append(bytes);
    std::size_t start = 0;
    std::string line;
    while (m_active) {
        const ScpLineResult taken = takeScpLine(m_receiveBuffer, start, line);
        if (taken == ScpLineResult::Incomplete)
            break;
        if (taken == ScpLineResult::TooLong) {
            restartHandshake();
            // Needed besides the restart, which leaves the buffer as it is when it ends in
            // connectionLost.
            m_receiveBuffer.clear();
            return;
        }
        // While running, a complete line of whatever content counts as a sign of life and ends the
        // wait for a reply.
        if (m_phase == Phase::Running)
            m_replyTimer->stop();
        if (processLine(line) == LineResult::Stop)
            break;
    }
    // A Stop leaves the later lines in the buffer: of two lines with only the first taken, the
    // second stays until more bytes arrive. After a restart the buffer is empty and the count
    // becomes 0.
    m_receiveBuffer.erase(0, std::min(start, m_receiveBuffer.size()));
}

PRAM_SCPClient::LineResult PRAM_SCPClient::processLine(std::string_view line)
{
    std::string_view rest = line;
    std::string_view first;
    if (takeScpToken(rest, first) != ScpTokenResult::Taken) {
        restartHandshake();
        return LineResult::Stop;
    }
    if (first == kOk && m_phase == Phase::Wait) {
        // For a rest of spaces only, find_first_not_of gives npos, which the minimum turns into
        // the size and so into an empty text. The work is done on a copy, so that rest is whole
        // for parseValueReply if the echo is another command's.
        std::string_view afterEcho = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
        if (takeScpPrefix(afterEcho, commandOf(m_family.steps[m_step])))
            return handleStartupReply(afterEcho);
    }
    if (first == kOk || first == kOkMulti) {
        if (parseValueReply(rest))
            return LineResult::Next;
        restartHandshake();
        return LineResult::Stop;
    }
    if (first == kError) {
        // During start-up an error repeats the last command while retries remain; while running,
        // it restarts the sequence at once.
        if (m_phase == Phase::Running || !retryLastCommand())
            restartHandshake();
        return LineResult::Stop;
    }
    if (first == kNotify) {
        // A notification with a bad number is passed over during start-up, and restarts the
        // sequence only while running.
        if (parseNotify(rest) || m_phase != Phase::Running)
            return LineResult::Next;
        restartHandshake();
        return LineResult::Stop;
    }
    restartHandshake();
    return LineResult::Stop;
}

// The reply of the waiting step, after its echo. It ends the processing of this receive;
// the lines after it wait for the unit's next bytes.
PRAM_SCPClient::LineResult PRAM_SCPClient::handleStartupReply(std::string_view rest)
{
    // Giving up here is final: stop starts no reconnect timer, unlike a lost connection, so the
    // client stays stopped until start is called.
    const auto retryOrStop = [this] {
        if (!retryLastCommand())
            stop();
    };
    std::string_view token;
    const bool hasToken = takeScpToken(rest, token) == ScpTokenResult::Taken;
    switch (m_family.steps[m_step]) {
    case ScpStep::ErrorStatus:
        // A reply without a word ends in a stop, but a reported error ends in a restart, so the
        // unit is asked again for as long as its error lasts.
        if (!hasToken)
            retryOrStop();
        else if (token == kNoError)
            advance();
        else if (!retryLastCommand())
            restartHandshake();
        break;
    case ScpStep::DeviceName:
        if (!hasToken) {
            retryOrStop();
            break;
        }
        m_deviceName = stringOf(token);
        advance();
        break;
    case ScpStep::InputPort: {
        const std::optional<int32> count = hasToken ? scpNumberOf(token) : std::nullopt;
        if (!count || *count < 0) {
            retryOrStop();
            break;
        }
        // The caches are sized here, before the channel reads, because knownChannels and the
        // storing of replies depend on their length. On a repeated start-up, entries already there
        // keep their values and only new ones get the initial value. A count of 0 is accepted and
        // leads to no reads.
        m_channelCount = std::min(*count, kChannelLimit);
        for (std::size_t index = 0; index < m_family.kinds.size(); ++index)
            m_caches[index].resize(static_cast<std::size_t>(m_channelCount), m_family.kinds[index].initial);
        advance();
        break;
    }
    case ScpStep::RunMode:
        if (hasToken && std::find(std::begin(kRunModes), std::end(kRunModes), token) != std::end(kRunModes)) {
            advance();
            break;
        }
        if (hasToken && token == kResumeRunMode) {
            jumpTo(ScpStep::KeepAlive);
            break;
        }
        retryOrStop();
        // For another mode word, the text after it is still examined as a value reply, and Next
        // lets receive go on with the following lines. If the retries ran out, the client is
        // inactive and this is skipped.
        if (hasToken && m_active) {
            if (parseValueReply(rest))
                return LineResult::Next;
            restartHandshake();
        }
        break;
    case ScpStep::MuteRead: {
        const std::optional<int32> muted = hasToken ? scpNumberOf(token) : std::nullopt;
        // An empty optional equals neither number, so an unreadable reply falls through to the
        // retry. An unmuted unit skips the steps up to KeepAlive.
        if (muted == kMuted)
            advance();
        else if (muted == kUnmuted)
            jumpTo(ScpStep::KeepAlive);
        else
            retryOrStop();
        break;
    }
    case ScpStep::Unmute:
    case ScpStep::KeepAlive:
        // The echo alone is enough here; the rest of the reply is not looked at.
        advance();
        break;
    case ScpStep::SystemStatus:
    case ScpStep::SyncStatus:
        // Only the presence of a number is required; its value is not used.
        if (hasToken && scpNumberOf(token))
            advance();
        else
            retryOrStop();
        break;
    case ScpStep::ChannelReads:
        break;
    }
    return LineResult::Stop;
}

// Answers false only for a known form with a missing or unusable number. Unknown text gives true,
// which is how the replies to the polled commands pass without a restart.
bool PRAM_SCPClient::parseValueReply(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (const char8* form : m_family.statusForms) {
        if (takeScpPrefix(text, form))
            return takeScpNumber(text).has_value();
    }
    const std::optional<ScpChannelMatch> match = takeScpChannelForm(text, m_family.kinds, knownChannels(), true);
    if (!match)
        return true;
    // The reply to a set command is checked but not stored: update had put the value into the
    // cache before sending it.
    if (match->set)
        return takeScpNumber(text).has_value();
    return applyUnitNumber(*match, text);
}

bool PRAM_SCPClient::parseNotify(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const std::optional<ScpChannelMatch> match = takeScpChannelForm(text, m_family.kinds, knownChannels(), false);
    if (!match)
        return true;
    return applyUnitNumber(*match, text);
}

// The unit's number for a kind and channel goes into the cache and, while published, into
// the value object, whose dependents are told.
bool PRAM_SCPClient::applyUnitNumber(const ScpChannelMatch& match, std::string_view& rest)
{
    const std::optional<int32> number = takeScpNumber(rest);
    if (!number)
        return false;
    const std::optional<int32> value = scpValueFromUnit(m_family.kinds[match.kindIndex].conversion, *number);
    if (!value)
        return false;
    const std::size_t channel = static_cast<std::size_t>(match.channel);
    // The cache is written before the notification: when update is told of this change, it finds
    // value and cache equal and sends no command back to the unit.
    m_caches[match.kindIndex][channel] = *value;
    std::vector<OPtr<IValue>>& values = m_values[match.kindIndex];
    if (m_valuesPublished && channel < values.size() && values[channel])
        values[channel]->setValueNotify(*value, true);
    return true;
}

void PRAM_SCPClient::update(FUnknown* changed, int32)
{
    if (!m_active || !m_valuesPublished || !changed)
        return;
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    for (std::size_t index = 0; index < m_values.size(); ++index) {
        // The value's position in its kind's list is its channel.
        const auto found = std::find(m_values[index].begin(), m_values[index].end(), value);
        if (found == m_values[index].end())
            continue;
        const std::size_t channel = static_cast<std::size_t>(found - m_values[index].begin());
        const ScpParamKind& kind = m_family.kinds[index];
        const int32 current = value->getValue();
        // If the unit reports 30, cache and value are both 30 and nothing is sent; if the host
        // then sets 35, the cache becomes 35 and the command goes out. Kinds not marked as sent
        // are only announced to the group.
        if (kind.sent && channel < m_caches[index].size() && current != m_caches[index][channel]) {
            m_caches[index][channel] = current;
            // Keeps the two gains in step when the switch is changed on this side. With HA gain 40
            // and comp gain 25, switching on sets the comp gain to 40, and switching off sets the
            // HA gain to 25.
            if (kind.role == ScpRole::GainCompOn) {
                IValue* gain = valueOf(ScpRole::HeadAmpGain, static_cast<int32>(channel));
                IValue* comp = valueOf(ScpRole::CompGain, static_cast<int32>(channel));
                if (gain && comp) {
                    if (current != 0)
                        comp->setValueNotify(gain->getValue(), true);
                    else
                        gain->setValueNotify(comp->getValue(), true);
                }
            }
            char line[160];
            std::snprintf(line, sizeof line, "%s %d", scpChannelForm(true, kind, static_cast<int32>(channel)).c_str(),
                scpUnitFromValue(kind.conversion, current));
            queueCommand(line);
        }
        OPtr<FMessage> message = adoptRef(new FMessage(m_family.changeMessage));
        // The object's address travels as a number and holds no reference to it.
        message->setInt(m_family.changeAttribute, static_cast<int64>(reinterpret_cast<std::intptr_t>(value.get())));
        // take gives the message's reference to the messenger; without a messenger, the message is
        // released at the end of this scope.
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postToGroup(m_finder->messageGroup(), message.take());
        return;
    }
}

int32 PRAM_SCPClient::handleMessage(FMessage& message)
{
    if (!message.isMessage(kScpTimerMessage))
        return CmObject::handleMessage(message);
    handleTimer(castToUTimer(message.getObject(kScpTimerAttribute)));
    return 1;
}

void PRAM_SCPClient::handleTimer(UTimer* timer)
{
    // No reply came within the period, so the connection is treated as lost even though the socket
    // may still be open.
    if (timer == m_replyTimer.get()) {
        m_replyTimer->stop();
        connectionLost();
        return;
    }
    if (timer == m_pollTimer.get()) {
        m_pollTimer->stop();
        for (const char8* command : m_family.pollCommands) {
            if (m_active)
                queueCommand(command);
        }
        // One reply period covers the whole poll, and the first complete line ends it.
        m_replyTimer->start();
        return;
    }
    if (timer != m_reconnectTimer.get())
        return;
    // The reconnect timer is left running, so a later tick tries again once the old thread has
    // ended.
    if (m_socketThread && m_socketThread->isRunning())
        return;
    m_reconnectTimer->stop();
    // The same preparation as in start; the old thread object is released by the Connect phase.
    m_phase = Phase::Connect;
    registerIdle(true);
    m_active = true;
}

std::ptrdiff_t PRAM_SCPClient::indexOf(ScpRole role) const
{
    for (std::size_t index = 0; index < m_family.kinds.size(); ++index) {
        if (m_family.kinds[index].role == role)
            return static_cast<std::ptrdiff_t>(index);
    }
    // Reached for a role the family lacks, such as the HPF frequency in the second family; holds
    // then answers false and valueOf null.
    return -1;
}

bool PRAM_SCPClient::holds(ScpRole role, IValue* value) const
{
    const std::ptrdiff_t index = indexOf(role);
    if (index < 0 || !value)
        return false;
    const std::vector<OPtr<IValue>>& values = m_values[static_cast<std::size_t>(index)];
    // Compares object identity, not the values held.
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A channel at or above the list's length has no value object (the second family's
// reduction by the channel count would drive another input's preamp).
IValue* PRAM_SCPClient::valueOf(ScpRole role, int32 channel) const
{
    const std::ptrdiff_t index = indexOf(role);
    if (index < 0 || channel < 0)
        return nullptr;
    const std::vector<OPtr<IValue>>& values = m_values[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(channel) >= values.size())
        return nullptr;
    return values[static_cast<std::size_t>(channel)].get();
}

int32 PRAM_SCPClient::knownChannels() const
{
    // The reported count outlives a lost connection but the caches do not: with 16 reported and
    // the caches emptied, this gives 0, so no channel is matched against an empty cache. The first
    // cache stands for the others, as they are resized and cleared together.
    return std::min(m_channelCount, static_cast<int32>(m_caches.front().size()));
}

} // namespace PRAM
