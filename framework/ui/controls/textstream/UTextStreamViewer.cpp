#include "ui/controls/textstream/UTextStreamViewer.h"

#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "base/objects/streams/FBlockStreamReader.h"
#include "base/objects/streams/FStream.h"
#include "ui/controls/textstream/UKeywordList.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Quillmark {

namespace {

constexpr char8 kCr = '\r';
constexpr char8 kLf = '\n';
// Bytes from here on count as letters (the accented letters of the code page).
constexpr uint8 kFirstHighLetter = 192;

// The states of the line-end reading: after which bytes the reader stands.
enum class After { kPlain,
    kCr,
    kLf,
    kCrLf,
    kLfCr };

bool isLetter(uint8 byte)
{
    return std::isalpha(byte) || byte >= kFirstHighLetter;
}

bool isPrintable(uint8 byte)
{
    return std::isprint(byte) || isLetter(byte);
}

String ansiText(const std::vector<char8>& bytes)
{
    String text(bytes.data(), int32(bytes.size()), false);
    text.toWideString(kCodePageAnsi);
    return text;
}

} // namespace

UTextStreamViewer::UTextStreamViewer(const URect& frame, FStream* stream)
    : UView(frame, nullptr)
    , m_stream(stream)
    , m_font(kMonospaceFont, kFontSize, 0, 0, 1.0f)
{
    setWantsFocus(true);
}

UTextStreamViewer::UTextStreamViewer(const UTextStreamViewer& other)
    : UView(other)
    , m_stream(other.m_stream)
    , m_keywords(other.m_keywords)
    , m_font(other.m_font)
    , m_leftMargin(other.m_leftMargin)
    , m_lineStarts(other.m_lineStarts)
{
}

UTextStreamViewer::~UTextStreamViewer() = default;

void UTextStreamViewer::indexLineStarts(FStream& stream, std::vector<int64>& starts)
{
    starts.clear();
    starts.push_back(0);
    stream.seek(0, FStreamer::kSeekSet);
    OPtr<FBlockStreamReader> reader = adoptRef(new FBlockStreamReader(&stream, kReadBlock));
    std::vector<char8> block(kReadBlock);
    After state = After::kPlain;
    int64 offset = 0;
    for (int64 got; (got = reader->readRaw(block.data(), kReadBlock)) > 0; offset += got) {
        const char8* bytes = block.data();
        for (int64 i = 0; i < got; ++i) {
            if (state == After::kPlain) {
                // Plain bytes change nothing: on to the next line end.
                while (i < got && bytes[i] != kCr && bytes[i] != kLf)
                    ++i;
                if (i == got)
                    break;
            }
            char8 byte = bytes[i];
            int64 o = offset + i;
            switch (state) {
            case After::kPlain:
                state = byte == kCr ? After::kCr : byte == kLf ? After::kLf
                                                               : After::kPlain;
                break;
            case After::kCr:
                if (byte != kLf)
                    starts.push_back(o);
                state = byte == kCr ? After::kCr : byte == kLf ? After::kCrLf
                                                               : After::kPlain;
                break;
            case After::kLf:
                if (byte != kCr)
                    starts.push_back(o);
                state = byte == kCr ? After::kLfCr : byte == kLf ? After::kLf
                                                                 : After::kPlain;
                break;
            case After::kCrLf:
            case After::kLfCr:
                starts.push_back(o);
                state = byte == kCr ? After::kCr : byte == kLf ? After::kLf
                                                               : After::kPlain;
                break;
            }
        }
    }
}

void UTextStreamViewer::setStream(FStream* stream)
{
    if (stream == m_stream.get())
        return;
    m_stream = stream;
    m_lineStarts.clear();
    if (m_stream)
        indexLineStarts(*m_stream, m_lineStarts);
    if (!isLive())
        return;
    updateSize();
    if (UScrollView* scroll = findScrollView(kScrollViewLevels)) {
        scroll->setHScrollValue(0);
        scroll->setVScrollValue(0);
    }
    redraw();
}

void UTextStreamViewer::setFont(const UFont& font)
{
    m_font = font;
    if (!isLive())
        return;
    updateSize();
    redraw();
}

void UTextStreamViewer::setLeftMargin(int32 spaces)
{
    m_leftMargin = spaces;
    if (isLive())
        redraw();
}

void UTextStreamViewer::setKeywordList(UKeywordList* keywords)
{
    m_keywords = keywords;
}

void UTextStreamViewer::scrollToLine(int32 line)
{
    UScrollView* scroll = findScrollView(kScrollViewLevels);
    if (!scroll)
        return;
    scroll->setHScrollValue(0);
    scroll->setVScrollValue(std::max(line, 0) * getLineHeight());
}

bool UTextStreamViewer::readLine(int32 line, std::vector<char8>& bytes)
{
    bytes.clear();
    if (m_stream->seek(m_lineStarts[size_t(line)], FStreamer::kSeekSet) < 0)
        return false;
    OPtr<FBlockStreamReader> reader = adoptRef(new FBlockStreamReader(m_stream.get(), kReadBlock));
    for (char8 byte; reader->readRaw(&byte, 1) == 1 && byte != kCr && byte != kLf;)
        bytes.push_back(byte);
    return true;
}

bool UTextStreamViewer::find(const char16* text, int32 startLine)
{
    if (!m_stream || !text)
        return false;
    std::u16string_view wanted(text);
    std::vector<char8> bytes;
    for (int32 line = std::max(startLine, 0); line < countLines(); ++line) {
        if (!readLine(line, bytes))
            return false;
        String shown = ansiText(bytes);
        const char16* units = shown.wideText();
        if (std::u16string_view(units ? units : u"").find(wanted) != std::u16string_view::npos) {
            scrollToLine(line);
            return true;
        }
    }
    return false;
}

void UTextStreamViewer::applyFrame(const URect& frame, bool redraw)
{
    if (UView* parent = getParent())
        parent->resizeSubview(this, frame, redraw);
    else
        setSize(frame, redraw);
}

void UTextStreamViewer::updateSize()
{
    int32 height = getLineHeight() * (countLines() + 1);
    int32 minWidth = kMinWidth;
    if (UView* parent = getParent()) {
        height = std::max(height, parent->getHeight());
        minWidth = std::max(minWidth, parent->getWidth());
    }
    URect frame = getFrame();
    frame.bottom = frame.top + height;
    if (frame.right - frame.left < minWidth)
        frame.right = frame.left + minWidth;
    applyFrame(frame, false);
}

int32 UTextStreamViewer::handleMessage(FMessage& message)
{
    if (!message.isMessage(kUpdateSize))
        return UView::handleMessage(message);
    if (isLive())
        updateSize();
    return 1;
}

bool UTextStreamViewer::onMouseDown(UPoint&)
{
    if (countLines() > 5)
        redraw();
    return true;
}

bool UTextStreamViewer::attached(UView* parent)
{
    updateSize();
    return UView::attached(parent);
}

bool UTextStreamViewer::drawLine(UDrawPort& port, int32 line, int32& x, UFont& keywordFont)
{
    if (m_stream->seek(m_lineStarts[size_t(line)], FStreamer::kSeekSet) < 0)
        return false;
    OPtr<FBlockStreamReader> reader = adoptRef(new FBlockStreamReader(m_stream.get(), kReadBlock));
    const int32 space = m_font.getStringWidth(u" ");
    const int32 baseline = (line + 1) * getLineHeight();
    std::vector<char8> word;
    bool wordIsLetters = false;
    bool more = true;
    auto flushWord = [&] {
        if (word.empty())
            return;
        String text = ansiText(word);
        bool keyword = m_keywords && m_keywords->contains(text.wideText());
        port.setFont(keyword ? keywordFont : m_font);
        port.drawStringAt(text.wideText(), Point(x, baseline));
        x += (keyword ? keywordFont : m_font).getStringWidth(text.wideText());
        word.clear();
    };
    for (;;) {
        char8 read = kCr;
        if (reader->readRaw(&read, 1) != 1) {
            read = kCr;
            more = false;
        }
        auto byte = uint8(read);
        bool printable = isPrintable(byte) && read != ' ';
        if (printable && (word.empty() || isLetter(byte) == wordIsLetters)) {
            wordIsLetters = isLetter(byte);
            word.push_back(read);
            continue;
        }
        flushWord();
        if (printable) {
            wordIsLetters = isLetter(byte);
            word.push_back(read);
            continue;
        }
        if (read == kCr || read == kLf)
            break;
        if (read == ' ')
            x += space;
        else if (read == '\t')
            x += kTabSpaces * space;
    }
    return more;
}

bool UTextStreamViewer::draw(const URect& update)
{
    {
        UDrawPort port(this);
        UScheme* scheme = getScheme();
        if (scheme)
            port.setBrush(scheme->getBrush(UScheme::kWorkArea));
        port.fillRect(update);
        if (!m_stream)
            return UView::draw(update);
        UFont keywordFont = m_font;
        if (m_keywords)
            keywordFont.setColor(m_keywords->getColor());
        const int32 h = getLineHeight();
        const int32 startWidth = getWidth();
        int32 widest = startWidth;
        const int32 xStart = m_font.getStringWidth(u" ") * m_leftMargin;
        for (int32 line = std::max(0, update.top / std::max(h, 1) - 1); line < countLines(); ++line) {
            int32 x = xStart;
            bool more = drawLine(port, line, x, keywordFont);
            widest = std::max(widest, std::max(x, startWidth));
            if (!more || (line + 1) * h - 2 * h > update.bottom)
                break;
        }
        if (widest > startWidth) {
            URect frame = getFrame();
            frame.right = frame.left + widest;
            applyFrame(frame, false);
        }
    }
    return UView::draw(update);
}

} // namespace Quillmark
