#pragma once

#include <string>

namespace Quillmark {

// The in-process clipboard of text: what Cut and Copy leave for Paste, shared by the
// editors and text views of the process. Main thread only.
class TextClipboard {
public:
    static const std::u16string& getText();
    static void setText(const std::u16string& text);
};

} // namespace Quillmark
