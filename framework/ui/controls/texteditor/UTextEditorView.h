#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/IPlatformTextEditor.h"
#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

class Buffer;
class MsTextEditorView;
class UTextEditorBuffer;

// The plain-text editing control: the platform's multi-line editor does the typing,
// caret, selection, clipboard and undo; the view binds it to a value (normally a
// UTextEditorValue, whose buffer it then shows) and moves the text between the two at
// set moments: the value's text is loaded on attachment and on each change of the value
// (typing not yet stored is then lost); it is stored with kStoreOnRemove, kStoreOnFocusLoss,
// setBuffer(storeFirst) and the buffer's storeAttributes. Every platform pass-through
// does nothing (0, false) without a platform control, that is while detached.
class UTextEditorView : public UPlatformControl {
    QM_CLASS(UTextEditorView, UPlatformControl)
public:
    // Styles read by the platform editor when it is made.
    static constexpr uint32 kSunken = 0x1;
    static constexpr uint32 kWrapLines = 0x2;
    // Styles of the view.
    static constexpr uint32 kStoreOnRemove = 0x4;
    static constexpr uint32 kStoreOnFocusLoss = 0x8;
    static constexpr uint32 kTypingMessage = 0x40;
    // The default font's size.
    static constexpr int32 kFontSize = 12;

    // A new value on buffer (a new empty UTF-16 one when null); a given buffer is checked
    // for UTF-8.
    UTextEditorView(const URect& frame, UTextEditorBuffer* buffer, uint32 style);
    // Any value as it is; null gives a new text editor value.
    UTextEditorView(const URect& frame, UValue* value, uint32 style);
    UTextEditorView(const URect& frame, uint32 style);
    // Holds the same value; shows no buffer and has no platform control until attached.
    UTextEditorView(const UTextEditorView& other);
    UTextEditorView& operator=(const UTextEditorView&) = delete;
    ~UTextEditorView() override;

    [[nodiscard]] CmObject* clone() const override { return new UTextEditorView(*this); }

    // The buffer of a UTextEditorValue, else null.
    UTextEditorBuffer* getBuffer() const;
    // Switches the value to buffer (storing first when asked) and loads it; false when
    // the value is no UTextEditorValue.
    bool setBuffer(UTextEditorBuffer* buffer, bool storeFirst);
    void loadFromValue();
    void storeToValue();

    void setBackgroundColor(const UColor& colour);
    void setFont(const UFont& font);
    const UFont& getFont() const { return m_font; }
    const UColor& getBackgroundColor() const { return m_background; }

    void setText(const void* text, bool wide);
    void appendText(const char16* text);
    // Empties buffer and fills it in its form.
    void getText(UTextEditorBuffer& buffer);
    int32 getTextLength();
    void setSelection(int32 start, int32 end);
    bool getSelection(int32& start, int32& end);
    // UTF-16; false for an empty selection.
    bool getSelectedText(Buffer& buffer);
    void selectLine(int32 line);
    void selectCurrentLine();
    void setCursor(int32 position);
    int32 getCursor();
    // Flags IPlatformTextEditor::kMatchCase, kWholeWord. Remembers the text and the flags.
    bool find(const char16* text, int32 flags);
    // Searches on from the selection; "Text not found." as an alert when nothing is.
    bool findNext();

    // The platform editor of view, with a reference; null while it has none.
    static OPtr<IPlatformTextEditor> editorOf(const UPlatformControl& view);
    // A command whose keys every editor view hands to the key-command manager.
    static void addCommand(const char8* category, const char8* name);

    void notify(CmObject* sender, int32 message) override;
    // Editor commands first, then the typing message, then the edit keys to the platform
    // editor; the rest the platform editor types.
    bool onKeyDown(const UKeyCode& key) override;
    void onFocusLost() override;
    bool removed(UView* parent) override;
    // False without a platform control; else font, colour and the value's text.
    bool attached(UView* parent) override;

private:
    void initDefaults();
    MsTextEditorView* nativeEditor() const;
    // The view's own keys: commands, the typing message and the edit keys.
    bool handleKey(const UKeyCode& key);
    bool performManagerKey(const UKeyCode& key);
    bool performEditKey(const UKeyCode& key);

    String m_findText;
    int32 m_findFlags = 0;
    UFont m_font;
    UColor m_background;
    // Set while the platform editor offers a key back to the view.
    bool m_inEditor = false;
};

} // namespace Quillmark
