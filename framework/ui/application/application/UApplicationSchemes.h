#pragma once

namespace Quillmark {

class UScheme;

// The application's schemes: the main scheme (what windows without their own draw with),
// the dialog scheme, the system scheme (the third one: a USystemScheme in a stand-alone
// program, the main scheme inside a plug-in module) and the current scheme (what root
// views draw with, and what views built now take). Each holds a reference; the controller
// releases them all at its end. Main thread only.
class UApplicationSchemes {
public:
    UApplicationSchemes() = delete;

    // Null while there is none.
    static UScheme* getMainScheme();
    static UScheme* getDialogScheme();
    static UScheme* getSystemScheme();
    static UScheme* getCurrentScheme();

    // Each adds a reference to the new scheme and releases the old one; null clears it.
    static void setMainScheme(UScheme* scheme);
    static void setDialogScheme(UScheme* scheme);
    static void setSystemScheme(UScheme* scheme);
    static void setCurrentScheme(UScheme* scheme);

    // The two set-up operations (the system colours, then the system fonts) on each
    // distinct one of the main, dialog and system scheme.
    static void setUpSchemes();
    // Releases and clears all four.
    static void releaseSchemes();
};

} // namespace Quillmark
