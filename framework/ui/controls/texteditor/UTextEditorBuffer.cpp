/*
 * Keeps an editor's text as bytes plus a width flag and moves it between the buffer, a platform
 * editor, an attribute tree and streams. The two conversion overrides change bytes and flag
 * together, because the readers of the content pick their character type by that flag. While a
 * view is set, text goes out through showInView and comes back through pullText, so storing
 * attributes pulls first and restoring shows last. writeText works on a separate staged copy and
 * leaves the buffer as it is.
 */
#include "ui/controls/texteditor/UTextEditorBuffer.h"

#include "base/core/object/MetaClass.h"
#include "base/core/string/CharClasses.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "platform/system/Assert.h"
#include "ui/controls/texteditor/UTextEditorView.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace Quillmark {

namespace {

constexpr std::string_view kUtf8Marker = "encoding=\"utf-8\"";
constexpr int32 kMarkSize = 3;
// The words before the attribute tree, two of them read as an empty plain buffer.
constexpr int32 kLeadingWords = 5;

FUnknown* createTextEditorBuffer()
{
    return static_cast<FObject*>(new UTextEditorBuffer(true));
}

// Lowers only the buffer's side of the comparison, so kUtf8Marker itself has to stay in lower
// case. The end is tested by adding to start, since subtracting from n would wrap when n is below
// the marker's 16 characters. With n = 128 the last start tried is 112.
bool holdsUtf8Marker(const uint8* bytes, uint32 n)
{
    for (uint32 start = 0; start + kUtf8Marker.size() <= n; ++start) {
        uint32 matched = 0;
        while (matched < kUtf8Marker.size()
            && charToLower8(char8(bytes[start + matched])) == kUtf8Marker[matched])
            ++matched;
        if (matched == kUtf8Marker.size())
            return true;
    }
    return false;
}

// The text written grows by this much at a time.
constexpr uint32 kWriteGrowthStep = 1 << 20;
// Characters copied at once while a whole block of them holds no CR or LF.
constexpr std::ptrdiff_t kBreakFreeBlock = 16;

// Whether the block may hold a line break: it holds a character up to CR (the smallest
// character is searched for, which vectorizes; LF lies below CR).
template<typename Char>
bool mayHoldLineBreak(const Char* block)
{
    using Unit = std::make_unsigned_t<Char>;
    // Compared unsigned, since a signed 8-bit character of 0x80 or more would count as negative
    // and pass for a line break.
    Unit least = Unit(block[0]);
    for (std::ptrdiff_t k = 1; k < kBreakFreeBlock; ++k)
        least = std::min(least, Unit(block[k]));
    return least <= Unit('\r');
}

// Characters of the buffer staged at a time on the way out.
constexpr std::ptrdiff_t kStagedChars = 16 * 1024;

// The characters from c to end into out, line breaks as CR LF and CR dropped; answers the
// end of what was written (out holds twice the characters).
template<typename Char>
Char* copyWithCrLf(const Char* c, const Char* end, Char* out)
{
    while (c != end) {
        const Char* stop = end - c >= kBreakFreeBlock ? c + kBreakFreeBlock : end;
        if (stop - c == kBreakFreeBlock && !mayHoldLineBreak(c)) {
            out = std::copy(c, stop, out);
            c = stop;
            continue;
        }
        // Dropping each CR and writing one before each LF gives both line forms the same result:
        // a, LF, b and a, CR, LF, b both come out as a, CR, LF, b. A CR without an LF vanishes.
        for (; c != stop; ++c) {
            if (*c == Char('\r'))
                continue;
            if (*c == Char('\n'))
                *out++ = Char('\r');
            *out++ = *c;
        }
    }
    return out;
}

// The text of from with CR LF line breaks appended to out: as it is with a zero character
// at the end, or converted to the other width (UTF-8 from UTF-16, UTF-16 from ANSI) up to
// its first zero character, as the buffer's own conversions do. The text is staged and
// converted a piece at a time, never splitting a surrogate pair; false when a piece does
// not convert or out cannot hold it.
template<typename Char>
bool appendWithCrLf(const Buffer& from, bool convert, Buffer& out)
{
    const auto* c = reinterpret_cast<const Char*>(from.getData());
    const Char* end = c + from.getFillSize() / sizeof(Char);
    if (convert)
        end = std::find(c, end, Char(0));
    // Room for the worst case, a piece made of LF alone, which doubles: 32768 bytes for 8-bit
    // text, 65536 for UTF-16.
    constexpr uint32 kStagedBytes = uint32(2 * kStagedChars * sizeof(Char));
    Buffer staged;
    while (c != end) {
        const Char* stop = end - c > kStagedChars ? c + kStagedChars : end;
        if constexpr (sizeof(Char) == sizeof(char16)) {
            // A high surrogate at the end of a piece is left for the next one, because each piece
            // is converted on its own and half a pair has no UTF-8 form. The piece still holds
            // 16383 characters, so the loop always advances.
            if (stop != end && stop[-1] >= 0xD800 && stop[-1] <= 0xDBFF)
                --stop;
        }
        // A conversion leaves a block of its own size behind.
        if (!staged.setSize(kStagedBytes))
            return false;
        Char* written = copyWithCrLf(c, stop, reinterpret_cast<Char*>(staged.getData()));
        staged.setFillSize(uint32(reinterpret_cast<uint8*>(written) - staged.getData()));
        c = stop;
        bool converted = !convert
            || (sizeof(Char) == sizeof(char16) ? staged.toMultibyteString(kCodePageUtf8)
                                               : staged.toWideString(kCodePageAnsi));
        if (!converted || !out.put(staged.getData(), staged.getFillSize()))
            return false;
    }
    return convert || out.put(Char(0));
}

template<typename Char>
bool holdsLetterOrDigit(const Buffer& buffer)
{
    const auto* chars = reinterpret_cast<const Char*>(buffer.getData());
    uint32 count = buffer.getFillSize() / sizeof(Char);
    for (uint32 i = 0; i < count; ++i) {
        if constexpr (sizeof(Char) == 1) {
            // The cast keeps bytes of 0x80 and above non-negative, as isalnum requires.
            if (std::isalnum(static_cast<unsigned char>(chars[i])))
                return true;
        } else if (isCharAlpha16(chars[i]) || isCharDigit16(chars[i])) {
            return true;
        }
    }
    return false;
}

} // namespace

MetaClass UTextEditorBuffer::metaClassRecord { "UTextEditorBuffer", createTextEditorBuffer, nullptr,
    &CmBuffer::metaClassRecord, 0, UTextEditorBuffer::kClassVersion };

UTextEditorBuffer::UTextEditorBuffer(bool wide)
    : m_wide(wide)
{
}

UTextEditorBuffer::UTextEditorBuffer(const UTextEditorBuffer& other)
    : CmBuffer(static_cast<const Buffer&>(other))
    , m_cursor(other.m_cursor)
    , m_wide(other.m_wide)
{
}

// The caret and the view stay this buffer's own, and the view is not told; pushToView brings the
// new text to it.
void UTextEditorBuffer::assign(const UTextEditorBuffer& other)
{
    Buffer::operator=(other);
    m_wide = other.m_wide;
}

void UTextEditorBuffer::setWide(bool wide)
{
    m_wide = wide;
    setFillSize(0);
}

bool UTextEditorBuffer::toWideString(uint32 codePage)
{
    // UTF-16 content counts as done, since converting it again would treat its bytes as 8-bit
    // text.
    if (m_wide)
        return true;
    if (!Buffer::toWideString(codePage))
        return false;
    m_wide = true;
    return true;
}

bool UTextEditorBuffer::toMultibyteString(uint32 codePage)
{
    if (!m_wide)
        return true;
    if (!Buffer::toMultibyteString(codePage))
        return false;
    m_wide = false;
    return true;
}

void UTextEditorBuffer::detectUtf8()
{
    if (m_wide)
        return;
    uint32 n = std::min<uint32>(getFillSize(), kDetectSpan);
    if (n <= uint32(kMarkSize))
        return;
    if (std::memcmp(getData(), kUtf8Mark, kMarkSize) == 0) {
        // Source and destination overlap, hence memmove: with a fill of 10 bytes, the last 7 move
        // to the front.
        std::memmove(getData(), getData() + kMarkSize, getFillSize() - kMarkSize);
        setFillSize(getFillSize() - kMarkSize);
    } else if (!holdsUtf8Marker(getData(), n)) {
        return;
    }
    // Reached with the mark removed or with the marker found; the marker is ordinary text and
    // stays in the content. If the conversion fails, the flag stays 8-bit.
    toWideString(kCodePageUtf8);
}

bool UTextEditorBuffer::containsText() const
{
    if (m_wide)
        return getFillSize() >= sizeof(char16) && holdsLetterOrDigit<char16>(*this);
    return holdsLetterOrDigit<char8>(*this);
}

bool UTextEditorBuffer::getPreviewText(String& text, int32 maxChars) const
{
    uint32 count = getFillSize() / charSize();
    if (count == 0)
        return false;
    // A negative maxChars is raised to 0 first, since as uint32 it would become a huge limit. With
    // 40 characters and maxChars 10, 10 are taken.
    int32 taken = int32(std::min<uint32>(count, uint32(std::max(maxChars, 0))));
    if (m_wide)
        text.assign(reinterpret_cast<const char16*>(getData()), taken, false);
    else
        text.assign(reinterpret_cast<const char8*>(getData()), taken, false);
    // Replacing one for one keeps the length, so the index stays valid; CR LF becomes two spaces.
    // Trimming follows the cut, so the preview can be shorter than maxChars, and text made of
    // breaks alone answers false.
    for (uint32 i = 0; i < uint32(text.length()); ++i) {
        char16 c = text.getChar16(i);
        if (c == u'\n' || c == u'\r' || c == u'\t')
            text.replace(i, 1, " ");
    }
    text.trim();
    return !text.isEmpty();
}

bool UTextEditorBuffer::writeText(FStream& stream, bool wideOut) const
{
    Buffer copy;
    copy.setGrowthStep(kWriteGrowthStep);
    bool convert = wideOut != m_wide;
    bool copied = m_wide ? appendWithCrLf<char16>(*this, convert, copy) : appendWithCrLf<char8>(*this, convert, copy);
    return copied && stream.writeRaw(copy.getData(), copy.getFillSize()) == copy.getFillSize();
}

OPtr<IPlatformTextEditor> UTextEditorBuffer::getViewEditor() const
{
    return m_view ? UTextEditorView::editorOf(*m_view) : nullptr;
}

void UTextEditorBuffer::pullText(IPlatformTextEditor& editor)
{
    setFillSize(0);
    editor.getText(*this, m_wide);
}

void UTextEditorBuffer::showInView()
{
    OPtr<IPlatformTextEditor> editor = getViewEditor();
    if (editor)
        editor->setText(getData(), m_wide);
}

void UTextEditorBuffer::pushToView()
{
    if (!m_view)
        return;
    // Detection can change both the bytes and the flag that showInView passes on, so it has to
    // come first.
    detectUtf8();
    showInView();
}

void UTextEditorBuffer::pullFromView()
{
    if (!m_view)
        return;
    OPtr<IPlatformTextEditor> editor = getViewEditor();
    if (!editor) {
        // A view without a platform editor has no text to give, so the buffer is emptied instead
        // of keeping an earlier text.
        setFillSize(0);
        m_cursor = 0;
        return;
    }
    pullText(*editor);
    m_cursor = editor->getCaret();
}

bool UTextEditorBuffer::storeAttributes(FAttributes& attributes)
{
    // Only the text is refreshed from the editor here; the caret stored is the one m_cursor
    // already holds.
    if (OPtr<IPlatformTextEditor> editor = getViewEditor())
        pullText(*editor);
    attributes.setInt64("Cursor", m_cursor);
    uint32 count = getFillSize() / charSize();
    if (m_wide)
        attributes.setString("Text", String(reinterpret_cast<const char16*>(getData()), int32(count), false), true);
    else
        attributes.setString("Text", String(reinterpret_cast<const char8*>(getData()), int32(count), false), true);
    return true;
}

bool UTextEditorBuffer::restoreAttributes(FAttributes& attributes)
{
    String text;
    if (uint32 size = attributes.getBinarySize("Data")) {
        // Converted in a separate buffer, so a failure leaves content and flag as they were;
        // "Text" is not tried then.
        Buffer bytes(attributes.getBinaryData("Data"), size);
        if (bytes.toWideString(kCodePageAnsi)) {
            take(bytes);
            m_wide = true;
        }
    } else if (attributes.getString("Text", text)) {
        m_wide = text.isWideString();
        uint32 count = uint32(text.length());
        setFillSize(0);
        put(text.ptr(), count * charSize());
        // The zero character goes behind the text and is then left out of the fill: five UTF-16
        // characters write 12 bytes and leave a fill of 10. showInView passes no length, so the
        // editor relies on this terminator.
        put(uint8(0));
        if (m_wide)
            put(uint8(0));
        setFillSize(count * charSize());
    }
    uint32 cursor = 0;
    if (attributes.getUInt32("Cursor", cursor))
        m_cursor = int32(cursor);
    showInView();
    return true;
}

bool UTextEditorBuffer::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->writeInt32u(0) || !stream->writeInt32u(0))
        return false;
    // Two words are already written; these three complete the five that readFromStream skips.
    for (int32 i = 2; i < kLeadingWords; ++i) {
        if (!stream->writeInt32(0))
            return false;
    }
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    storeAttributes(*attributes);
    return attributes->writeToStream(context);
}

bool UTextEditorBuffer::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    if (context.version() >= 1) {
        int32 unused = 0;
        for (int32 i = 0; i < kLeadingWords; ++i) {
            if (!stream->readInt32(unused))
                return false;
        }
        OPtr<FAttributes> attributes = adoptRef(new FAttributes);
        return attributes->readFromStream(context) && restoreAttributes(*attributes);
    }
    int32 unused = 0;
    // The older layout is the plain buffer followed by three words, of which only the first, the
    // caret, is kept.
    if (!CmBuffer::readFromStream(context) || !stream->readInt32(m_cursor) || !stream->readInt32(unused)
        || !stream->readInt32(unused))
        return false;
    // The flag is cleared first because toWideString returns at once on a buffer marked wide, and
    // the 8-bit bytes would then be read as UTF-16.
    m_wide = false;
    toWideString(kCodePageAnsi);
    showInView();
    return true;
}

} // namespace Quillmark
