#include "ui/controls/texteditor/UTextEditorBuffer.h"

#include "base/core/object/MetaClass.h"
#include "base/core/string/CharClasses.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "platform/Assert.h"
#include "ui/controls/texteditor/UTextEditorView.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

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

// Line breaks as CR LF, CR dropped, a zero character at the end.
template<typename Char>
void copyWithCrLf(const Buffer& from, Buffer& to)
{
    const auto* chars = reinterpret_cast<const Char*>(from.getData());
    uint32 count = from.getFillSize() / sizeof(Char);
    for (uint32 i = 0; i < count; ++i) {
        if (chars[i] == Char('\r'))
            continue;
        if (chars[i] == Char('\n'))
            to.put(Char('\r'));
        to.put(chars[i]);
    }
    to.put(Char(0));
}

template<typename Char>
bool holdsLetterOrDigit(const Buffer& buffer)
{
    const auto* chars = reinterpret_cast<const Char*>(buffer.getData());
    uint32 count = buffer.getFillSize() / sizeof(Char);
    for (uint32 i = 0; i < count; ++i) {
        if constexpr (sizeof(Char) == 1) {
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
        std::memmove(getData(), getData() + kMarkSize, getFillSize() - kMarkSize);
        setFillSize(getFillSize() - kMarkSize);
    } else if (!holdsUtf8Marker(getData(), n)) {
        return;
    }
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
    int32 taken = int32(std::min<uint32>(count, uint32(std::max(maxChars, 0))));
    if (m_wide)
        text.assign(reinterpret_cast<const char16*>(getData()), taken, false);
    else
        text.assign(reinterpret_cast<const char8*>(getData()), taken, false);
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
    Buffer copy(getSize());
    if (m_wide)
        copyWithCrLf<char16>(*this, copy);
    else
        copyWithCrLf<char8>(*this, copy);
    if (wideOut != m_wide) {
        bool converted = m_wide ? copy.toMultibyteString(kCodePageUtf8) : copy.toWideString(kCodePageAnsi);
        if (!converted)
            return false;
    }
    return stream.writeRaw(copy.getData(), copy.getFillSize()) == copy.getFillSize();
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
    detectUtf8();
    showInView();
}

void UTextEditorBuffer::pullFromView()
{
    if (!m_view)
        return;
    OPtr<IPlatformTextEditor> editor = getViewEditor();
    if (!editor) {
        setFillSize(0);
        m_cursor = 0;
        return;
    }
    pullText(*editor);
    m_cursor = editor->getCaret();
}

bool UTextEditorBuffer::storeAttributes(FAttributes& attributes)
{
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
    if (!CmBuffer::readFromStream(context) || !stream->readInt32(m_cursor) || !stream->readInt32(unused)
        || !stream->readInt32(unused))
        return false;
    m_wide = false;
    toWideString(kCodePageAnsi);
    showInView();
    return true;
}

} // namespace Quillmark
