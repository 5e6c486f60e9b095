#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/objects/urls/FUrlHandler.h"
#include "base/objects/urls/IUrl.h"

namespace Quillmark {

// A URL: scheme ("protocol"), host, port, file part (the path after the host, without its
// first "/"), user and password. It is also a path: every change of a part rebuilds the
// path's folder text and name from the parts, so code that knows only paths can show and
// walk a URL. It opens streams through the handler that the scheme registry makes for it.
class FUrl : public FPath, public IUrl {
    QM_CMOBJECT_CLASS(FUrl, FPath)
    QM_REFCOUNT_METHODS(FPath)
public:
    // All parts empty.
    FUrl();
    // Null texts are empty; host and file lose surrounding white space.
    FUrl(const char8* protocol, const char8* host, uint16 port, const char16* file,
        const char16* user, const char16* password);
    // As above with no user or password; the port is the protocol's registered default.
    FUrl(const char8* protocol, const char8* host, const char16* file);
    // Parsed from text; a text that setUrlText refuses gives all parts empty.
    explicit FUrl(const char16* text);
    // The parts; the copy gets a handler of its own when other has one.
    FUrl(const FUrl& other);
    // The parts; a handler is found for the new scheme when other has one, else dropped.
    FUrl& operator=(const FUrl& other);
    ~FUrl() override;

    // Answers IUrl, the path interfaces, then as FObject.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // IUrl. Pieces that the text lacks leave their parts unchanged. The authority ends at
    // the first "/", "?" or "#" and its user information at its last "@"; a port beyond
    // 65535 or a host with white space or control characters is refused (kResultFalse)
    // and leaves the URL unchanged.
    tresult setUrlText(const char16* text) override;
    tresult getUrlText(char16* buffer) override;
    tresult setParts(const char8* protocol, const char8* host, uint16 port,
        const char16* file) override;
    tresult getStream(IByteStream** stream) override;

    // protocol "://" and, for "file", the file part; else the host, ":port" when there is
    // a port, and "/" with the file part ("/" alone for a host without file part). User and
    // password never appear.
    void getUrlText(String& out) const;

    // Another FUrl with all six parts equal, case-sensitively.
    bool isEqual(const CmObject* other) const override;
    // Protocol, host, port, file, user, and an empty password; user and password are read
    // from streams of class version 1 on, and a password that a stream holds is kept.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // "Protocol", "Host", "Port", and "File" and "User" when not empty; never the password.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    // The path name becomes the percent-encoded text; the URL parts stay.
    void setName(const ConstString& text) override;
    // Appends "/" (unless the file part is empty or ends with one), the percent-encoded
    // component, and "/" for kind kFolder.
    void descend(const ConstString& component, uint16 kind) override;
    // Cuts the file part after its last "/" (ignoring one at its end); false when empty.
    bool ascend() override;
    // True when the file part is empty.
    bool isRoot() const override;
    // The URL text.
    bool getFullPath(String& out) const override;

    void setFile(const ConstString& text, bool encode);
    // True when a handler is held or the registry makes one for the protocol.
    bool findHandler();
    FUrlHandler* getHandler() const { return m_handler.get(); }

    const String& getProtocol() const { return m_protocol; }
    const String& getHost() const { return m_host; }
    uint16 getPort() const { return m_port; }
    const String& getFile() const { return m_file; }
    const String& getUser() const { return m_user; }
    const String& getPassword() const { return m_password; }
    bool isFileUrl() const;

    // The punctuation that percentEncode keeps in a path (the default), and in a single
    // query component, where "&", "=", "?", "+" and "/" would end or change the component.
    static constexpr const char8* kPathPunctuation = "-./&+=?_~";
    static constexpr const char8* kComponentPunctuation = "-._~";

    // In place; UTF-16 text is coded as UTF-8. Letters, digits and the kept punctuation
    // stay, every other byte becomes "%" and two lower-case hex digits.
    static void percentEncode(String& text, const char8* keptPunctuation = kPathPunctuation);
    // In place; "%" and the two characters after it become one byte (characters that are
    // not hex digits count as 0). UTF-16 text is decoded through UTF-8. The text ends at
    // a decoded zero byte.
    static void percentDecode(String& text);

private:
    void copyParts(const FUrl& other);
    // Parsing steps on the text left after the scheme, each cutting its piece from rest:
    // the file part (false without one), the user information before the last "@" (false
    // without one), the port after ":" (-1 without one; false for a port beyond 65535).
    static bool splitFilePart(String& rest, String& file);
    static bool splitUserInfo(String& rest, String& userInfo);
    static bool splitPort(String& rest, int32& port);
    // A user without ":" has no password.
    void setUserInfo(String& userInfo);
    // Sets the path's folder text and name from the parts.
    void rebuild();

    OPtr<FUrlHandler> m_handler;
    String m_protocol;
    String m_host;
    uint16 m_port = 0;
    String m_file;
    String m_user;
    String m_password;
};

} // namespace Quillmark
