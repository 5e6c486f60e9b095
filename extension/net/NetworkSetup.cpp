#include "extension/net/NetworkSetup.h"

#include "base/core/string/CharClasses.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/xml/writer/FXmlWriter.h"
#include "extension/net/CloseFileStream.h"
#include "extension/net/INetworkInterfaceFollower.h"
#include "extension/net/MyXmlParser.h"

#include <algorithm>

using namespace Quillmark;

namespace {

constexpr int32 kIdTextLength = 16;
constexpr int32 kNicknameTextLength = 2 * HostUserSetting::kNicknameSize;
// The default nickname keeps its last UTF-16 unit zero.
constexpr int32 kMaxNicknameCharacters = 31;

// The byte of two hexadecimal digits; 0 when they are not both digits.
uint8 settingsHexByte(const char8* pair)
{
    int32 high = hexDigitValue(pair[0]);
    int32 low = hexDigitValue(pair[1]);
    return high < 0 || low < 0 ? 0 : uint8(high * 16 + low);
}

uint64 settingsIdFromText(const std::string& text)
{
    if (text.size() < size_t(kIdTextLength))
        return 0;
    uint64 id = 0;
    for (int32 i = 0; i < kIdTextLength; i += 2)
        id = (id << 8) | settingsHexByte(text.data() + i);
    return id;
}

HostUserSetting::Nickname settingsNicknameFromText(const std::string& text)
{
    HostUserSetting::Nickname nickname {};
    if (text.size() < size_t(kNicknameTextLength))
        return nickname;
    for (int32 i = 0; i < HostUserSetting::kNicknameSize; ++i)
        nickname[size_t(i)] = settingsHexByte(text.data() + 2 * i);
    return nickname;
}

String settingsHexText(const uint8* bytes, int32 count)
{
    String text;
    for (int32 i = 0; i < count; ++i) {
        String pair;
        pair.printf("%02x", bytes[i]);
        text.append(pair);
    }
    return text;
}

String settingsIdText(uint64 id)
{
    uint8 bytes[8];
    for (int32 i = 0; i < 8; ++i)
        bytes[i] = uint8(id >> (56 - 8 * i));
    return settingsHexText(bytes, 8);
}

bool writeSettingsValue(FXmlWriter& writer, const char8* name, const String& text)
{
    return writer.startElement(name, 0, nullptr, nullptr, false) == kResultOk
        && writer.writeText(text.narrowText(), true) == kResultOk && writer.endElement(name) == kResultOk;
}

} // namespace

NetworkSetup::NetworkSetup(INetworkInterfaceFollower* core, int16 hostProductKind, INetworkInterfaceSource& source)
    : m_core(core)
    , m_hostProductKind(hostProductKind)
{
    m_hostSettings[kTessly] = std::make_unique<HostUserSetting>(*this);
    m_hostSettings[kLumbra] = std::make_unique<HostUserSetting>(*this);
    m_hostProductName.assign(hostProductKind == kTessly ? "Tessly" : "Lumbra");
    bool read = readSettings();
    m_interfaces = std::make_unique<NetworkInterfaceList>(source);
    m_interfaces->build();
    std::lock_guard<std::mutex> guard(m_settingsLock);
    bool changed = currentSetting() && initIdentityLocked();
    if (changed || !read)
        writeSettingsLocked();
}

NetworkSetup::~NetworkSetup()
{
    std::lock_guard<std::mutex> guard(m_settingsLock);
    if (m_unsaved)
        writeSettingsLocked();
}

HostUserSetting* NetworkSetup::currentSetting()
{
    return setting(m_hostProductKind);
}

HostUserSetting* NetworkSetup::setting(int32 hostProductKind)
{
    auto found = m_hostSettings.find(hostProductKind);
    return found == m_hostSettings.end() ? nullptr : found->second.get();
}

OPtr<FNPath> NetworkSetup::settingsPath()
{
    return adoptRef(new FNPath(u"dawSetup.xml", FNPath::kApplicationData, FPath::kFile, nullptr, false));
}

bool NetworkSetup::readSettings()
{
    OPtr<FNPath> path = settingsPath();
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = FStoredFiles::openBounded(fileSystem, *path, kMaxSettingsFileSize, "the defaults are used");
    if (!stream)
        return false;
    MyXmlParser parser(stream);
    parser.parse(nullptr);
    std::lock_guard<std::mutex> guard(m_settingsLock);
    for (const auto& [key, texts] : parser.texts()) {
        HostUserSetting* kept = setting(key);
        if (!kept)
            continue;
        kept->m_workgroupId = settingsIdFromText(texts.workgroupId);
        kept->m_deviceId = settingsIdFromText(texts.deviceId);
        kept->m_nickname = settingsNicknameFromText(texts.nickname);
    }
    closeFileStream(stream.take());
    return true;
}

bool NetworkSetup::writeSettings()
{
    std::lock_guard<std::mutex> guard(m_settingsLock);
    return writeSettingsLocked();
}

bool NetworkSetup::writeSettingsLocked()
{
    OPtr<FNPath> path = settingsPath();
    FNReplacingWriter file(*path);
    FStream* stream = file.stream();
    if (!stream)
        return false;
    bool written = false;
    {
        OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream));
        written = writer->writeLine("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0)
            && writer->writeLine("<!DOCTYPE DAW_EXTENSION>", 0)
            && writer->startElement("UserSetting", 0, nullptr, nullptr, false) == kResultOk;
        for (const auto& [key, kept] : m_hostSettings) {
            const char8* name = key == kTessly ? "TESSLY" : "LUMBRA";
            written = written && writer->startElement(name, 0, nullptr, nullptr, false) == kResultOk
                && writeSettingsValue(*writer, "WorkgroupID", settingsIdText(kept->m_workgroupId))
                && writeSettingsValue(*writer, "Nickname",
                    settingsHexText(kept->m_nickname.data(), HostUserSetting::kNicknameSize))
                && writeSettingsValue(*writer, "DeviceID", settingsIdText(kept->m_deviceId))
                && writer->endElement(name) == kResultOk;
        }
        written = written && writer->endElement("UserSetting") == kResultOk;
    }
    written = written && file.commit();
    m_unsaved = !written;
    return written;
}

bool NetworkSetup::initIdentity()
{
    std::lock_guard<std::mutex> guard(m_settingsLock);
    if (!initIdentityLocked())
        return false;
    m_unsaved = true;
    writeSettingsLocked();
    return true;
}

bool NetworkSetup::initIdentityLocked()
{
    HostUserSetting* current = currentSetting();
    const NetworkInterface* first = m_interfaces ? m_interfaces->at(0) : nullptr;
    if (!current || !first)
        return false;
    uint64 interfaceId = first->interfaceId;
    uint64 deviceId = (interfaceId << 16) | uint64(uint16(m_hostProductKind));
    bool changed = current->m_deviceId != deviceId;
    current->m_deviceId = deviceId;
    if (current->hasNicknameLocked())
        return changed;
    String nickname(m_hostProductName);
    String suffix;
    suffix.printf(" (%02X:%02X:%02X)", unsigned((interfaceId >> 16) & 0xFF), unsigned((interfaceId >> 8) & 0xFF),
        unsigned(interfaceId & 0xFF));
    nickname.append(suffix);
    nickname.toWideString(kCodePageAnsi);
    int32 characters = std::min(nickname.length(), kMaxNicknameCharacters);
    for (int32 i = 0; i < characters; ++i) {
        char16 unit = nickname.getChar16(uint32(i));
        current->m_nickname[size_t(2 * i)] = uint8(unit & 0xFF);
        current->m_nickname[size_t(2 * i + 1)] = uint8(unit >> 8);
    }
    return true;
}

void NetworkSetup::changeSetting(const std::function<void()>& change)
{
    std::lock_guard<std::mutex> guard(m_settingsLock);
    change();
    m_unsaved = true;
    writeSettingsLocked();
}

void NetworkSetup::onInterfaceChange(INetworkInterfaceFollower* context)
{
    NetworkSetup* setup = context ? context->networkSetup() : nullptr;
    if (!setup || !setup->m_interfaces || !setup->m_interfaces->refresh())
        return;
    context->interfacesReplaced();
}
