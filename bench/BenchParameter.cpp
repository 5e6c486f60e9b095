/*
 * Collects parameters and registration functions from static objects, then serves them to main in
 * two steps. Constructors only append to two lists; readCommandLine later sets values and closes
 * the gaps in the argument array, and registerBenchmarks runs the stored functions. That order
 * matters, because a registration run earlier would see the defaults.
 */
#include "BenchParameter.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Quillmark {
namespace {

// The program's parameters and registrations, in the order their static objects were made.
std::vector<BenchParameter*>& parameters()
{
    // Made on the first call, so a static object in another source file finds the list ready
    // whatever order the files are initialized in.
    static std::vector<BenchParameter*> list;
    return list;
}

std::vector<void (*)()>& registrations()
{
    static std::vector<void (*)()> list;
    return list;
}

} // namespace

BenchParameter::BenchParameter(const char* name, std::int64_t fallback, std::int64_t least, std::int64_t most,
    const char* meaning)
    : m_name(name)
    , m_value(fallback)
    , m_least(least)
    , m_most(most)
    , m_meaning(meaning)
{
    // The list keeps a bare pointer, so the parameter must outlive every later use of the list.
    parameters().push_back(this);
}

std::int64_t BenchParameter::value() const
{
    return m_value;
}

BenchParameter::Registration::Registration(void (*registerBenchmarks)())
{
    registrations().push_back(registerBenchmarks);
}

bool BenchParameter::take(const std::string& text)
{
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and stops at the first character that does not fit: "12k" leaves
    // stop at the k, short of end. Empty text and numbers too large for 64 bits come back as
    // errors. The old value stays unless all checks pass.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || number < m_least || number > m_most) {
        std::fprintf(stderr, "--%s=%s: give a whole number from %lld to %lld (%s)\n", m_name, text.c_str(),
            static_cast<long long>(m_least), static_cast<long long>(m_most), m_meaning);
        return false;
    }
    m_value = number;
    return true;
}

bool BenchParameter::readCommandLine(int& argc, char** argv)
{
    // Slot 0, the program's name, stays. Kept arguments move down in place, and kept never passes
    // index, so no unread argument is overwritten.
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--help" && !parameters().empty()) {
            std::printf("The program's parameters (--name=value, with their defaults):\n");
            for (const BenchParameter* parameter : parameters())
                std::printf("  --%s=%lld  %s (%lld to %lld)\n", parameter->m_name,
                    static_cast<long long>(parameter->m_value), parameter->m_meaning,
                    static_cast<long long>(parameter->m_least), static_cast<long long>(parameter->m_most));
            std::printf("\n");
        }
        BenchParameter* named = nullptr;
        for (BenchParameter* parameter : parameters()) {
            // The equals sign is part of the prefix, so a parameter named "row" does not claim
            // "--rows=5".
            const std::string prefix = std::string("--") + parameter->m_name + "=";
            if (argument.compare(0, prefix.size(), prefix) == 0)
                named = parameter;
        }
        if (!named) {
            argv[kept++] = argv[index];
            continue;
        }
        // The 3 covers the two dashes and the equals sign: for "--rows=5" the text starts at 4 + 3
        // = 7, the "5".
        if (!named->take(argument.substr(std::strlen(named->m_name) + 3)))
            return false;
    }
    argc = kept;
    // Keeps the array ended by a null pointer at argv[argc], as main received it.
    argv[argc] = nullptr;
    return true;
}

void BenchParameter::registerBenchmarks()
{
    for (void (*registration)() : registrations())
        registration();
}

} // namespace Quillmark
