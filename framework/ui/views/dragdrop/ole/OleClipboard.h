#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IDataObject;

// The system clipboard in the manner of Ole: it holds one data object. With a display it
// is the display's CLIPBOARD selection: while a data object of this module is on it, the
// module owns the selection and renders the object's formats as MIME types (and the
// display's own text types) when another program asks; another program's copy is read in
// the best types it offers into a MimeDataObject. Without a display it is a clipboard
// within the process. Main thread only.
class OleClipboard {
public:
    // The types offered to other programs, for text: UTF8_STRING, MimeDataObject's UTF-8
    // text and STRING (Latin-1); beside MimeDataObject's rich text, file list and bitmap,
    // a bitmap is also offered as PNG.
    static constexpr const char8* kUtf8String = "UTF8_STRING";
    static constexpr const char8* kLatin1String = "STRING";
    static constexpr const char8* kPng = "image/png";

    // Puts object (null: nothing) on the clipboard, with a reference of the clipboard's;
    // kResultFalse when the display kept the selection with another program (the object
    // is not held then).
    static tresult setClipboard(IDataObject* object);
    // The clipboard's data object with a reference for the caller: the very object this
    // module put there, or the one read from another program's copy, the same one again
    // until that copy changes. kResultFalse and null when the clipboard is empty or the
    // owner did not answer.
    static tresult getClipboard(IDataObject** object);
    // When this module's data is on a display's clipboard and a clipboard manager runs,
    // lets the manager fetch it, so that it stays when the module has gone; true when
    // the manager kept it.
    static bool handOver();
    // Ends the selection on the display (its window with it) and this module's data on it,
    // so that the display's connection can close; the clipboard opens no display after it.
    static void closeDisplay();
};

} // namespace Quillmark
