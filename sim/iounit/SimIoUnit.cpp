#include "sim/iounit/SimIoUnit.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace sim {

namespace {

constexpr std::uint16_t kFirstIoUnitModel = 80;
constexpr std::uint16_t kLastIoUnitModel = 83;
// The model of the MADI and Dante interface (the low bits of its descriptor, 0x53).
constexpr std::uint16_t kMadiInterfaceModel = 0x53;
// A direct-monitoring item's payload: 04, the command (00 a route batch, 01 the close), two
// zero bytes, then for a batch a 32-bit count and that many 8-byte route records.
constexpr std::uint8_t kDirectMonitorMark = 0x04;
constexpr std::uint8_t kRouteCommand = 0x00;
constexpr std::uint8_t kCloseCommand = 0x01;
constexpr std::size_t kCommandHead = 4;
constexpr std::size_t kRouteRecordBytes = 8;
// The host splits its routes into batches of at most this many records.
constexpr std::uint32_t kMaxBatchRecords = 256;

std::string keyText(std::uint64_t key)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

// The direct-monitoring command as a trace line: "route COUNT RECORD..." or "close"; a
// batch whose count does not match its bytes says so.
std::string directMonitorLine(const Bytes& payload)
{
    if (payload[1] == kCloseCommand)
        return payload.size() == kCommandHead ? "close" : "close with extra bytes " + hex(payload);
    if (payload[1] != kRouteCommand || payload.size() < kCommandHead + 4)
        return "unknown direct-monitoring command " + hex(payload);
    const std::uint32_t count = std::uint32_t(get16(payload, kCommandHead)) << 16 | get16(payload, kCommandHead + 2);
    const std::size_t records = (payload.size() - kCommandHead - 4) / kRouteRecordBytes;
    if (count > records)
        return "route batch of " + std::to_string(count) + " records holding " + std::to_string(records);
    if (count > kMaxBatchRecords)
        return "route batch of " + std::to_string(count) + " records, more than " + std::to_string(kMaxBatchRecords);
    std::string line = "route " + std::to_string(count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto first = payload.begin() + std::ptrdiff_t(kCommandHead + 4 + index * kRouteRecordBytes);
        line += " " + hex(Bytes(first, first + kRouteRecordBytes));
    }
    return line;
}

} // namespace

bool SimIoUnit::validModels(const std::vector<std::uint16_t>& models)
{
    if (models.empty() || models.size() > kMaxRacks)
        return false;
    for (std::uint16_t model : models) {
        if (model < kFirstIoUnitModel || model > kLastIoUnitModel)
            return false;
    }
    return true;
}

std::uint64_t SimIoUnit::unitKey(std::size_t index, std::uint16_t model)
{
    return kFirstRackKey + (std::uint64_t(index) << 16) + model;
}

SimIoUnit::SimIoUnit(Settings settings, Recorder& trace)
    : m_settings(std::move(settings))
    , m_trace(trace)
    , m_sessionRecord(m_settings.sessionRecord)
{
    for (std::size_t index = 0; index < m_settings.models.size(); ++index) {
        SimUnit::Settings unit;
        unit.modelId = m_settings.models[index];
        unit.deviceId = unitKey(index, unit.modelId);
        const std::u16string number(1, char16_t(u'1' + index));
        unit.name = index < m_settings.names.size()
            ? m_settings.names[index]
            : (unit.modelId == kMadiInterfaceModel ? u"MADI and Dante interface " : u"I/O rack ") + number;
        if (!m_settings.captureFolder.empty()) {
            unit.link.captureFolder = m_settings.captureFolder + "/rack-" + std::to_string(index);
            ::mkdir(unit.link.captureFolder.c_str(), 0755);
        }
        // The links deliver the host's items from their own threads.
        unit.link.onItem = [this, index](bool, std::uint8_t, const VrcmItem& item) { onHostItem(index, item); };
        m_racks.push_back(std::make_unique<SimUnit>(std::move(unit), m_sessionRecord));
    }
    m_commandsCaptured.assign(m_racks.size(), 0);
}

bool SimIoUnit::join(const std::string& address, std::uint16_t port, std::string* failure)
{
    for (std::size_t index = 0; index < m_racks.size(); ++index) {
        SimUnit& rack = *m_racks[index];
        const std::string name = "rack " + std::to_string(index) + " key "
            + keyText(unitKey(index, m_settings.models[index])) + " role "
            + std::to_string(kFirstDeviceRole + index);
        const std::string why = rack.joinDawAwaited(address, port, false, m_settings.awaitTimeout);
        if (!why.empty()) {
            m_trace.line(name + " could not join " + address + " port " + std::to_string(port) + ": " + why);
            if (failure)
                *failure = name + ": " + why;
            return false;
        }
        m_trace.line(name + " joined");
    }
    return true;
}

void SimIoUnit::sendPresence(PresenceSender& sender)
{
    for (const std::unique_ptr<SimUnit>& rack : m_racks)
        sender.send(presenceDatagram(rack->presence(0)));
}

void SimIoUnit::onHostItem(std::size_t rack, const VrcmItem& item)
{
    const std::string name = "rack " + std::to_string(rack) + " ";
    if (item.type == kHostSetupItem) {
        m_trace.line(name + "setup " + std::to_string(item.payload.size()) + " bytes");
        return;
    }
    if (item.type != kControlItem || item.payload.size() < kCommandHead || item.payload[0] != kDirectMonitorMark)
        return;
    captureCommand(rack, item.payload);
    m_trace.line(name + directMonitorLine(item.payload));
}

void SimIoUnit::captureCommand(std::size_t rack, const Bytes& payload)
{
    if (m_settings.captureFolder.empty())
        return;
    std::size_t number = 0;
    {
        std::lock_guard<std::mutex> lock(m_captureLock);
        number = ++m_commandsCaptured[rack];
    }
    const std::string path
        = m_settings.captureFolder + "/rack-" + std::to_string(rack) + "/zvdm-" + std::to_string(number) + ".bin";
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
}

} // namespace sim
