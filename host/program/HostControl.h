#pragma once

#include <cstddef>
#include <string>

namespace hostsim {

class Host;

// The host's line commands, as a script or a test sends them through the control socket:
//   load <path>           loads a module and starts its service (a relative path is taken
//                         from the host's current folder)
//   set <path> <value>    sets the attribute at path (the value is the line's last word)
//   get <path>            the attribute's value, or the value of a mixer object by the name
//                         that the record gives it ("Mixer/Kick/volume")
//   pump [n]              n idle passes (1 when not given)
//   volume <channel> <dB> sets the mixer channel's "volume" to that gain in decibels
//   colour <channel> <[AA]RRGGBB>  sets the mixer channel's "colorspec" (six hex digits
//                         opaque, eight with their alpha)
//   select <channel>      selects the mixer channel alone, as the host's user does: its
//                         "selected" and its track (HostMixer::selectChannel)
//   scroll <device> <n>   scrolls the console device's window so that it starts at mixer
//                         channel n (0 first), as the host's user scrolls it
//   monitor <n>           switches the control room's "outputSelect" to its monitor n (1
//                         first: the n-th speaker output), notifying
//   routes <n> [<gain>]   the audio driver's direct monitoring asks its current object for n
//                         routes (HostDirectMonitorDriver), route k from the card's input
//                         k % 16 to its output k / 16 % 16, at gain (1 when not given); the
//                         record then says the time stamp that the object wrote
//   stagebox <n>          the stage box the head-amp module publishes on audio input n (0
//                         first), read through the module's parameter accessor: its family
//                         and values ("voa gain 30 phantom 0 ..."), or "none"
//   adr <name> <text>     sets the ADR controller's value of that name (HostADRController)
//                         from the text
//   adr <track> [<channel>]  makes the mixer channel (none when not given) the ADR
//                         controller's track "ADRGuideTrack" or "ADRMAndETrack"
//   adr close             the ADR controller closes (studio-host --application Tessly has one)
//   value <path> <n>...   sets the value at path of the window opened last that is open to
//                         each n in turn; without n, its text
//   type <path> <text>    sets that value from the text as its field's user types it
//   menu <path>           the entries of that menu value by flat position, "<sub-menu>/<title>"
//                         a line (a block ended by an empty line)
//   choose <path> <n>     chooses the entry at flat position n of that menu value as its popup's
//                         user does: its target is told
//   stored <section>/<key>  the host store's entry: its UTF-16 text, else what get reads
//   dump                  the object tree, then the record, as indented lines
//   record                the record's lines added since the last "record", each after the
//                         time it was added at: seconds of the system's monotonic clock
//   quit                  ends the host's run
//   help                  the commands, one a line
// Each command gets one reply line ("ok ...", the value, or "error ..."); dump's reply is a
// block of lines ended by an empty one, and so are record's, menu's and help's.
class HostControl {
public:
    // pump answers "ok" after at most this many passes.
    static constexpr int kMaximumPumps = 100000;
    // routes asks for at most this many routes, spread over this many inputs and outputs.
    static constexpr int kMostRoutes = 4096;
    static constexpr int kRouteSpread = 16;
    // stored reads at most this many UTF-16 units of a text, its end included.
    static constexpr int kStoredTextUnits = 1024;

    explicit HostControl(Host& host)
        : m_host(host)
    {
    }

    // The reply to line (without its end of line), ending with its own end of line.
    std::string execute(const std::string& line);
    // Whether "quit" came.
    bool quitRequested() const { return m_quit; }

private:
    std::string load(const std::string& argument);
    std::string set(const std::string& argument);
    std::string get(const std::string& argument);
    std::string pump(const std::string& argument);
    std::string volume(const std::string& argument);
    std::string colour(const std::string& argument);
    std::string select(const std::string& argument);
    std::string scroll(const std::string& argument);
    std::string monitor(const std::string& argument);
    // Chooses the device-menu entry of the class named by the argument.
    std::string device(const std::string& argument);
    // Writes the picture of the window opened last that is open to the file of the argument.
    std::string shot(const std::string& argument);
    // Sets a value of the window opened last that is open (its path, then the numbers) to
    // each number in turn, all in one pass of the main thread.
    std::string windowValue(const std::string& argument);
    // Sets a value of the window opened last that is open (its path, then the text) from the
    // text, as its field's user types it.
    std::string typeWindowText(const std::string& argument);
    // The entries of a menu value of the window opened last that is open, a line each.
    std::string windowMenu(const std::string& argument);
    // Chooses an entry of a menu value of the window opened last that is open (its path, then
    // the entry's flat position).
    std::string chooseWindowMenuEntry(const std::string& argument);
    // The host store's entry of the argument ("section/key"): its UTF-16 text, else its
    // integer or 8-bit text as get reads them.
    std::string stored(const std::string& argument);
    // Queues the file the next file dialog answers; no argument: the dialog is cancelled.
    std::string file(const std::string& argument);
    std::string routes(const std::string& argument);
    std::string stageBox(const std::string& argument);
    // Sets a value or a track of the host's ADR controller, or closes it.
    std::string adr(const std::string& argument);
    std::string dump();
    std::string recordSinceLast();

    Host& m_host;
    bool m_quit = false;
    // The number of the next record line that "record" answers.
    std::size_t m_recordRead = 0;
};

} // namespace hostsim
