#include "ui/controls/help/HelpMapReader.h"

#include "base/core/object/OPtr.h"
#include "base/core/streams/IByteStream.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmHashDictionary.h"
#include "base/objects/text/CmString.h"

#include <string>

namespace Quillmark {

namespace {

constexpr int32 kHelpMapChunkSize = 4096;

// The reader's state machine, fed one byte at a time.
class HelpMapParser {
public:
    HelpMapParser(CmHashDictionary& map, CmArray& helpFiles)
        : m_map(map)
        , m_helpFiles(helpFiles)
    {
    }

    // False once a ":" inside a value ended the reading.
    bool feed(char8 byte)
    {
        switch (m_state) {
        case State::kLineStart:
            return lineStart(byte);
        case State::kSlash:
            return slash(byte);
        case State::kKey:
            return key(byte);
        case State::kBeforeValue:
            return beforeValue(byte);
        case State::kValue:
            return value(byte);
        case State::kComment:
            if (isLineEnd(byte))
                m_state = State::kLineStart;
            return true;
        }
        return true;
    }

    // The end of the data ends a value being read.
    void finish()
    {
        if (m_state == State::kValue)
            addEntry();
    }

private:
    enum class State { kLineStart,
        kSlash,
        kKey,
        kBeforeValue,
        kValue,
        kComment };

    static bool isLineEnd(char8 byte) { return byte == '\r' || byte == '\n'; }

    bool lineStart(char8 byte)
    {
        if (isLineEnd(byte) || byte == ' ')
            return true;
        m_key.clear();
        m_text.clear();
        m_blanks = 0;
        m_fileLine = byte == '<';
        if (byte == '/') {
            m_state = State::kSlash;
            return true;
        }
        m_key.push_back(byte);
        m_state = State::kKey;
        return true;
    }

    // A "/" began the line: a second one makes it a comment, anything else continues a key.
    bool slash(char8 byte)
    {
        if (byte == '/') {
            m_state = State::kComment;
            return true;
        }
        m_key.push_back('/');
        m_state = State::kKey;
        return key(byte);
    }

    bool key(char8 byte)
    {
        if (m_fileLine && byte == '>') {
            // Appended piece by piece: GCC 12 warns falsely on "[" + std::string at -O3.
            m_prefix.assign(1, '[');
            m_prefix += std::to_string(m_helpFiles.count());
            m_prefix += ']';
            m_helpFiles.add(new CmString(m_key.substr(1).c_str()));
            m_state = State::kLineStart;
            return true;
        }
        if (byte == ':') {
            m_state = State::kBeforeValue;
            return true;
        }
        if (isLineEnd(byte)) {
            m_state = State::kLineStart;
            return true;
        }
        appendKept(m_key, byte);
        return true;
    }

    bool beforeValue(char8 byte)
    {
        if (isLineEnd(byte)) {
            m_state = State::kLineStart;
            return true;
        }
        if (byte == ' ')
            return true;
        m_blanks = 0;
        m_text = m_prefix;
        m_state = State::kValue;
        return value(byte);
    }

    bool value(char8 byte)
    {
        if (byte == ':')
            return false;
        if (isLineEnd(byte)) {
            addEntry();
            m_state = State::kLineStart;
            return true;
        }
        appendKept(m_text, byte);
        return true;
    }

    // Blanks are held back until another byte follows, so that trailing ones vanish.
    void appendKept(std::string& text, char8 byte)
    {
        if (byte == ' ') {
            ++m_blanks;
            return;
        }
        text.append(size_t(m_blanks), ' ');
        m_blanks = 0;
        text.push_back(byte);
    }

    void addEntry()
    {
        if (m_key.empty() || m_text.size() <= m_prefix.size())
            return;
        OPtr<CmString> key = adoptRef(new CmString(m_key.c_str()));
        OPtr<CmString> topic = adoptRef(new CmString(m_text.c_str()));
        if (m_map.put(key, topic)) {
            static_cast<void>(key.take());
            static_cast<void>(topic.take());
        }
    }

    CmHashDictionary& m_map;
    CmArray& m_helpFiles;
    State m_state = State::kLineStart;
    std::string m_key;
    std::string m_text;
    std::string m_prefix;
    int32 m_blanks = 0;
    bool m_fileLine = false;
};

} // namespace

bool HelpMapReader::read(IByteStream& stream, CmHashDictionary& map, CmArray& helpFiles)
{
    HelpMapParser parser(map, helpFiles);
    char8 chunk[kHelpMapChunkSize];
    for (;;) {
        int32 count = 0;
        if (stream.read(chunk, kHelpMapChunkSize, &count) != kResultOk || count <= 0)
            break;
        for (int32 i = 0; i < count; ++i) {
            if (!parser.feed(chunk[i]))
                return false;
        }
    }
    parser.finish();
    return true;
}

} // namespace Quillmark
