/*
 * Reads and writes clipboard text as data packages, handing the text out through one static string
 * that each read overwrites.
 */
#include "ui/views/controls/TextClipboard.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/exchange/UDataPackage.h"
#include "ui/views/dragdrop/ole/QlmkClipboard.h"

namespace Quillmark {

const std::u16string& TextClipboard::getText()
{
    static std::u16string text;
    String read;
    IDataPackage* data = QlmkClipboard::getClipboard()->getData();
    bool has = data->hasText() && data->getText(read) && read.toWideString();
    text = has ? std::u16string(read.wideText(), size_t(read.length())) : std::u16string();
    return text;
}

void TextClipboard::setText(const std::u16string& text)
{
    OPtr<IDataPackageWriter> data = adoptRef(UDataPackage::create());
    // Passing c_str() drops the length, so text with an embedded NUL is cut there.
    data->setText(String(text.c_str()));
    QlmkClipboard::putDataOnClipboard(data);
}

} // namespace Quillmark
