#pragma once

#include "headamp/PRAM_COMPort.h"

#include "platform/terminal/SerialPort.h"

#include <string>

namespace PRAM {

class PRAM_DataManager;

// The system's serial port of the head amps (termios): it opens the port the parameter
// store's port-name value names (any path that opens as a terminal), and lists the present
// ports into the store's port list. Main thread, but for receive on the port's thread.
class PRAM_COMPortWin final : public PRAM_COMPort {
public:
    static constexpr Quillmark::int32 kReadChunk = 1024;

    // The store is not held.
    explicit PRAM_COMPortWin(PRAM_DataManager* dataManager);
    ~PRAM_COMPortWin() override;

    // Makes the ring and the thread object, then lists the ports.
    void startThread() override;
    Quillmark::int32 open() override;
    Quillmark::int32 close() override;
    Quillmark::int32 write(const Quillmark::uint8* bytes, Quillmark::int32 count) override;
    Quillmark::int32 receive() override;
    // The ports the system names that open now, and the configured port when it opens (a
    // port open already, this one's too, is not listed); a configured port that is not
    // among them is replaced by the first (or emptied).
    void enumeratePorts() override;

    // Where the ports are looked for (tests point them at folders of their own).
    void setPortRoots(std::string sysRoot, std::string devRoot, std::string byIdRoot);

private:
    std::string configuredPort() const;

    PRAM_DataManager* m_dataManager;
    platform::SerialPort m_device;
    std::string m_sysRoot { "/sys/class/tty" };
    std::string m_devRoot { "/dev" };
    std::string m_byIdRoot { "/dev/serial/by-id" };
};

} // namespace PRAM
