#pragma once

#include <QString>

#include <array>

// The KVM serial data of one console function: the port texts of DAW A to C and of the
// three main modes, and the line settings.
struct SerialSetupEntry {
    static constexpr int PortCount = 6;

    std::array<QString, PortCount> ports;
    int bitRate = 19200;
    int dataBits = 8;
    double stopBits = 1.0;
    int parity = 0;
};
