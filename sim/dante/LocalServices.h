#pragma once

#include "sim/common/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The computer's local Dante services as the Dante module reaches them, written from their
// byte tables: the CMM configuration service (DGCP2, protocol 0x1001, on 127.0.0.1:8850)
// and the conmon server (the local conmon protocol on 127.0.0.1:8900). Commands from the
// input stop and restart either service, change the configuration and inject monitoring
// messages of the devices it knows.
class LocalServices {
public:
    struct Interface {
        std::string name;
        std::uint32_t index = 0;
        std::uint32_t address = 0; // network order
    };
    struct Device {
        std::string name;
        std::uint8_t id[8] = {};
        std::uint16_t process = 0;
    };
    struct Config {
        std::uint16_t cmmPort = 8850;
        std::uint16_t conmonPort = 8900;
        // The conmon protocol version the server speaks: 0x1503, or older to make the
        // client fall back.
        std::uint16_t conmonVersion = 0x1503;
        std::string deviceName = "pc-dante";
        std::vector<Interface> interfaces;
        std::vector<Device> devices;
        // Starts with an invalid configuration (no current interface).
        bool invalidConfig = false;
    };

    explicit LocalServices(Config config);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    bool start();
    // Serves both services and the commands of input until it ends or SIGTERM comes:
    // "cmm stop|start|invalid|ready|current NAME [NAME]", "conmon stop|start",
    // "inject DEVICE TYPE [VALUE1 [VALUE2]]" (a monitoring message of the status channel
    // with a vendor body of that type). Each command is answered "ok" or "error".
    void run(int input);

private:
    struct Peer {
        bool known = false;
        std::uint8_t address[16] = {};
        std::uint32_t length = 0;
        std::int64_t lastHeard = 0;
    };

    bool openCmm();
    bool openConmon();
    void serveCmm();
    void serveConmon();
    bool command(const std::string& line);
    void sendTo(int socket, const Peer& peer, const Bytes& message);

    Bytes cmmHeader(std::uint16_t length, std::uint16_t seqnum, std::uint16_t opcode, std::uint16_t result) const;
    Bytes cmmOptions() const;
    Bytes cmmState() const;
    void cmmEvent(std::uint16_t opcode, const Bytes& body);
    void setCurrentFromRequest(const Bytes& body);

    Bytes conmonConnectResponse(const Bytes& request) const;
    Bytes conmonSubscribeResponse(const Bytes& request) const;
    Bytes conmonHeader(std::uint16_t version, std::size_t size, std::uint16_t seqnum, std::uint16_t opcode,
        std::uint16_t status) const;
    bool inject(const std::string& device, std::uint16_t type, std::uint32_t value1, std::uint32_t value2);

    Config m_config;
    int m_cmm = -1;
    int m_conmon = -1;
    Peer m_cmmPeer;
    Peer m_conmonPeer;
    std::uint16_t m_conmonClientVersion = 0;
    std::uint16_t m_cmmSeqnum = 0;
    std::uint16_t m_conmonSeqnum = 0;
    std::uint16_t m_status = 1;
    std::vector<std::string> m_current;
};

} // namespace sim
