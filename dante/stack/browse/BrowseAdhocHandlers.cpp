// What the DNS-SD browse engine does with each type's resolved and lost adverts.
#include "dante/stack/browse/BrowseAdhoc.h"

#include "dante/stack/io/Logging.h"
#include "dante/stack/support/Text.h"
#include "dante/stack/protocol/TxtRecord.h"

#include <cstring>

namespace dante {

namespace {

aud_env* envOf(const db_resolve* resolve)
{
    return resolve->browse->env;
}

// Port 0 drops the advert unless the browse takes such adverts.
bool refusedForPortZero(const db_resolve* resolve, std::uint16_t port, const char* format, const char* function)
{
    // A browse with acceptPortZero set takes the advert here, so its port 0 goes on to the tree
    // update like any other port.
    if (port != 0 || resolve->browse->acceptPortZero)
        return false;
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_WARNING, format, function, resolve->name);
    return true;
}

// For failures of the tree update in the device handlers. A later failure overwrites the result
// kept in sticky. The network is the last argument, so a format may leave it out, as the media,
// conmon and via ones do.
void treeFailed(db_resolve* resolve, aud_error_t result, const char* format, const char* function)
{
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_ERROR, format, function, resolve->name, resolve->network);
    resolve->browse->sticky = result;
}

// Splits "channel@device" at its first "@", each part cut to a node name.
bool splitChannelName(const char* advert, char* channel, char* device)
{
    // Both buffers must hold DB_NAME_SIZE bytes. "01@left@amp" splits into "01" and "left@amp",
    // since later '@' signs stay in the device part. Without an '@' the result is false and
    // neither buffer is written, so callers must not read them.
    const char* at = std::strchr(advert, '@');
    if (!at)
        return false;
    std::size_t length = static_cast<std::size_t>(at - advert);
    // Leaves one byte for the terminator that memcpy does not write. The device part gets the same
    // limit from aud_strlcpy.
    std::size_t kept = length < DB_NAME_SIZE - 1 ? length : DB_NAME_SIZE - 1;
    std::memcpy(channel, advert, kept);
    channel[kept] = '\0';
    aud_strlcpy(device, at + 1, DB_NAME_SIZE);
    return true;
}

// The first of the required channel keys that is missing or empty.
const char* missingChannelKey(const std::uint8_t* txt, std::size_t length)
{
    // The order of the keys decides the message: an advert lacking both "id" and "enc" is reported
    // for "id". An empty value counts as missing, and null means that all three have a value.
    for (const char* key : { "id", "rate", "enc" }) {
        std::uint8_t valueLength = 0;
        if (!db_txt_get_value(txt, length, key, &valueLength) || valueLength == 0)
            return key;
    }
    return nullptr;
}

// Runs after the parser has refused the record and searches it again, only to choose the wording.
// The handler's name is written out because __func__ would give this helper's name.
void logChannelKeyError(const db_resolve* resolve, const std::uint8_t* txt, std::size_t length)
{
    const char* key = missingChannelKey(txt, length);
    // The null test must come first, as strcmp may not be given null. The "id" wording therefore
    // also serves when no key is missing.
    const char* format = !key || !std::strcmp(key, "id")
        ? "%s: Resolve error: txt record 'id' field missing or empty for channel \"%s\"\n"
        : !std::strcmp(key, "rate") ? "%s: Resolve Error: txt record 'rate' field missing or empty for channel \"%s\"\n"
                                    : "%s: Resolve Error: txt record 'enc' field missing or empty for channel \"%s\"\n";
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_ERROR, format, "db_adhoc_browse_media_channel_resolved", resolve->name);
}

// The channel's encodings record; INVALIDPARAMETER for a value that names no encoding.
aud_error_t channelEncodings(const db_txt_channel& txt, db_encodings* out)
{
    // Must run before the first add, which reads the counters and first-value fields that this
    // clears. The loop stops at the first refused value, so after an error the record is only
    // partly filled and addChannel does not use it.
    db_encodings_init(out, txt.rate);
    for (std::size_t i = 0; i < txt.encodingCount; ++i) {
        aud_error_t result = db_encodings_add(out, txt.encodings[i]);
        if (result != AUD_SUCCESS)
            return result;
    }
    return AUD_SUCCESS;
}

// Takes one channel advert from its name to the tree: split the name, parse the record, build the
// encodings, then store it as a channel name or a label. Each step that fails ends the work with a
// log line; only a truncated parse or a failed tree update can also set sticky.
void addChannel(db_resolve* resolve, const std::uint8_t* txt, std::uint16_t txtLength)
{
    static constexpr const char* kFunction = "db_adhoc_browse_media_channel_resolved";
    db_adhoc_browse* browse = resolve->browse;
    char channel[DB_NAME_SIZE], device[DB_NAME_SIZE];
    if (!splitChannelName(resolve->name, channel, device)) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Browse error:... no '@' in name \"%s\"\n", kFunction,
            resolve->name);
        return;
    }
    db_txt_channel parsed;
    aud_error_t result = db_txt_parse_channel(txt, txtLength, &parsed);
    // Truncation is kept apart from other parse errors: it goes into sticky as NOMEMORY, whereas a
    // record with unusable contents is only logged and leaves sticky as it was.
    if (result == AUD_ERR_TRUNCATED) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve error: out of memory while allocating encodings for channel \"%s\"\n", kFunction,
            resolve->name);
        browse->sticky = AUD_ERR_NOMEMORY;
        return;
    }
    if (result != AUD_SUCCESS) {
        logChannelKeyError(resolve, txt, txtLength);
        return;
    }
    db_encodings encodings;
    result = channelEncodings(parsed, &encodings);
    // The tree is touched only once the encodings are complete. An encoding error, be it a value
    // of 0 or one encoding too many, skips this block and with it the sticky assignment, and is
    // just logged below.
    if (result == AUD_SUCCESS) {
        // A default advert supplies the channel's own name, any other adds a label to the channel.
        // Both find the channel by device name and parsed.id, so the two kinds of advert may
        // arrive in either order.
        result = parsed.isDefault
            ? db_browse_network_set_channel_name(browse->tree, resolve->network, device, channel, parsed.id, &encodings)
            : db_browse_network_add_channel_label(browse->tree, resolve->network, device, channel, parsed.id, &encodings);
        // INVALIDPARAMETER speaks of this advert's contents, so it is logged but not made sticky.
        // Other tree errors, such as NOMEMORY, are.
        if (result != AUD_SUCCESS && result != AUD_ERR_INVALIDPARAMETER)
            browse->sticky = result;
    }
    if (result != AUD_SUCCESS) {
        char message[AUD_ERROR_MESSAGE_SIZE];
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Resolve error: failed to add network channel \"%s\": %s\n",
            kFunction, resolve->name, aud_error_message(result, message));
    }
}

// Shared by the safe mode and upgrade mode handlers; upgrade selects the parser mode, the tree
// update and the log texts. Unlike the other handlers it does not drop an advert with port 0, and
// the port is not passed to the tree at all.
void modeDeviceResolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port, std::uint16_t txtLength,
    const std::uint8_t* txt, bool upgrade)
{
    // Only a warning, after which the work goes on. A browse that accepts port 0 gets no warning.
    if (port == 0 && !resolve->browse->acceptPortZero) {
        aud_env_log(envOf(resolve), AUD_LOGLEVEL_WARNING,
            upgrade ? "%s: Warning: upgrade mode advert %s has port zero, discovering anyway\n"
                    : "%s: Warning: safe mode advert %s has port zero, discovering anyway\n",
            upgrade ? "db_adhoc_browse_upgrade_mode_device_resolved" : "db_adhoc_browse_safe_mode_device_resolved",
            resolve->name);
    }
    // Not initialised here, so the parse call must come before the update that reads it.
    db_txt_mode_device parsed;
    db_txt_parse_mode_device(envOf(resolve), txt, txtLength, upgrade, resolve->name, &parsed);
    db_browse_network* tree = resolve->browse->tree;
    aud_error_t result = upgrade
        ? db_browse_network_update_upgrade_mode(tree, resolve->network, resolve->name, hostLabel, &parsed)
        : db_browse_network_update_safe_mode(tree, resolve->network, resolve->name, hostLabel, &parsed);
    if (result != AUD_SUCCESS) {
        treeFailed(resolve, result,
            upgrade ? "%s: Error adding upgrade mode device \"%s\" on network %u to tree\n"
                    : "%s: Error adding safe mode device \"%s\" on network %u to tree\n",
            upgrade ? "db_adhoc_browse_upgrade_mode_device_resolved" : "db_adhoc_browse_safe_mode_device_resolved");
    }
}

// Common end of the lost handlers for devices. It withdraws one type on one network, so what the
// device has under other types or networks is not named in the call. A null what means no log
// line, which the media device handler uses; function is the caller's __func__, so the log names
// the handler.
void removePresence(db_adhoc_browse* browse, unsigned network, const char* name, unsigned type, const char* what,
    const char* function)
{
    if (what)
        aud_env_log(browse->env, AUD_LOGLEVEL_DEBUG, "%s: Removing %s device \"%s\" from network %u\n", function,
            what, name, network);
    db_browse_network_remove_presence(browse->tree, network, name, type);
}

void mediaDeviceLost(db_adhoc_browse* browse, unsigned network, const char* name)
{
    removePresence(browse, network, name, DB_TYPE_MEDIA_DEVICE, nullptr, __func__);
}

// A lost advert comes with a name but no record, so there is no channel id to go by. The tree has
// to search for the text among the device's channel names and labels.
void db_adhoc_browse_media_channel_lost(db_adhoc_browse* browse, unsigned network, const char* name)
{
    char channel[DB_NAME_SIZE], device[DB_NAME_SIZE];
    // The same split as on arrival, which matters for long names: both are cut at the same length,
    // so the text still matches what the tree stored.
    if (!splitChannelName(name, channel, device)) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Browse error:... no '@' in name \"%s\"\n", __func__, name);
        return;
    }
    // The result is not looked at. An advert that was refused on arrival, for example for port 0,
    // was never stored, and its loss can then yield a "no such device" or "no such channel" code.
    db_browse_network_remove_channel_advert(browse->tree, network, device, channel);
}

void db_adhoc_browse_conmon_device_lost(db_adhoc_browse* browse, unsigned network, const char* name)
{
    removePresence(browse, network, name, DB_TYPE_CONMON_DEVICE, "conmon", __func__);
}

void db_adhoc_browse_safe_mode_device_lost(db_adhoc_browse* browse, unsigned network, const char* name)
{
    removePresence(browse, network, name, DB_TYPE_SAFE_MODE_DEVICE, "safe mode", __func__);
}

void db_adhoc_browse_upgrade_mode_device_lost(db_adhoc_browse* browse, unsigned network, const char* name)
{
    removePresence(browse, network, name, DB_TYPE_UPGRADE_MODE_DEVICE, "upgrade mode", __func__);
}

void db_adhoc_browse_via_device_lost(db_adhoc_browse* browse, unsigned network, const char* name)
{
    removePresence(browse, network, name, DB_TYPE_VIA_DEVICE, "via", __func__);
}

} // namespace

// Ties each type to its service strings and its pair of handlers; the resolved handlers are
// defined below the table. The via row is the only TCP service and the only one with its flag set.
// The last row has null strings and handlers, so code that walks the table must test for null
// before using them. A row too many does not compile, but one too few would leave a zeroed row at
// the end.
const db_browse_type_row db_browse_type_info[DB_TYPE_COUNT] = {
    { "media device", false, "_netaudio-arc", "_netaudio-arc._udp.", db_adhoc_browse_media_device_resolved,
        mediaDeviceLost, 32 },
    { "media channel", false, "_netaudio-chan", "_netaudio-chan._udp.", db_adhoc_browse_media_channel_resolved,
        db_adhoc_browse_media_channel_lost, 64 },
    { "conmon device", false, "_netaudio-cmc", "_netaudio-cmc._udp.", db_adhoc_browse_conmon_device_resolved,
        db_adhoc_browse_conmon_device_lost, 32 },
    { "safe mode", false, "_dante-safe", "_dante-safe._udp.", db_adhoc_browse_safe_mode_device_resolved,
        db_adhoc_browse_safe_mode_device_lost, 32 },
    { "upgrade mode", false, "_dante-upgr", "_dante-upgr._udp.", db_adhoc_browse_upgrade_mode_device_resolved,
        db_adhoc_browse_upgrade_mode_device_lost, 32 },
    { "via device", true, "_netaudio-via", "_netaudio-via._tcp.", db_adhoc_browse_via_device_resolved,
        db_adhoc_browse_via_device_lost, 32 },
    { "aes67 device", false, nullptr, nullptr, nullptr, nullptr, 0 },
};

void db_adhoc_browse_media_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt)
{
    if (refusedForPortZero(resolve, port, "%s: Warning: NOT adding media device %s with target port of zero\n", __func__))
        return;
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_DEBUG, "%s: Resolved media device \"%s port %u\"\n", __func__,
        resolve->name, port);
    // Zeroed because a failed parse does not end this handler: the device is still added, with
    // whatever the parser has filled in and zeros elsewhere.
    db_txt_arcp parsed {};
    static const std::uint8_t kEmpty = 0;
    // A null record is passed as a pointer to one static byte with length 0, so the parser gets a
    // valid pointer. The length has to be replaced along with the pointer, or the parser could
    // read past that byte.
    if (db_txt_parse_arcp(txt ? txt : &kEmpty, txt ? txtLength : 0, &parsed) != AUD_SUCCESS)
        aud_env_log(envOf(resolve), AUD_LOGLEVEL_ERROR, "%s: Error parsing txt_record for media device \"%s\"\n",
            __func__, resolve->name);
    aud_error_t result = db_browse_network_update_media(resolve->browse->tree, resolve->network, resolve->name,
        hostLabel, port, &parsed);
    if (result != AUD_SUCCESS)
        treeFailed(resolve, result, "%s: Error adding media device \"%s\" to tree\n", __func__);
}

// The host label is unused, since a channel is tied to its device by the part of the advert name
// after the '@'.
void db_adhoc_browse_media_channel_resolved(db_resolve* resolve, const char*, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt)
{
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_DEBUG, "%s: starting(channel=\"%s\")\n", __func__, resolve->name);
    if (refusedForPortZero(resolve, port, "%s: Warning: NOT adding media channel %s with target port of zero\n", __func__))
        return;
    static const std::uint8_t kEmpty = 0;
    addChannel(resolve, txt ? txt : &kEmpty, txt ? txtLength : 0);
    // Logged whether or not addChannel stored the channel; only a refusal for port 0 leaves the
    // start line without this one.
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_DEBUG, "%s: finished\n", __func__);
}

void db_adhoc_browse_conmon_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt)
{
    if (refusedForPortZero(resolve, port, "%s: Warning: NOT adding conmon device %s with target port of zero\n", __func__))
        return;
    db_txt_cmcp parsed {};
    static const std::uint8_t kEmpty = 0;
    // Stricter than for media devices: an advert whose record does not parse is dropped, with no
    // log line here and sticky unchanged.
    if (db_txt_parse_cmcp(txt ? txt : &kEmpty, txt ? txtLength : 0, &parsed) != AUD_SUCCESS)
        return;
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_DEBUG, "%s: Adding conmon device \"%s\" (target_name='%s')\n", __func__,
        resolve->name, hostLabel);
    aud_error_t result = db_browse_network_update_conmon(resolve->browse->tree, resolve->network, resolve->name,
        hostLabel, port, &parsed);
    if (result != AUD_SUCCESS)
        treeFailed(resolve, result, "%s: Error adding conmon device \"%s\" to tree\n", __func__);
}

void db_adhoc_browse_safe_mode_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt)
{
    modeDeviceResolved(resolve, hostLabel, port, txtLength, txt, false);
}

void db_adhoc_browse_upgrade_mode_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt)
{
    modeDeviceResolved(resolve, hostLabel, port, txtLength, txt, true);
}

void db_adhoc_browse_via_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt)
{
    // The port test comes before the parsing, so a refused advert gives just the port warning and
    // no parse messages.
    if (refusedForPortZero(resolve, port, "%s: Warning: NOT adding media device %s with target port of zero\n", __func__))
        return;
    db_txt_via parsed {};
    static const std::uint8_t kEmpty = 0;
    // A record that fails to parse drops the advert and leaves sticky alone. The name and the
    // environment go along as arguments to the parser.
    if (parse_via_txt_record(envOf(resolve), txt ? txt : &kEmpty, txt ? txtLength : 0, resolve->name, &parsed)
        != AUD_SUCCESS)
        return;
    aud_env_log(envOf(resolve), AUD_LOGLEVEL_DEBUG, "%s: Adding via device \"%s\" (target_name='%s' target_port=%d)\n",
        __func__, resolve->name, hostLabel, port);
    aud_error_t result = db_browse_network_update_via(resolve->browse->tree, resolve->network, resolve->name, hostLabel,
        port, &parsed);
    if (result != AUD_SUCCESS)
        treeFailed(resolve, result, "%s: Error adding via device \"%s\" to tree\n", __func__);
}

} // namespace dante
