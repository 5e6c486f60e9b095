/*
 * Turns the client's asynchronous requests into calls that can wait. A request claims m_busy, is
 * sent under m_lock, and is over when event() clears the flag, on a finished request or a lost
 * connection. The client's callbacks arrive while it is processed, so the waiting loops here call
 * process() themselves. stateChanged() copies the client's state into m_status and m_current,
 * which start() polls and configure() falls back on for names it is not given.
 */
#include "dante/wrapper/CCmmBase.h"

#include "dante/stack/support/Text.h"
#include "dante/wrapper/WrapperTime.h"

#include <algorithm>
#include <string>

namespace Dante::Cmm {
namespace {

using namespace dante;

// The whole buffer is compared, including what follows the terminator. That works as a name
// comparison because nameOf fills a zeroed buffer.
bool sameName(const aud_utf16_t* a, const aud_utf16_t* b)
{
    return std::char_traits<aud_utf16_t>::compare(a, b, CMM_NAME_UNITS + 1) == 0;
}

// A null interface gives an empty name and zero keys, which is how unused slots are blanked.
InterfaceName nameOf(const cmm_interface* face)
{
    InterfaceName out;
    if (!face)
        return out;
    aud_utf16_strlcpy(out.name, face->name, CMM_NAME_UNITS + 1);
    out.keyValue = face->keyValue;
    out.keyNumber = face->keyNumber;
    return out;
}

} // namespace

CCmmBase::~CCmmBase()
{
    stopCmm();
}

// A second call finds no client and returns, so a derived destructor may stop the client before
// this class's destructor does.
void CCmmBase::stopCmm()
{
    std::lock_guard guard(m_lock);
    if (!m_client)
        return;
    cmm_client_delete(m_client);
    m_client = nullptr;
}

int CCmmBase::start(aud_env* env)
{
    m_env = env;
    m_client = cmm_client_new(env);
    if (!m_client)
        return AUD_ERR_NOMEMORY;
    cmm_client_set_port(m_client, 0);
    int result = cmm_client_init(m_client, "ZCmmClient");
    if (result == AUD_SUCCESS) {
        cmm_client_set_callback(m_client, eventCallback, this);
        cmm_config_request_clear(&m_request);
        result = connect();
    }
    // Polls for up to 1000 rounds of 10 ms, about 10 s. The status is looked at before the round
    // limit, so one that arrives in the last pass still counts.
    for (int round = 0; result == AUD_SUCCESS; ++round) {
        if (m_status == CMM_STATUS_INVALID_CONFIG) {
            result = AUD_ERR_INVALIDSTATE;
            break;
        }
        if (m_status == CMM_STATUS_READY)
            return AUD_SUCCESS;
        if (round == kWaitRounds) {
            result = AUD_ERR_TIMEDOUT;
            break;
        }
        process(nullptr);
        sleepMilliseconds(kWaitStepMilliseconds);
    }
    // Invalid Config keeps the client, so that the interfaces may be named.
    if (result != AUD_ERR_INVALIDSTATE)
        stopCmm();
    return result;
}

int CCmmBase::connect()
{
    if (!m_client)
        return AUD_ERR_NOTINITIALISED;
    if (m_client->connectionState == 2)
        return AUD_ERR_ALREADY;
    int result = beginRequest();
    if (result != AUD_SUCCESS)
        return result;
    {
        std::lock_guard guard(m_lock);
        result = cmm_client_open(m_client);
    }
    // A request that was not sent must give the flag back here, or the next caller would wait out
    // its rounds for it.
    if (result != AUD_SUCCESS) {
        endRequest();
        return result;
    }
    return waitRequest();
}

// The exchange tests and claims the flag in one step, so of two callers just one sees false and
// goes on. After a timeout the flag still belongs to the earlier request.
int CCmmBase::beginRequest()
{
    for (int round = 0; m_busy.exchange(true); ++round) {
        if (round == kWaitRounds)
            return AUD_ERR_TIMEDOUT;
        sleepMilliseconds(kWaitStepMilliseconds);
    }
    return AUD_SUCCESS;
}

int CCmmBase::endRequest()
{
    return m_busy.exchange(false) ? AUD_SUCCESS : AUD_ERR_ALREADY;
}

int CCmmBase::waitRequest()
{
    for (int round = 0; m_busy; ++round) {
        if (round == kWaitRounds)
            return AUD_ERR_TIMEDOUT;
        process(nullptr);
        sleepMilliseconds(kWaitStepMilliseconds);
    }
    return AUD_SUCCESS;
}

int CCmmBase::process(aud_utime_t* next)
{
    std::lock_guard guard(m_lock);
    return m_client ? cmm_client_process(m_client, next) : AUD_ERR_NOTINITIALISED;
}

aud_socket_t CCmmBase::socket() const
{
    return m_client ? cmm_client_socket(m_client) : AUD_SOCKET_INVALID;
}

bool CCmmBase::ownLock() const
{
    const cmm_system_config* state = m_client ? cmm_client_state(m_client) : nullptr;
    for (std::size_t i = 0; state && i < state->processes.count; ++i) {
        const cmm_process& process = state->processes.processes[i];
        if (process.number == m_client->processId)
            return process.flag;
    }
    return false;
}

// The request gets two entries in a fixed order, primary then secondary. With null and an empty
// name, for example, it holds the keys of the current primary, then an empty entry. A name that is
// not on offer gives INVALIDDATA, and the request is cleared so that no half of it remains.
int CCmmBase::configInterfaces(const aud_utf16_t* primary, const aud_utf16_t* secondary)
{
    if (!m_client || !cmm_client_options(m_client))
        return AUD_ERR_NOTINITIALISED;
    cmm_config_request_clear(&m_request);
    const aud_utf16_t* names[2] = { primary, secondary };
    for (int i = 0; i < 2; ++i) {
        const aud_utf16_t* name = names[i] ? names[i] : m_current[i].name;
        int result = AUD_SUCCESS;
        if (!name[0]) {
            result = cmm_config_request_add_empty(&m_request);
        } else if (const cmm_interface* face = cmm_client_option_by_name(m_client, name)) {
            result = cmm_config_request_add(&m_request, m_client, face->keyValue, face->keyNumber);
        } else {
            result = AUD_ERR_INVALIDDATA;
        }
        if (result != AUD_SUCCESS) {
            cmm_config_request_clear(&m_request);
            return result;
        }
    }
    return AUD_SUCCESS;
}

int CCmmBase::send(bool wait)
{
    int result = beginRequest();
    if (result != AUD_SUCCESS)
        return result;
    {
        std::lock_guard guard(m_lock);
        result = cmm_client_set_system_config(m_client, &m_request);
    }
    if (result != AUD_SUCCESS) {
        endRequest();
        return result;
    }
    return wait ? waitRequest() : AUD_SUCCESS;
}

int CCmmBase::configure(const aud_utf16_t* primary, const aud_utf16_t* secondary, bool lock, bool wait)
{
    std::lock_guard guard(m_lock);
    int result = configInterfaces(primary, secondary);
    if (result != AUD_SUCCESS)
        return result;
    // The assignment replaces the flags, so it must come before the lock is added. A false lock
    // asks for no lock change; giving a lock up is done with setLock(false).
    m_request.flags = CMM_REQUEST_CONFIG;
    if (lock)
        cmm_config_request_set_lock(&m_request, true);
    return send(wait);
}

int CCmmBase::setLock(bool lock, bool wait)
{
    std::lock_guard guard(m_lock);
    if (!m_client)
        return AUD_ERR_NOTINITIALISED;
    m_request = {};
    cmm_config_request_set_lock(&m_request, lock);
    return send(wait);
}

void CCmmBase::eventCallback(cmm_client*, unsigned flags, aud_error_t, void* context)
{
    static_cast<CCmmBase*>(context)->event(flags);
}

// The order matters: the offered list is refreshed before stateChanged tells listeners, and the
// busy flag is cleared last, so a waiting caller returns with the new state in place.
void CCmmBase::event(unsigned flags)
{
    if ((flags & CMM_CHANGE_CONNECTION) && m_client->connectionState != 2)
        endRequest();
    if (flags & CMM_CHANGE_OPTIONS) {
        if (const cmm_interface_list* options = cmm_client_options(m_client)) {
            m_offeredCount = static_cast<std::uint16_t>(std::min(options->count, CMM_OPTIONS_MAX));
            for (std::size_t i = 0; i < kOfferedInterfaces; ++i)
                m_offered[i] = nameOf(i < m_offeredCount ? &options->interfaces[i] : nullptr);
        }
    }
    if (flags & CMM_CHANGE_STATE)
        stateChanged();
    if (flags & CMM_CHANGE_REQUEST_FINISHED)
        endRequest();
}

void CCmmBase::stateChanged()
{
    const cmm_system_config* state = cmm_client_state(m_client);
    if (!state)
        return;
    m_status = state->value;
    if (m_status == CMM_STATUS_INVALID_CONFIG) {
        // With the current names blanked, the next Ready state that names an interface counts as a
        // change and is told.
        m_current[0] = m_current[1] = {};
        m_listeners.notify(nullptr, kCmmInvalidConfig, 0, 0);
        return;
    }
    if (m_status != CMM_STATUS_READY)
        return;
    bool changed = false;
    for (std::size_t i = 0; i < 2; ++i) {
        InterfaceName now = nameOf(i < state->current.count ? &state->current.interfaces[i] : nullptr);
        changed |= !sameName(now.name, m_current[i].name);
        m_current[i] = now;
    }
    bool locked = false;
    for (std::size_t i = 0; i < state->processes.count; ++i) {
        const cmm_process& process = state->processes.processes[i];
        // A lock held by this process itself does not count.
        locked |= process.flag && process.number != m_client->processId;
    }
    // The values point into m_current, which the next state change overwrites: a listener that
    // keeps a name must copy it.
    auto primary = reinterpret_cast<std::int64_t>(m_current[0].name);
    auto secondary = reinterpret_cast<std::int64_t>(m_current[1].name);
    // When lock and interfaces change together only the interface event goes out. The lock is
    // stored first, so a listener can read it from lockedByOther().
    if (locked != m_lockedByOther) {
        m_lockedByOther = locked;
        if (changed)
            m_listeners.notify(nullptr, kCmmInterfacesChanged, primary, secondary);
        else
            m_listeners.notify(nullptr, kCmmLockChanged, locked ? 1 : 0, 0);
    } else if (changed) {
        m_listeners.notify(nullptr, kCmmInterfacesChanged, primary, secondary);
    }
}

} // namespace Dante::Cmm
