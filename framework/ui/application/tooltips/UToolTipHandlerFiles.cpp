// The tool-tip handler's files: the items of "tipex.xml" and the links they open.

#include "ui/application/tooltips/UToolTipHandler.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/CodePage.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/FLanguage.h"
#include "platform/files/FileSystem.h"
#include "ui/application/tooltips/TipExReader.h"

#include <string>

namespace Quillmark {

namespace {

// The kinds of file a tip's link may open: documents a viewer shows.
constexpr const char8* kTipDocumentExtensions[] = { "htm", "html", "xhtml", "pdf", "txt", "png", "jpg", "jpeg", "gif", "svg" };

// The language folder below folder: the UI language's, else (for another language than
// the first) the first language's. False when there is none.
bool findLanguageFolder(const FNPath& folder, FNPath& out)
{
    FNFileSystem& files = FNFileSystem::instance();
    int32 language = FLanguage::uiLanguageIndex();
    String code(FLanguage::languageCode(language));
    // out is overwritten with each folder tried, so it holds a path even when the result is false.
    out = FNPath(code.wideText(), folder, FPath::kFolder);
    if (files.folderExists(&out))
        return true;
    if (language == 0)
        return false;
    String first(FLanguage::languageCode(0));
    out = FNPath(first.wideText(), folder, FPath::kFolder);
    return files.folderExists(&out);
}

// "file:///" + the folder with forward slashes + "/".
String linkBaseOf(const String& fullPath)
{
    String path(fullPath);
    path.replaceChars(u"\\", u'/');
    while (path.startsWith(String("/")))
        path.remove(0, 1);
    String base("file:///");
    base.append(path);
    base.append("/");
    return base;
}

bool hasParentStep(const std::string& path)
{
    size_t start = 0;
    // Compares whole steps between slashes: "a/../b" is caught, "a..b/c" is not. The last step
    // sets start to size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool isTipDocumentName(const std::string& path)
{
    size_t dot = path.rfind('.');
    // The last dot has to be in the last step: "v1.2/readme" has no extension here. Only the final
    // extension counts, so "a.txt.exe" is judged as "exe".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    String extension(path.c_str() + dot + 1);
    for (const char8* allowed : kTipDocumentExtensions) {
        if (extension.compare(String(allowed), ConstString::kIgnoreCase) == 0)
            return true;
    }
    return false;
}

// Whether the link's path part names a document inside folder: relative, without "..",
// of a document kind, existing below the folder once every link is resolved, and not a
// program or a folder.
bool isConfinedTipDocument(const std::string& folder, const std::string& path)
{
    // Backslashes are refused outright because hasParentStep splits at forward slashes only.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || hasParentStep(path)
        || !isTipDocumentName(path))
        return false;
    platform::ErrorOr<std::string> root = platform::canonicalPath(folder.c_str());
    platform::ErrorOr<std::string> target = platform::canonicalPath((folder + "/" + path).c_str());
    if (root.isError() || target.isError())
        return false;
    const std::string& inside = target.value();
    // The closing slash keeps a sibling folder out: with the root "/tips/us", "/tips/us2/a.html"
    // does not start with "/tips/us/".
    std::string prefix = root.value() + "/";
    if (inside.compare(0, prefix.size(), prefix) != 0)
        return false;
    platform::FileStatus status;
    if (platform::fileStatus(inside.c_str(), status).failed())
        return false;
    return !status.isFolder && !status.executable;
}

} // namespace

bool UToolTipHandler::loadTipEx(const String& folder)
{
    FNPath base(folder.wideText(), FPath::kFolder);
    FNFileSystem& files = FNFileSystem::instance();
    FNPath languageFolder;
    // Returns before anything is cleared, so items loaded earlier stay in use.
    if (!files.folderExists(&base) || !findLanguageFolder(base, languageFolder))
        return false;
    m_table.removeAll();
    std::string native;
    languageFolder.getNativePath(native);
    String fullPath;
    fullPath.assignUtf8(native.c_str());
    // Set before the file is read; the failure paths below undo both through clearTable.
    m_linkBase = linkBaseOf(fullPath);
    m_languageFolder = fullPath;
    OPtr<FNPath> file = adoptRef(new FNPath(String(kTipFileName).wideText(), languageFolder, FPath::kFile));
    OPtr<FStream> stream = FStoredFiles::openBounded(files, *file, kMaxTipFileBytes, "it is not read");
    if (!stream) {
        clearTable();
        return false;
    }
    // The reader is given the live table, so a parse error may come after some items are already
    // in it.
    OPtr<TipExReader> reader = adoptRef(new TipExReader(m_table));
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(reader));
    bool parsed = parser->parse(stream);
    files.closeStream(stream.take());
    if (parsed)
        return true;
    std::string nativeFile;
    file->getNativePath(nativeFile);
    String message;
    message.assignUtf8(nativeFile.c_str());
    String error;
    parser->getErrorText(error);
    message.append(":\n");
    message.append(error);
    // Done before the alert, so whatever runs while the alert is up finds an empty table and not a
    // half-read one.
    clearTable();
    showAlert(message.wideText());
    return false;
}

void UToolTipHandler::clearTable()
{
    m_table.removeAll();
    // An empty link base also makes openLink refuse every item, including those that views still
    // keep in their attributes.
    m_linkBase = String();
    m_languageFolder = String();
}

bool UToolTipHandler::openLink(UTipExItem* item)
{
    if (!item || item->getLink().isEmpty() || m_linkBase.isEmpty())
        return false;
    // Copies, because toMultiByte converts in place and the item's link is needed unchanged below;
    // the path checks work on UTF-8 bytes.
    String link(item->getLink());
    String folder(m_languageFolder);
    link.toMultiByte(kCodePageUtf8);
    folder.toMultiByte(kCodePageUtf8);
    std::string path(link.narrowText());
    // For "mixer.html#eq" the file checked is "mixer.html". Without a "#", find gives npos and the
    // whole link is kept; a link that is only "#eq" leaves an empty path, which is refused.
    path = path.substr(0, path.find('#'));
    if (!isConfinedTipDocument(folder.narrowText(), path))
        return false;
    String target(m_linkBase);
    // Appends the full link, so the viewer still receives the part after "#".
    target.append(item->getLink());
    return FNFileSystem::instance().shellOpenText(target.wideText());
}

} // namespace Quillmark
