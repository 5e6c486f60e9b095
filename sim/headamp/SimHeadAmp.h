#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Serial head amps (eight preamp channels each) behind one pseudo-terminal, written from the
// frame tables of the serial protocol: a search is answered by every unit, reads of the
// unit status, the settings and the five channel arrays are answered, writes are kept. A
// fault makes the next reply split, doubled, corrupt or preceded by a stray byte, or
// silences the units. Single-threaded: serve reads what arrived and answers it.
namespace sim {

struct HeadAmpUnit {
    std::uint8_t id = 0;
    std::uint8_t status = 0;
    std::array<std::uint8_t, 8> text {};
    std::uint8_t setting10 = 0;
    std::uint8_t setting25 = 0;
    std::uint8_t setting26 = 5;
    std::uint8_t status27 = 0;
    // Wire bytes of the arrays: gain, phantom, filter switch, trim, filter frequency.
    std::array<std::array<std::uint8_t, 8>, 5> arrays {};
};

enum class HeadAmpFault { None,
    Split,
    Double,
    Checksum,
    Stray,
    Length,
    Silence };

class SimHeadAmp {
public:
    // Opens the pseudo-terminal; check ok().
    explicit SimHeadAmp(std::vector<std::uint8_t> unitIds);
    ~SimHeadAmp();
    SimHeadAmp(const SimHeadAmp&) = delete;
    SimHeadAmp& operator=(const SimHeadAmp&) = delete;

    bool ok() const { return m_master >= 0; }
    const std::string& path() const { return m_path; }
    int descriptor() const { return m_master; }

    // The next replies carry the fault (Silence: until cleared with None).
    void setFault(HeadAmpFault fault) { m_fault = fault; }
    // Closes this side: the port reads nothing and its writes fail.
    void unplug();
    // Reads what arrived, answers every complete request; answers the requests taken, each
    // as hex text in requests().
    int serve();
    const std::vector<std::string>& requests() const { return m_requests; }
    HeadAmpUnit* unit(std::uint8_t id);
    // The unit tells of one channel's byte of an array (0 to 4) unasked, as the array read's
    // reply for that channel alone, as after a change made on the unit itself.
    void report(const HeadAmpUnit& unit, int array, std::uint8_t channel);
    // The unit sends, unasked, its answer to a read of all eight channels of array (0 to 4);
    // false without such a unit or array.
    bool tell(std::uint8_t id, int array);

private:
    void handle(const std::vector<std::uint8_t>& frame);
    void reply(std::uint8_t command, std::uint8_t unit, const std::vector<std::uint8_t>& data);
    void send(std::vector<std::uint8_t> bytes);

    int m_master = -1;
    std::string m_path;
    std::vector<HeadAmpUnit> m_units;
    std::vector<std::uint8_t> m_held;
    std::vector<std::string> m_requests;
    HeadAmpFault m_fault = HeadAmpFault::None;
};

} // namespace sim
