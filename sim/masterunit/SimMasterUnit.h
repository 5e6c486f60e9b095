#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/ControlItems.h"
#include "sim/common/MonoPicture.h"
#include "sim/common/Recorder.h"
#include "sim/masterunit/PanelRelay.h"
#include "sim/unit/SimUnit.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

namespace sim {

// A master unit joined to a DAW host's remote-control and monitor sessions: it sends the
// switch, encoder, touch, display-mode and numeric-pad items of its command lines on its
// control connection, among them the DSP sub-page keys that set the channel function and the
// knobs of the EQ tab's type lists; it decodes the knob and keypad LEDs, small display
// pictures, display modes, keypad-focus and numeric-pad events the host sends. Its panel
// relay (PanelRelay) is the RFB client of the host's framebuffer tunnel (the host's
// framebuffer data items, class 2 kind 0 on port role 3; what the client sends goes back as
// such items on port role 3 of the monitor session) and serves RFB viewers on a local port
// of 127.0.0.1 from its copy of the panel. The keys of the numeric keypad are typed to the
// panel as the framebuffer key events the console writes for them into the tunnel, each
// whole between the relay's and the viewers' messages, once the tunnel's RFB session is
// open. One trace line per item either way, and one ("link ended: ...") for each of its links
// that the host ends, saying why.
class SimMasterUnit {
public:
    struct Settings {
        // The low 16 bits are the unit's kind, 0x0010 for a master unit.
        std::uint64_t unitKey { 0x0011223344550010ull };
        std::chrono::milliseconds awaitTimeout { 10000 };
        // Where the session's own events go (joins, frames); nowhere when empty.
        std::string sessionRecord;
        // The moment the trace's times count from; the start when not given.
        std::optional<std::chrono::steady_clock::time_point> traceOrigin;
    };

    static constexpr int kDeviceRole = 32;
    static constexpr std::uint8_t kFramebufferPortRole = 3;

    SimMasterUnit(Settings settings, Recorder& trace);
    // Closes the relay and its viewers.
    ~SimMasterUnit();
    SimMasterUnit(const SimMasterUnit&) = delete;
    SimMasterUnit& operator=(const SimMasterUnit&) = delete;

    // Joins the monitor session (port roles 3, 1, 2) and the remote-control session (3, 1)
    // and waits for the answers; false when a connection failed or the host refused, which
    // the trace and failure (when given) then say.
    bool join(const std::string& address, std::uint16_t remotePort, std::uint16_t monitorPort,
        std::string* failure = nullptr);
    // Listens on 127.0.0.1 (port 0: a free one) for the relay's viewers; the port, or empty.
    std::optional<std::uint16_t> openRelay(std::uint16_t port);
    // Runs one command line; false (with a trace line saying why) for a line that is refused
    // or an await that timed out:
    //   switch AREA ELEMENT VALUE, encoder AREA ELEMENT STEPS, touch AREA ELEMENT VALUE,
    //   jog MS POSITION... (the jog wheel's positions, 0 to 1023, one report each, MS
    //   milliseconds apart),
    //   display-mode MODE, numpad MODE FLAG, channel-function N (1 plug-in, 2 dynamics,
    //   3 EQ: a press and a release of its DSP sub-page key), eq-type-turn BAND STEPS and
    //   eq-type-push BAND (the knob of the EQ tab's type list of band 1 to 4; a push is a
    //   press and a release), await framebuffer, await led AREA ELEMENT, await display-mode
    //   MODE, await keypad-focus VALUE, await relay-closed, wait MS, key NAME... (keypad
    //   keys, each pressed and let go: 0 to 9, ".", "+", "-", Delete, BackSpace, Return,
    //   Escape, Right, Left, Insert; refused until the tunnel's RFB session is open), leds AREA
    //   (the capture: one trace line per link, "leds remote|monitor area A:" and the last
    //   LED item of each element of the area that came on the link, "E=R,G,B" with ",dim"
    //   for a dimmed one, by element; a link without any gives no line); await relay-closed
    //   waits until a viewer of the relay left; gpio BYTE... (1 to 8 GPIO input bytes, each
    //   group << 4 plus four states), await gpio-outputs BYTE... (until the host sent
    //   these GPIO output bytes; each output item is traced as "gpio outputs" and its bytes
    //   in hex), picture AREA ELEMENT FILE (the last display picture of the element as a PNG
    //   file, each pixel 4 x 4; refused when none came). Ring LED items are traced as "ring"
    //   with their levels and flag, display pictures with their lit pixels; await led AREA
    //   ELEMENT waits for either as for an LED.
    bool runCommand(const std::string& line);
    int failures() const { return m_failures.load(); }

private:
    SimUnit::Settings unitSettings();
    PanelRelay::Hooks relayHooks();
    void onHostItem(bool monitor, std::uint8_t portRole, const VrcmItem& item);
    // Traces the capture of area's LEDs, one line per link.
    void traceLeds(int area);
    bool writePicture(int area, int element, const std::string& path);
    void onFramebuffer(std::uint8_t portRole, const Bytes& bytes);
    void onAttribute(std::uint8_t portRole, const control::HostOutput& output);
    void onGpioOutputs(std::uint8_t portRole, const Bytes& bytes);
    bool sendReport(const control::MasterReport& report, const std::string& meaning);
    bool channelFunction(int function);
    bool jogWheel(std::uint64_t gapMs, const std::vector<std::uint64_t>& positions);
    bool eqTypeKnob(int band, control::MasterReport::Kind kind, std::int32_t value);
    // Presses and lets go each named keypad key; false at the first that cannot be typed.
    bool typeKeys(const std::string& names);
    // One item of tunnel data from the unit, whole.
    bool sendTunnelData(const std::uint8_t* bytes, std::size_t count);
    bool send(const Bytes& payload, const std::string& meaning);
    // Waits until done() holds, under the lock; false (and a failure) on time-out.
    template<class Done>
    bool await(const std::string& what, Done done);
    // A line of the trace, timed now unless a moment is given.
    void traceLine(const char* party, const std::string& meaning,
        std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now());

    Settings m_settings;
    Recorder& m_trace;
    Recorder m_sessionRecord;
    std::chrono::steady_clock::time_point m_started;
    // What the unit's receive threads and the relay's threads record: declared before both,
    // so that it outlives those threads, which end with the relay and the unit.
    std::atomic<int> m_failures { 0 };
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::size_t m_framebufferBytes { 0 };
    // Knob LEDs and pictures seen, by area << 8 | element.
    std::vector<int> m_leds;
    // The last LED item of each element, by link (monitor session or not), area and
    // element: "R,G,B" and ",dim" for a dimmed one.
    std::map<std::tuple<bool, int, int>, std::string> m_ledStates;
    // The display modes and keypad focus values the host sent, in order.
    std::vector<int> m_displayModes;
    std::vector<int> m_keypadFocus;
    // The last display picture of each element, by area << 8 | element.
    std::map<int, MonoPicture> m_pictures;
    // The GPIO output items the host sent, their bytes in hex, in order.
    std::vector<std::string> m_gpioOutputs;
    bool m_relayClosed { false };
    // Held while an item of tunnel data goes out, so that keys and the client's bytes do
    // not interleave.
    std::mutex m_tunnelLock;
    // The session the host's tunnel data came on last, which the unit's tunnel data goes
    // through: a host may greet on the remote-control session before the monitor session is
    // joined.
    std::atomic<bool> m_tunnelViaMonitor { true };
    // Before the unit, whose receive threads hand it the tunnel's bytes until it ends.
    PanelRelay m_relay;
    SimUnit m_unit;
};

} // namespace sim
