/*
 * Checks a command line against declared options and keeps the accepted values as text. parse
 * fills m_specs, m_values, m_help and m_error; earlyExit turns these into an exit code, and the
 * getters look in m_values, with numbers converted again on each call. Values of file options are
 * tried by opening the file while parsing. readWhole and readNamedFile go through the same
 * openToRead but keep no state in an Options.
 */
#include "sim/common/Options.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

// A read of a file takes this many bytes at a time.
constexpr std::size_t kReadChunk = 64 * 1024;
// What a file option of each kind wants.
constexpr const char* kRegularFileWanted = "a regular file to read";
constexpr const char* kStreamWanted = "a file or FIFO to read";

std::string boundText(std::uint64_t bound, NumberBase base)
{
    char text[32];
    if (base == NumberBase::Hex)
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(bound));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(bound));
    return text;
}

bool isHelp(const std::string& argument)
{
    return argument == "--help" || argument == "-h";
}

} // namespace

std::string Options::Range::wanted() const
{
    return std::string(what) + " from " + boundText(least, base) + " to " + boundText(most, base);
}

// Works on a copy, so calls chain, as in Spec::number(name, range).needed().repeatable(), and the
// spec it is called on stays unchanged.
Options::Spec Options::Spec::needed() const
{
    Spec spec = *this;
    spec.isNeeded = true;
    return spec;
}

Options::Spec Options::Spec::repeatable() const
{
    Spec spec = *this;
    spec.isRepeatable = true;
    return spec;
}

bool Options::parse(int argc, char** argv, std::initializer_list<Spec> specs)
{
    // The specs are copied, but a name and a range's text stay pointers, so the strings behind
    // them must outlive this object.
    m_specs.assign(specs);
    // specOf returns the first spec of a name, so a second one with the same name would find
    // another address than its own.
    assert(std::all_of(m_specs.begin(), m_specs.end(), [this](const Spec& spec) { return specOf(spec.name) == &spec; })
        && "each option declared once");
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (isHelp(argument)) {
            // Parsing goes on after a request for help, so a later wrong argument still fails the
            // parse, and earlyExit refuses it before it looks at m_help.
            m_help = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            m_error = argument + " is no option";
            return false;
        }
        const Spec* spec = specOf(argument.substr(2));
        if (!spec) {
            m_error = "unknown option " + argument;
            return false;
        }
        if (spec->kind == Kind::Flag) {
            // One empty string marks the flag as given for has(); a repeated flag still leaves
            // one.
            m_values[spec->name].assign(1, std::string());
            continue;
        }
        if (i + 1 >= argc) {
            m_error = argument + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: in "--name --help" the second
        // word is no request for help.
        const std::string value = argv[++i];
        m_error = refusalOf(*spec, value);
        if (!m_error.empty())
            return false;
        std::vector<std::string>& values = m_values[spec->name];
        // The last value wins for an option that is not repeatable, though the earlier ones were
        // checked as well.
        if (!spec->isRepeatable)
            values.clear();
        values.push_back(value);
    }
    return true;
}

std::optional<int> Options::earlyExit(bool parsed, const char* program, const char* usage) const
{
    if (!parsed)
        return refuseUse(program, m_error);
    if (m_help) {
        std::fputs(usage, stdout);
        return 0;
    }
    for (const Spec& spec : m_specs) {
        if (spec.isNeeded && !has(spec.name))
            return refuseUse(program, std::string("--") + spec.name + " is needed");
    }
    return std::nullopt;
}

bool Options::has(const std::string& name) const
{
    assert(specOf(name) && "an option that the program declares");
    return m_values.count(name) != 0;
}

std::string Options::text(const std::string& name, const std::string& fallback) const
{
    return has(name) ? m_values.at(name).back() : fallback;
}

const std::vector<std::string>& Options::texts(const std::string& name) const
{
    // Outlives the call, so that a reference can be returned for an option that was not given.
    static const std::vector<std::string> kNone;
    return has(name) ? m_values.at(name) : kNone;
}

std::uint64_t Options::number(const std::string& name) const
{
    assert(has(name) && "a number option that was given");
    return numbers(name).back();
}

std::uint64_t Options::number(const std::string& name, std::uint64_t fallback) const
{
    return has(name) ? number(name) : fallback;
}

std::vector<std::uint64_t> Options::numbers(const std::string& name) const
{
    const Spec* spec = specOf(name);
    assert(spec && spec->kind == Kind::Number && "a number option");
    std::vector<std::uint64_t> numbers;
    // parse accepted each value with this same range, so numberOf yields a number here and the
    // dereference holds.
    for (const std::string& value : texts(name))
        numbers.push_back(*numberOf(value, spec->range.least, spec->range.most, spec->range.base));
    return numbers;
}

std::string Options::wrongValue(const std::string& name, const std::string& value, const std::string& wanted)
{
    return "--" + name + " " + value + ": wants " + wanted;
}

std::string Options::FileBound::wanted() const
{
    const std::string sizes = least > 0 ? std::to_string(least) + " to " : "at most ";
    return std::string(what) + " of " + sizes + std::to_string(most) + " bytes";
}

std::string Options::wantedBecause(Kind kind, const std::string& reason)
{
    assert((kind == Kind::File || kind == Kind::Stream) && "a kind of file");
    return std::string(kind == Kind::File ? kRegularFileWanted : kStreamWanted) + " (" + reason + ")";
}

namespace {

// Opens the file at path to be read as kind asks; the descriptor, or -1 with what the file
// should be and why it is not in refusal. A FIFO is never waited on, and what is no regular
// file is not opened where a regular file is wanted: a device may act on its opening.
int openToRead(const std::string& path, Options::Kind kind, std::string& refusal)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0) {
        refusal = Options::wantedBecause(kind, std::strerror(errno));
        return -1;
    }
    if (S_ISDIR(status.st_mode)) {
        refusal = Options::wantedBecause(kind, "it is a folder");
        return -1;
    }
    if (kind == Options::Kind::File && !S_ISREG(status.st_mode)) {
        refusal = Options::wantedBecause(kind, "it is no regular file");
        return -1;
    }
    // Not blocking: a FIFO's open would wait for its writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        refusal = Options::wantedBecause(kind, std::strerror(errno));
    return file;
}

// Reads the open file to its end into bytes, or until more than most bytes came (a chunk at
// most beyond them: some files of the process folder take reads of whole records only); why
// a read failed, else empty.
std::string readAtMost(int file, Bytes& bytes, std::size_t most)
{
    std::uint8_t chunk[kReadChunk];
    // Going on at exactly most bytes tells a file that ends there, where the next read gives 0,
    // from a longer one. With most at 516, 516 bytes lead to one more read and 517 end the loop.
    while (bytes.size() <= most) {
        const ssize_t got = ::read(file, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // A file that opens but cannot be read, as a process's memory file.
        if (got < 0)
            return Options::wantedBecause(Options::Kind::File, std::strerror(errno));
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return {};
}

} // namespace

std::string Options::unreadable(const std::string& path, Kind kind)
{
    std::string refusal;
    // Opening is the whole test: no byte is read and the descriptor is closed again, so the file
    // must be opened anew to be used.
    const int file = openToRead(path, kind, refusal);
    if (file >= 0)
        ::close(file);
    return refusal;
}

std::string Options::readWhole(const std::string& path, Bytes& bytes, const FileBound& bound)
{
    bytes.clear();
    std::string refusal;
    const int file = openToRead(path, Kind::File, refusal);
    if (file < 0)
        return refusal;
    // A longer file is refused by its size, unread: a sparse one would take long to read.
    struct stat status { };
    // The size comes from the open descriptor, so it belongs to the very file that is read. If
    // fstat fails, readAtMost still keeps to the bound.
    const bool tooLong = ::fstat(file, &status) == 0 && static_cast<std::uint64_t>(status.st_size) > bound.most;
    refusal = tooLong ? bound.wanted() : readAtMost(file, bytes, bound.most);
    ::close(file);
    // The count of bytes read is compared too, since a size of 0 can be reported for a file with
    // content, and a file can grow after fstat.
    if (refusal.empty() && (bytes.size() < bound.least || bytes.size() > bound.most))
        refusal = bound.wanted();
    // A refused file leaves bytes empty, even when a part of it was read.
    if (!refusal.empty())
        bytes.clear();
    return refusal;
}

std::optional<int> Options::readNamedFile(
    const char* program, const std::string& path, Bytes& bytes, const FileBound& bound)
{
    const std::string wanted = readWhole(path, bytes, bound);
    if (wanted.empty())
        return std::nullopt;
    return refuseUse(program, path + ": wants " + wanted);
}

const Options::Spec* Options::specOf(const std::string& name) const
{
    for (const Spec& spec : m_specs) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

std::string Options::refusalOf(const Spec& spec, const std::string& value)
{
    switch (spec.kind) {
    case Kind::Number:
        // Tests whether there is a number, so a value of 0 passes when the range holds it.
        if (numberOf(value, spec.range.least, spec.range.most, spec.range.base))
            return {};
        return wrongValue(spec.name, value, spec.range.wanted());
    case Kind::File:
    case Kind::Stream: {
        const std::string wanted = unreadable(value, spec.kind);
        return wanted.empty() ? wanted : wrongValue(spec.name, value, wanted);
    }
    case Kind::Flag:
    case Kind::Text:
        return {};
    }
    return {};
}

int refuseUse(const char* program, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", program, reason.c_str(), program);
    return 2;
}

// Looks at the arguments one by one without any declared options, so "--help" counts even where it
// stands as another option's value.
bool helpAsked(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (isHelp(argv[i])) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

} // namespace sim
