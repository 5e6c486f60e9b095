#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmBuffer.h"
#include "ui/views/controls/IPlatformTextEditor.h"

namespace Quillmark {

class FStream;
class String;
class UPlatformControl;

// The text of a plain-text editor: 8-bit or UTF-16 bytes (the wide flag says which),
// normally ending with one zero character inside the fill, lines ended by "\n"; 8-bit text
// is UTF-8 once detected as such, otherwise ANSI. The buffer remembers the caret and the
// one editor view that shows it (set and cleared by that view only, not owned). Text moves
// to the view's platform editor at pushToView and restores, and back at pullFromView and
// storeAttributes; between those moments the two copies may differ.
class UTextEditorBuffer : public CmBuffer {
    QM_CMOBJECT_CLASS(UTextEditorBuffer, CmBuffer)
public:
    // The class version written with buffers in object streams: 1 and more read back
    // through the attribute tree, 0 is the older plain buffer layout.
    static constexpr uint16 kClassVersion = 1;
    static constexpr int32 kDetectSpan = 128;

    explicit UTextEditorBuffer(bool wide = true);
    // The content, cursor and wide flag; the copy shows in no view.
    UTextEditorBuffer(const UTextEditorBuffer& other);
    UTextEditorBuffer& operator=(const UTextEditorBuffer&) = delete;

    // The content and the wide flag of other.
    void assign(const UTextEditorBuffer& other);
    bool isWide() const { return m_wide; }
    // Sets the flag and empties the content.
    void setWide(bool wide);

    // The conversions keep the wide flag true to the content.
    bool toWideString(uint32 codePage) override;
    bool toMultibyteString(uint32 codePage) override;

    // 8-bit content that starts with the UTF-8 mark, or holds encoding="utf-8" (any case)
    // within its first kDetectSpan bytes, becomes UTF-16 (the mark dropped). Content of 3
    // bytes or fewer is left alone.
    void detectUtf8();
    // True when a letter or a digit is in the content.
    bool containsText() const;
    // At most maxChars first characters, breaks and tabs as spaces, trimmed; true when
    // something is left.
    bool getPreviewText(String& text, int32 maxChars) const;
    // The content with "\n" as CR LF, CR dropped, and a zero character at the end, in the
    // form wideOut asks (UTF-16, else UTF-8; 8-bit content converts from ANSI). Nothing is
    // written when the conversion fails. True when all bytes were written.
    bool writeText(FStream& stream, bool wideOut) const;

    // The platform editor of the view that shows the buffer; null without one.
    OPtr<IPlatformTextEditor> getViewEditor() const;
    void setView(UPlatformControl* view) { m_view = view; }
    void clearView() { m_view = nullptr; }
    UPlatformControl* getView() const { return m_view; }
    void setCursor(int32 cursor) { m_cursor = cursor; }
    int32 getCursor() const { return m_cursor; }

    // The content into the view's platform editor, after detectUtf8; nothing without a view.
    void pushToView();
    // The platform editor's text and caret into the buffer; nothing without a view.
    void pullFromView();

    // "Cursor" and "Text" (pulled from the view first when one shows the buffer).
    bool storeAttributes(FAttributes& attributes) override;
    // "Data" (older 8-bit ANSI form) before "Text", then "Cursor"; the view shows the result.
    bool restoreAttributes(FAttributes& attributes) override;
    // Five zero words, then the attribute tree.
    bool writeToStream(CmStreamContext& context) override;
    // The attribute form for class version 1 and more, else the older buffer layout.
    bool readFromStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override { return new UTextEditorBuffer(*this); }

private:
    // Empties the content and lets the view's editor fill it in the buffer's form.
    void pullText(IPlatformTextEditor& editor);
    void showInView();
    uint32 charSize() const { return m_wide ? sizeof(char16) : 1; }

    UPlatformControl* m_view = nullptr;
    int32 m_cursor = 0;
    bool m_wide;
};

} // namespace Quillmark
