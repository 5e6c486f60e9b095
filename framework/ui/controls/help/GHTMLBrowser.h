#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <vector>

namespace Quillmark {

class FMessage;
class FNPath;
class FUnknown;
class IHTMLBrowserDelegate;

// Opens web addresses and mail links outside the framework: with the browser program it
// found when it was made, or through the desktop's opener. Addresses reach the program as
// one argument, never through a shell.
//
// The process-wide browser is made with kRegisteredBrowser by the first user that needs it
// and released when the module ends. Main thread only.
class GHTMLBrowser : public CmObject {
    QM_CLASS(GHTMLBrowser, CmObject)
public:
    // How the browser program is found. kRegisteredBrowser: the user's browser
    // ("$BROWSER"); kBrowserScript and kShellOnly: none, the desktop's opener opens
    // addresses; any other kind: the registry's default browser command.
    static constexpr int32 kRegisteredBrowser = 1;
    static constexpr int32 kBrowserScript = 2;
    static constexpr int32 kShellOnly = 3;
    // The registry key (in RegistryAccess::kLocalMachine) whose default value names the
    // default browser's command, and the length of the argument placeholder at its end.
    static constexpr const char16* kDefaultBrowserKey = u"Software\\Classes\\HtmlDefBrowser\\shell\\open\\command\\";
    static constexpr int32 kPlaceholderLength = 3;
    // The messages the browser takes, with their attribute.
    static constexpr const char8* kOpenURLMessage = "openURL";
    static constexpr const char8* kMailToMessage = "mailTo";
    static constexpr const char8* kAddressAttribute = "address";
    static constexpr const char16* kMailToPrefix = u"mailto:";

    explicit GHTMLBrowser(int32 kind);
    GHTMLBrowser(const GHTMLBrowser& other) = default;
    GHTMLBrowser& operator=(const GHTMLBrowser&) = delete;
    // Withdraws the messages still queued for the browser.
    ~GHTMLBrowser() override;

    [[nodiscard]] CmObject* clone() const override { return new GHTMLBrowser(*this); }

    // The process-wide browser, or null while none was made.
    static GHTMLBrowser* instance();
    // The process-wide browser, made with kRegisteredBrowser when missing.
    static GHTMLBrowser& makeInstance();
    // Releases the process-wide browser (at module end).
    static void releaseInstance();

    // A delegate that takes the address ends the work with true; otherwise true when the
    // program or the opener could be started.
    bool openURL(const char16* address);
    // "mailto:" and the address (the address alone when it holds "mailto:" already), then
    // "?subject=" and "&body=" (or "?body=" without a subject) with the texts
    // percent-encoded, handed to the opener.
    bool mailTo(const char16* address, const char16* subject = nullptr, const char16* body = nullptr);
    // "openURL" and "mailTo" with a non-empty "address" open it; both answer 1 (taken),
    // also without an address. Other messages answer 0.
    int32 handleMessage(FMessage& message) override;
    // Post "openURL" or "mailTo" with the address to receiver, handled on a later pass.
    static void postOpenURL(FUnknown* receiver, const char16* address);
    static void postMailTo(FUnknown* receiver, const char16* address);
    // The program and arguments that open address: for kBrowserScript the module's
    // "browser.sh" asking its browser to show the address remotely, the address one
    // argument of its own; for every other kind the address alone.
    void makeCommand(const char16* address, std::vector<String>& arguments) const;
    // When the file exists the opener gets "file://" with its full path (and "#" and the
    // anchor when one is given), true when it could be started; a missing file is shown
    // in an alert and answers false.
    bool openFile(const FNPath& path, const char16* anchor);
    // Not owned; null removes it.
    void setDelegate(IHTMLBrowserDelegate* delegate) { m_delegate = delegate; }

    int32 getKind() const { return m_kind; }
    // Empty when no program was found.
    const String& getBrowserCommand() const { return m_browserCommand; }

private:
    void findBrowserCommand();
    static void post(FUnknown* receiver, const char8* name, const char16* address);

    int32 m_kind;
    // The module folder's native (UTF-8) text.
    String m_moduleFolder;
    String m_browserCommand;
    IHTMLBrowserDelegate* m_delegate = nullptr;
};

} // namespace Quillmark
