#include "ui/application/commands/GKeyCommandsTextFile.h"

#include "base/core/string/String.h"
#include "platform/system/Assert.h"
#include "ui/application/commands/GCommandManager.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace Quillmark {

namespace {

constexpr std::string_view kHeader = "# Key Commands File";
constexpr std::string_view kVersionPrefix = "# Version:";
constexpr char8 kQuote = '"';

// Hands out the lines of a byte range.
class LineReader {
public:
    LineReader(const uint8* data, int64 size)
        : m_data(reinterpret_cast<const char8*>(data))
        , m_size(size)
    {
    }

    bool atEnd() const { return m_position >= m_size; }

    // The next line without its line end; false at the end of the data.
    bool next(std::string& line)
    {
        line.clear();
        if (atEnd())
            return false;
        bool ended = false;
        while (m_position < m_size) {
            char8 c = m_data[m_position++];
            if (c == '\n')
                break;
            if (c == '\0')
                ended = true;
            if (!ended && int32(line.size()) < GKeyCommandsTextFile::kMaxLineLength)
                line.push_back(c);
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

private:
    const char8* m_data;
    int64 m_size;
    int64 m_position = 0;
};

// "# Version: %f": blanks after the prefix, then a decimal number; 0 without one.
float scanVersion(std::string_view line)
{
    if (line.substr(0, kVersionPrefix.size()) != kVersionPrefix)
        return 0;
    std::string_view rest = line.substr(kVersionPrefix.size());
    while (!rest.empty() && std::strchr(" \t\r\n\v\f", rest.front()))
        rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    float version = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), version);
    return error == std::errc() ? version : 0;
}

// The binding that a key command line leaves in the buffers, which keep their values from
// the line before until a field overwrites them.
struct Binding {
    std::string category;
    std::string name;
    std::string key;

    // Fields are the non-empty pieces between double quotes: 0 category, 2 command, 4 key.
    void parse(std::string_view line)
    {
        int32 piece = 0;
        size_t start = 0;
        while (start <= line.size()) {
            size_t end = line.find(kQuote, start);
            if (end == std::string_view::npos)
                end = line.size();
            if (end > start)
                take(piece++, line.substr(start, end - start));
            start = end + 1;
        }
    }

    void take(int32 piece, std::string_view text)
    {
        if (piece == 0) {
            category = text;
            name.clear();
        } else if (piece == 2) {
            name = text;
            key.clear();
        } else if (piece == 4) {
            key = text.front() == '\r' || text.front() == '\n' ? std::string_view() : text;
        }
    }

    void adjustKey(float version)
    {
        if (version <= GKeyCommandsTextFile::kBareKeypadVersion && key.size() == 1 && std::strchr("/*-+.", key[0]))
            key = "Pad " + key;
        if (key.find("Arrow") != std::string::npos && key.find("Shift") != std::string::npos)
            key.clear();
    }
};

} // namespace

GKeyCommandsTextFile::Result GKeyCommandsTextFile::read(const uint8* data, int64 size, GCommandManager& manager)
{
    QM_ASSERT(data || size == 0, "GKeyCommandsTextFile::read: no data");
    LineReader reader(data, size);
    std::string line;
    if (!reader.next(line) || line.empty())
        return kNotKeyCommandsFile;
    if (!reader.next(line) || line.substr(0, kHeader.size()) != kHeader)
        return kNotKeyCommandsFile;
    if (!reader.next(line))
        return kWrongVersion;
    float version = scanVersion(line);
    if (version <= 0 || version > kMaxVersion)
        return kWrongVersion;

    Binding binding;
    bool cleared = false;
    while (reader.next(line)) {
        if (!line.empty() && line.front() == '#')
            continue;
        binding.parse(line);
        binding.adjustKey(version);
        GCommand* command = manager.findCommand(binding.category.c_str(), binding.name.c_str());
        if (!command)
            continue;
        if (!cleared) {
            manager.clearKeyCommands();
            cleared = true;
        }
        UKeyCode key;
        key.fromString(String(binding.key.c_str()), false);
        manager.removeKeyCommand(key);
        manager.assignKey(binding.category.c_str(), binding.name.c_str(), key);
        manager.updateMenuKey(command, key);
    }
    return kRead;
}

} // namespace Quillmark
