#pragma once

#include <string>

namespace Quillmark {

// The text of the process's clipboard (QlmkClipboard): what Cut and Copy leave for Paste
// in the editors and text views, and, with a display, what other programs copied. Main
// thread only.
class TextClipboard {
public:
    // The clipboard's text now; empty when it holds none. Valid until the next call.
    static const std::u16string& getText();
    static void setText(const std::u16string& text);
};

} // namespace Quillmark
