// Feeds every file of the folders named on the command line to a fuzz target's entry
// point, once each, so that the normal test build replays the corpus and the inputs that
// once found a fault. A folder that does not exist counts as empty.
//
// With "--mutate-seconds=N" it then feeds mutated copies of those inputs (bytes changed,
// inserted, removed, cut off) for about N seconds: a short fuzzing run that needs no
// fuzzing compiler. The seed is fixed, so a run that fails fails again the same way.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// One of a few small changes to input.
void mutate(Input& input, std::mt19937& random)
{
    auto pick = [&random](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound)(random); };
    switch (pick(4)) {
    case 0: // change a byte
        if (!input.empty())
            input[pick(input.size() - 1)] = std::uint8_t(pick(255));
        break;
    case 1: // flip a bit
        if (!input.empty())
            input[pick(input.size() - 1)] ^= std::uint8_t(1u << pick(7));
        break;
    case 2: // insert a byte, often an extreme one
        input.insert(input.begin() + std::ptrdiff_t(pick(input.size())), pick(1) ? 0xFF : std::uint8_t(pick(255)));
        break;
    case 3: // remove a byte
        if (!input.empty())
            input.erase(input.begin() + std::ptrdiff_t(pick(input.size() - 1)));
        break;
    default: // cut off the end
        input.resize(pick(input.size()));
        break;
    }
}

void fuzzFor(const std::vector<Input>& seeds, int seconds)
{
    std::mt19937 random(20261217);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long runs = 0;
    while (!seeds.empty() && std::chrono::steady_clock::now() < end) {
        Input input = seeds[std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(random)];
        for (int steps = 1 + int(random() % 4); steps > 0; --steps)
            mutate(input, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("fuzzed %ld mutated inputs\n", runs);
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int replayed = 0;
    int mutateSeconds = 0;
    std::vector<Input> seeds;
    const char* option = "--mutate-seconds=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            mutateSeconds = std::atoi(argv[i] + std::strlen(option));
    }
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (!fs::is_directory(argv[i], error))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[i])) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream stream(file, std::ios::binary);
            std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            // An exact-size copy, so that a read past the end is caught.
            std::vector<std::uint8_t> exact(input);
            LLVMFuzzerTestOneInput(exact.data(), exact.size());
            ++replayed;
            if (mutateSeconds > 0)
                seeds.push_back(std::move(input));
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    if (mutateSeconds > 0)
        fuzzFor(seeds, mutateSeconds);
    return 0;
}
