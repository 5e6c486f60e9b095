#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class Buffer;
class UColor;
class UFont;

// The native side of a multi-line text editor view: text, selection, lines, search and
// the edit commands. Texts pass as 16-bit units (wide) or 8-bit bytes, zero-terminated,
// lines ended by LF.
class IPlatformTextEditor : public FUnknown {
public:
    static constexpr FUID iid { 0x3F8E2D61, 0xC04A4B9E, 0x8D175F2A, 0x6B90C3E4 };

    // Bits of find.
    static constexpr int32 kMatchCase = 0x1;
    static constexpr int32 kWholeWord = 0x2;

    virtual void setBackgroundColor(const UColor& colour) = 0;
    virtual void setFont(const UFont& font) = 0;
    virtual int32 getTextLength() = 0;
    virtual void setText(const void* text, bool wide) = 0;
    // Adds the text at the end, keeping the selection.
    virtual void appendText(const char16* text) = 0;
    // Leaves buffer untouched for an empty text.
    virtual void getText(Buffer& buffer, bool wide) = 0;
    virtual void setSelection(int32 start, int32 end) = 0;
    virtual void selectLine(int32 line) = 0;
    virtual int32 lineFromChar(int32 position) = 0;
    virtual bool getSelection(int32& start, int32& end) = 0;
    // False for an empty selection.
    virtual bool getSelectedText(Buffer& buffer, bool wide) = 0;
    virtual void setCaret(int32 position) = 0;
    virtual int32 getCaret() = 0;
    // From the selection's end, once round from the start; selects the match.
    virtual bool find(const char16* text, int32 flags) = 0;
    // "Undo", "Redo", "Cut", "Copy", "Paste", "Select All", "Select None".
    virtual bool editCommand(const char8* name) = 0;

protected:
    ~IPlatformTextEditor() = default;
};

} // namespace Quillmark
