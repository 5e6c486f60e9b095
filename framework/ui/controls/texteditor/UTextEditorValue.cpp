/*
 * Keeps a text in a shared buffer and passes changes on to the view registered there. setText
 * rewrites the buffer and has the view load it again, while appendText extends the buffer and the
 * platform editor side by side. toText reads what the buffer holds, so typing not yet stored is
 * missing from it.
 */
#include "ui/controls/texteditor/UTextEditorValue.h"

#include "base/core/object/MetaClass.h"
#include "base/core/string/String.h"
#include "ui/views/controls/UPlatformControl.h"

#include <string_view>

namespace Quillmark {

namespace {

FUnknown* createTextEditorValue()
{
    // Goes through IValue because UValue and ITextAppend each lead to FUnknown, and a direct
    // conversion would be ambiguous.
    return static_cast<IValue*>(new UTextEditorValue);
}

} // namespace

// Known by class id only.
MetaClass UTextEditorValue::metaClassRecord { nullptr, createTextEditorValue, &UTextEditorValue::kClassId,
    &UValue::metaClassRecord };

UTextEditorValue::UTextEditorValue(UTextEditorBuffer* buffer)
    : m_buffer(buffer)
{
    if (!m_buffer)
        m_buffer = adoptRef(new UTextEditorBuffer(true));
}

UTextEditorValue* UTextEditorValue::cast(CmObject* value)
{
    return value && value->isTypeOf("UTextEditorValue", true) ? static_cast<UTextEditorValue*>(value) : nullptr;
}

tresult UTextEditorValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ITextAppend>(iid, this, obj))
        return kResultOk;
    return UValue::queryInterface(iid, obj);
}

// UTF-16 "hi" with its zero fills 6 bytes, so 3 units are searched and 2 assigned. When no zero is
// found, the whole fill counts.
void UTextEditorValue::toText(String& text)
{
    if (!m_buffer)
        return;
    const uint8* data = m_buffer->getData();
    uint32 fill = m_buffer->getFillSize();
    if (m_buffer->isWide()) {
        std::u16string_view chars(reinterpret_cast<const char16*>(data), data ? fill / sizeof(char16) : 0);
        text.assign(chars.data() ? chars.data() : u"", int32(chars.substr(0, chars.find(u'\0')).size()), false);
    } else {
        std::string_view chars(reinterpret_cast<const char8*>(data), data ? fill : 0);
        text.assign(chars.data() ? chars.data() : "", int32(chars.substr(0, chars.find('\0')).size()), false);
    }
}

void UTextEditorValue::setText(const char16* text)
{
    if (!m_buffer)
        return;
    m_buffer->setWide(true);
    if (text)
        m_buffer->put(text);
    m_buffer->put(char16(0));
    if (UPlatformControl* view = m_buffer->getView())
        view->notify(this, kChanged);
}

void UTextEditorValue::appendText(const char16* text, bool scrollToEnd)
{
    if (!m_buffer)
        return;
    // The last unit is taken for the closing zero and dropped, or the new text would sit behind
    // it, where toText stops: a UTF-16 fill of 6 becomes 4.
    uint32 fill = m_buffer->getFillSize();
    uint32 zero = m_buffer->isWide() ? sizeof(char16) : 1;
    if (fill >= zero)
        m_buffer->setFillSize(fill - zero);
    if (m_buffer->isWide()) {
        m_buffer->put(text);
        m_buffer->put(char16(0));
    } else {
        String utf8(text);
        utf8.toMultiByte(kCodePageUtf8);
        m_buffer->put(utf8.narrowText());
        m_buffer->put(uint8(0));
    }
    // The editor is extended directly rather than through kChanged, which would load the buffer
    // over typing not yet stored.
    OPtr<IPlatformTextEditor> editor = m_buffer->getViewEditor();
    if (!editor)
        return;
    editor->appendText(text);
    if (scrollToEnd)
        editor->setCaret(editor->getTextLength());
}

} // namespace Quillmark
