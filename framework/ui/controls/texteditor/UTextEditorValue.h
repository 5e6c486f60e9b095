#pragma once

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/texteditor/ITextAppend.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"

namespace Quillmark {

// A value whose text is a text editor buffer, so that an editor view binds to it like a
// control to its value and other code sets, reads and appends the text without the
// editor. Copies share the buffer. Created by class id only (kClassId, as its IValue),
// with a new empty UTF-16 buffer.
class UTextEditorValue : public UValue, public ITextAppend {
    QM_CMOBJECT_CLASS(UTextEditorValue, UValue)
    QM_REFCOUNT_METHODS(UValue)
public:
    static constexpr FUID kClassId { 0x32EFCFF0, 0xC2814E9D, 0x942EECED, 0x219C4688 };

    // Holds a reference to buffer; a null buffer gives a new empty UTF-16 one.
    explicit UTextEditorValue(UTextEditorBuffer* buffer = nullptr);
    UTextEditorValue(const UTextEditorValue& other) = default;
    UTextEditorValue& operator=(const UTextEditorValue&) = delete;

    // value as a UTextEditorValue, or null when it is none.
    static UTextEditorValue* cast(CmObject* value);

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UTextEditorValue(*this); }

    UTextEditorBuffer* getBuffer() const { return m_buffer; }
    // Null is allowed.
    void setBuffer(UTextEditorBuffer* buffer) { m_buffer = buffer; }

    // The buffer's text up to its first zero, in the buffer's form; unchanged without one.
    void toText(String& text) override;
    // The buffer becomes UTF-16 with text and a zero; the view that shows it reloads.
    void setText(const char16* text) override;
    // The buffer and the view's platform editor grow by text.
    void appendText(const char16* text, bool scrollToEnd) override;

private:
    IPtr<UTextEditorBuffer> m_buffer;
};

} // namespace Quillmark
