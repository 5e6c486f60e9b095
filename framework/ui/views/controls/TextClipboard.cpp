#include "ui/views/controls/TextClipboard.h"

namespace Quillmark {

namespace {

std::u16string& clipboardText()
{
    static std::u16string text;
    return text;
}

} // namespace

const std::u16string& TextClipboard::getText()
{
    return clipboardText();
}

void TextClipboard::setText(const std::u16string& text)
{
    clipboardText() = text;
}

} // namespace Quillmark
