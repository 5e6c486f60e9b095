#include "ui/controls/help/GHTMLBrowser.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/urls/FUrl.h"
#include "base/preferences/RegistryAccess.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/files/Volumes.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/help/IHTMLBrowserDelegate.h"

#include <string>

namespace Quillmark {

namespace {

GHTMLBrowser* g_browser = nullptr;

TranslatableText fileNotFoundText { u"The file %s could not be found.\nYou may want to check your installation..." };

bool releaseBrowser(OneTimeProcedure&)
{
    GHTMLBrowser::releaseInstance();
    return true;
}

OneTimeProcedure browserTermProcedure { false, releaseBrowser, "GHTMLBrowser", 50 };

// The module folder's native text.
String moduleFolderText()
{
    std::string native;
    if (UController* controller = UController::instance())
        controller->getModuleFolder().getNativePath(native);
    return String(native.c_str());
}

} // namespace

GHTMLBrowser::GHTMLBrowser(int32 kind)
    : m_kind(kind)
    , m_moduleFolder(moduleFolderText())
{
    findBrowserCommand();
}

GHTMLBrowser::~GHTMLBrowser()
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(this);
}

void GHTMLBrowser::findBrowserCommand()
{
    if (m_kind == kBrowserScript || m_kind == kShellOnly)
        return;
    if (m_kind == kRegisteredBrowser) {
        m_browserCommand.assignUtf8(platform::browserProgram().c_str());
        return;
    }
    FPath key(kDefaultBrowserKey, FPath::kFolder);
    if (!RegistryAccess::getString(RegistryAccess::kLocalMachine, &key, m_browserCommand))
        return;
    int32 kept = m_browserCommand.length() - kPlaceholderLength;
    m_browserCommand.remove(uint32(kept > 0 ? kept : 0));
}

GHTMLBrowser* GHTMLBrowser::instance()
{
    return g_browser;
}

GHTMLBrowser& GHTMLBrowser::makeInstance()
{
    if (!g_browser)
        g_browser = new GHTMLBrowser(kRegisteredBrowser);
    return *g_browser;
}

void GHTMLBrowser::releaseInstance()
{
    OPtr<GHTMLBrowser> browser = adoptRef(g_browser);
    g_browser = nullptr;
}

bool GHTMLBrowser::openURL(const char16* address)
{
    if (m_delegate && m_delegate->openURL(address))
        return true;
    return FNFileSystem::instance().shellOpenText(address, m_browserCommand.wideText());
}

bool GHTMLBrowser::mailTo(const char16* address, const char16* subject, const char16* body)
{
    String text(address ? address : u"");
    if (!text.contains(kMailToPrefix))
        text.insertAt(0, kMailToPrefix);
    bool hasSubject = subject && subject[0];
    bool hasBody = body && body[0];
    if (hasSubject || hasBody)
        text.append(u"?");
    if (hasSubject) {
        String encoded(subject);
        FUrl::percentEncode(encoded, FUrl::kComponentPunctuation);
        text.append(u"subject=").append(encoded);
    }
    if (hasBody) {
        String encoded(body);
        FUrl::percentEncode(encoded, FUrl::kComponentPunctuation);
        text.append(hasSubject ? u"&body=" : u"body=").append(encoded);
    }
    return FNFileSystem::instance().shellOpenText(text.wideText());
}

int32 GHTMLBrowser::handleMessage(FMessage& message)
{
    bool openAddress = message.isMessage(kOpenURLMessage);
    if (!openAddress && !message.isMessage(kMailToMessage))
        return 0;
    const char16* address = message.getString16(kAddressAttribute);
    if (!address || !address[0])
        return 1;
    if (openAddress)
        openURL(address);
    else
        mailTo(address);
    return 1;
}

void GHTMLBrowser::post(FUnknown* receiver, const char8* name, const char16* address)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    message->setString16(kAddressAttribute, address ? address : u"");
    messenger->postMessage(receiver, message.take());
}

void GHTMLBrowser::postOpenURL(FUnknown* receiver, const char16* address)
{
    post(receiver, kOpenURLMessage, address);
}

void GHTMLBrowser::postMailTo(FUnknown* receiver, const char16* address)
{
    post(receiver, kMailToMessage, address);
}

void GHTMLBrowser::makeCommand(const char16* address, std::vector<String>& arguments) const
{
    arguments.clear();
    if (m_kind == kBrowserScript) {
        String script(m_moduleFolder);
        script.append("/browser.sh");
        arguments.push_back(script);
        arguments.emplace_back(u"netscape");
        arguments.emplace_back(u"-no-about-splash");
        arguments.emplace_back(u"-remote");
    }
    arguments.emplace_back(address ? address : u"");
}

bool GHTMLBrowser::openFile(const FNPath& path, const char16* anchor)
{
    std::string native;
    path.getNativePath(native);
    String fullPath;
    fullPath.assignUtf8(native.c_str());
    OPtr<FNPath> probe = adoptRef(new FNPath(path));
    if (!FNFileSystem::instance().exists(probe)) {
        String text(fileNotFoundText.get());
        text.replaceText(u"%s", fullPath.wideText(), false);
        showAlert(text.wideText());
        return false;
    }
    if (!anchor)
        return FNFileSystem::instance().shellOpenText(fullPath.wideText());
    String address(fullPath);
    FUrl::percentEncode(address);
    address.insertAt(0, u"file://");
    address.append(u"#").append(anchor);
    return FNFileSystem::instance().shellOpenText(address.wideText());
}

} // namespace Quillmark
