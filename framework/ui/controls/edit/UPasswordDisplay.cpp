#include "ui/controls/edit/UPasswordDisplay.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"

#include <string>

namespace Quillmark {

QM_REGISTER_CLASS(UPasswordDisplay, &UTextEdit::metaClassRecord);

UPasswordDisplay::UPasswordDisplay(const URect& rect, uint32 style, const char16* text, const char16* name, int32 displayWidth)
    : UTextEdit(rect, style | kPassword, text, name, displayWidth)
{
}

UPasswordDisplay::UPasswordDisplay(const URect& rect, uint32 style, UValue* value, const char16* name, int32 displayWidth)
    : UTextEdit(rect, style | kPassword, value, name, displayWidth)
{
}

UPasswordDisplay::UPasswordDisplay(const UPasswordDisplay& other)
    : UTextEdit(other)
{
}

void UPasswordDisplay::getText(String& out)
{
    UTextEdit::getText(out);
    if (!m_drawing)
        return;
    if (!out.isWideString())
        out.toWideString(kCodePageUtf8);
    int32 length = out.length();
    out = String(std::u16string(static_cast<size_t>(length), kMaskCharacter).c_str());
}

void UPasswordDisplay::drawText(UDrawPort& port, const URect& rect)
{
    m_drawing = true;
    UTextEdit::drawText(port, rect);
    m_drawing = false;
}

} // namespace Quillmark
