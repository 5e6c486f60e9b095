// Browsing 4 devices of 64 channel adverts each from a real avahi-daemon: the time until
// every channel is in the node tree, with the most threads and descriptors the process
// held meanwhile, beside avahi-browse -rt resolving the same adverts. Needs root and
// namespaces: the program runs itself again inside in-network-namespace.sh and
// with-avahi-daemon.sh; elsewhere the benchmarks report that they were skipped.
#include "dante/stack/browse/BrowseAdhoc.h"
#include "dante/stack/io/Environment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace dante;

namespace {

constexpr int kDevices = 4;
constexpr int kChannels = 64;
// 4 x 64 = 256 channels, the number both benchmarks wait for. The device adverts are not part of
// it.
constexpr int kChannelAdverts = kDevices * kChannels;

// Counts the names that do not begin with a dot, and gives 0 for a folder that cannot be opened.
// For /proc/self/fd the result includes the descriptor opendir() itself holds: a process with just
// its three standard streams gives 4.
std::size_t entries(const char* folder)
{
    std::size_t count = 0;
    if (DIR* dir = opendir(folder)) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

// Writes one avahi service file. The values go into the XML unescaped, so callers must pass text
// without characters such as & or <.
void writeService(const std::string& folder, const std::string& file, const std::string& name,
    const std::string& type, int port, const std::vector<std::string>& txt)
{
    std::ofstream out(folder + "/" + file + ".service");
    out << "<?xml version=\"1.0\" standalone='no'?>\n<!DOCTYPE service-group SYSTEM \"avahi-service.dtd\">\n"
        << "<service-group><name>" << name << "</name><service><type>" << type << "</type><port>" << port
        << "</port>";
    for (const std::string& record : txt)
        out << "<txt-record>" << record << "</txt-record>";
    out << "</service></service-group>\n";
}

// The adverts, written once into the daemon's service folder.
const char* publishAdverts()
{
    // Null means the adverts are there; otherwise the text is the reason the caller gives for
    // skipping. The same variable tells runInNamespace() that this is already the inner run.
    const char* folder = std::getenv("QM_AVAHI_SERVICES");
    if (!folder)
        return "needs root and namespaces (run by itself beside avahi-daemon)";
    // Both benchmarks call this function; the files are written by whichever runs first.
    static bool written = false;
    if (written)
        return nullptr;
    // One device file and 64 channel files each, 260 files in all, with channel names from "In
    // 1@dev0" to "In 64@dev3".
    for (int d = 0; d < kDevices; ++d) {
        std::string device = "dev" + std::to_string(d);
        writeService(folder, device, device, "_netaudio-arc._udp", 4440, { "arcp_vers=2.8.0", "mf=_0a1b" });
        for (int c = 1; c <= kChannels; ++c) {
            writeService(folder, device + "-" + std::to_string(c), "In " + std::to_string(c) + "@" + device,
                "_netaudio-chan._udp", 4455,
                { "id=" + std::to_string(c), "rate=48000", "enc=24", "default" });
        }
    }
    written = true;
    // Until the daemon has announced them all.
    for (int i = 0; i < 100; ++i) {
        // -t ends avahi-browse once it has listed what is known, and -p prints one line per find,
        // starting with + for a service seen. grep prints the number of those lines.
        std::string count = "avahi-browse -pt _netaudio-chan._udp 2>/dev/null | grep -c '^+' ";
        if (FILE* pipe = popen(count.c_str(), "r")) {
            int listed = 0;
            if (std::fscanf(pipe, "%d", &listed) != 1)
                listed = 0;
            pclose(pipe);
            if (listed >= kChannelAdverts)
                return nullptr;
        }
        // With 100 rounds this waits at least 10 s before giving up, plus the time the commands
        // take.
        usleep(100'000);
    }
    return "the daemon did not announce the adverts";
}

// Walks the whole tree on each call. A channel whose name is still empty does not count as
// arrived.
std::size_t channelsInTree(db_browse_network* tree)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < tree->devices.count; ++i) {
        db_browse_device* device = tree->devices[i];
        for (std::size_t c = 0; c < device->channels.count; ++c)
            count += device->channels[c]->name[0] != '\0';
    }
    return count;
}

void BM_BrowseEngineUntilEveryChannel(benchmark::State& state)
{
    if (const char* skip = publishAdverts()) {
        state.SkipWithError(skip);
        return;
    }
    aud_env* env = nullptr;
    // One environment serves all iterations and is released after the last browse is deleted.
    aud_env_acquire_shared(&env);
    db_browse_config config {};
    config.networkCount = 1;
    config.networkMask = 1;
    config.acceptLocalhost = 1;
    config.resolveTimeout = { 30, 0 };
    const unsigned types = DB_TYPE_MEDIA_DEVICE | DB_TYPE_MEDIA_CHANNEL;
    // Kept outside the loop, so the counters report the highest value of all iterations.
    std::size_t threads = 0, descriptors = 0;
    for (auto _ : state) {
        // Tree and browse are made anew in each iteration, so no run starts with channels found by
        // the one before.
        db_browse_network* tree = nullptr;
        db_adhoc_browse* browse = nullptr;
        db_browse_network_new(types, &config, &tree);
        db_adhoc_browse_new(env, types, tree, &browse);
        db_adhoc_browse_start_config(browse, &config);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Each pass asks for the sockets, waits on them and lets the engine process them. The
        // timeout in wait brings the loop back to the deadline check even when nothing arrives.
        while (channelsInTree(tree) < kChannelAdverts && std::chrono::steady_clock::now() < deadline) {
            aud_socket_set set;
            db_adhoc_browse_get_fdset(browse, &set);
            aud_utime_t wait { 0, 100'000 };
            aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr);
            db_adhoc_browse_process_fdset(browse, &set, nullptr);
            // Sampled once per pass after processing, so a peak between two samples is not seen.
            // Reading /proc is part of the measured time.
            threads = std::max(threads, entries("/proc/self/task"));
            descriptors = std::max(descriptors, entries("/proc/self/fd"));
        }
        // The loop ends for a full tree as well as for the deadline; this tells them apart.
        if (channelsInTree(tree) < kChannelAdverts)
            state.SkipWithError("not every channel arrived within a minute");
        // The browse was given the tree, so it goes first.
        db_adhoc_browse_delete(browse);
        db_browse_network_delete(tree);
    }
    aud_env_release(env);
    state.counters["channels"] = kChannelAdverts;
    state.counters["most threads"] = static_cast<double>(threads);
    state.counters["most descriptors"] = static_cast<double>(descriptors);
}
BENCHMARK(BM_BrowseEngineUntilEveryChannel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The reference: avahi-browse resolving the same channel adverts until it has them all.
void BM_AvahiBrowseResolvingTheSameAdverts(benchmark::State& state)
{
    if (const char* skip = publishAdverts()) {
        state.SkipWithError(skip);
        return;
    }
    for (auto _ : state) {
        int resolved = 0;
        // -r resolves each service and prints a line starting with = for it. The measured time
        // includes starting the shell and both programs.
        if (FILE* pipe = popen("avahi-browse -rpt _netaudio-chan._udp 2>/dev/null | grep -c '^='", "r")) {
            if (std::fscanf(pipe, "%d", &resolved) != 1)
                resolved = 0;
            pclose(pipe);
        }
        // A pipe that did not open or printed no number leaves resolved at 0 and ends up here too.
        if (resolved < kChannelAdverts)
            state.SkipWithError("avahi-browse did not resolve every channel");
    }
    state.counters["channels"] = kChannelAdverts;
}
// Real time, because the work is done in child processes and hardly shows in this process's own
// CPU time.
BENCHMARK(BM_AvahiBrowseResolvingTheSameAdverts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs the program again beside its own avahi-daemon; false when that cannot be done.
bool runInNamespace(int argc, char** argv)
{
    // The variable marks the inner run; without this check the program would start itself again
    // without end.
    if (std::getenv("QM_AVAHI_SERVICES") || geteuid() != 0)
        return false;
    std::string command = std::string(QM_DANTE_TESTS_DIR) + "/in-network-namespace.sh " + QM_DANTE_TESTS_DIR
        + "/with-avahi-daemon.sh";
    // Starts at argv[0], so the program's own path follows the scripts. The quotes keep the shell
    // from splitting or interpreting an argument such as --benchmark_filter=A|B; an argument must
    // not contain a single quote itself.
    for (int i = 0; i < argc; ++i)
        command += std::string(" '") + argv[i] + "'";
    int status = std::system(command.c_str());
    // A script that failed or was killed gives false, and main() then goes on in this process,
    // where the benchmarks report themselves as skipped.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before Initialize(), which removes the benchmark flags from argv; the inner run
    // would not get them otherwise. On success the inner run has already printed the results.
    if (runInNamespace(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
