#include "ui/application/application/UApplication.h"

#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslationTable.h"
#include "platform/system/Assert.h"
#include "base/objects/time/CmDate.h"
#include "ui/application/application/IApplicationDialogs.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/lists/UStringList.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
#include <set>
#include <string>

namespace Quillmark {

namespace {

constexpr char16 kLineEnd[] = u"\r\n";
constexpr char16 kWarningsSuffix[] = u" Warnings";
constexpr char16 kByteOrderMark = 0xFEFF;
// The report list: one column, a vertical bar and a border.
constexpr uint64 kWarningListStyle = UScrollView::kVScroll | UScrollView::kBorder;

// The keys reported since the last clearing, shared by every caller.
std::set<std::string>& warningKeys()
{
    static std::set<std::string> keys;
    return keys;
}

const char16* tr(const char16* text)
{
    return TranslationTable::translateText(text);
}

// The current scheme while the report shows; the previous one comes back at the end.
class SchemeOverride {
public:
    explicit SchemeOverride(UScheme* scheme)
        : m_previous(UApplicationSchemes::getCurrentScheme())
    {
        UApplicationSchemes::setCurrentScheme(scheme);
    }
    ~SchemeOverride() { UApplicationSchemes::setCurrentScheme(m_previous); }
    SchemeOverride(const SchemeOverride&) = delete;
    SchemeOverride& operator=(const SchemeOverride&) = delete;

private:
    IPtr<UScheme> m_previous;
};

OPtr<UStringList> makeWarningList(const CmLinkedList& warnings)
{
    int32 rows = std::clamp(warnings.count(), UApplication::kWarningRowsMin, UApplication::kWarningRowsMax);
    URect frame(0, 0, UApplication::kWarningListWidth, rows * UApplication::kWarningRowHeight);
    OPtr<UStringList> list = adoptRef(new UStringList(frame, kWarningListStyle, 0));
    // The list fits its height to whole rows of its first row height; the rows are taller.
    list->setRowHeight(UApplication::kWarningRowHeight);
    list->setSize(frame, false);
    if (UScheme* scheme = UApplicationSchemes::getMainScheme())
        list->setListFont(scheme->getFont(UScheme::kMessageFont));
    list->setStrings(warnings);
    list->makeCellVisible(0, 0);
    return list;
}

// The text as UTF-16 little-endian bytes after the byte-order mark.
std::string littleEndianBytes(const String& text)
{
    std::string bytes;
    auto put = [&bytes](char16 unit) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    };
    put(kByteOrderMark);
    const char16* units = text.wideText();
    for (int32 i = 0; i < text.length(); ++i)
        put(units[i]);
    return bytes;
}

// Writes the report into the file at path; nothing when it does not open.
void writeReport(FNPath& path, const String& report)
{
    FNFileSystem& files = FNFileSystem::instance();
    FStream* stream = files.createStream(&path, FFileSystem::kWrite, nullptr);
    if (!stream)
        return;
    std::string bytes = littleEndianBytes(report);
    stream->write(bytes.data(), static_cast<int32>(bytes.size()), nullptr);
    stream->flush();
    files.closeStream(stream);
}

} // namespace

void UApplication::addWarning(const char16* text)
{
    if (!m_warningsEnabled || !text || !*text)
        return;
    m_warnings.add(new CmString(text));
}

void UApplication::addWarningOnce(const char8* key, const char16* text)
{
    QM_ASSERT(key, "a warning key");
    if (!m_warningsEnabled || !warningKeys().insert(key).second)
        return;
    addWarning(text);
}

void UApplication::addDataWarning(const char8* key, const char16* dataName, bool ignored)
{
    QM_ASSERT(key, "a warning key");
    if (!m_warningsEnabled || !dataName || hasWarningKey(key))
        return;
    warningKeys().insert(key);
    String text;
    text.printf(tr(ignored ? kIgnoredDataText : kDiscardedDataText), dataName);
    addWarning(text.wideText());
}

bool UApplication::hasWarningKey(const char8* key)
{
    return key && warningKeys().count(key) > 0;
}

void UApplication::clearWarnings()
{
    m_warnings.removeAll();
    warningKeys().clear();
}

String UApplication::makeWarningsReport(const FNPath* documentPath) const
{
    String separator;
    separator.assign(u'-', kExportSeparatorLength);
    String date;
    CmDate today;
    today.setToday();
    today.toString(date, CmDate::kDefaultDate);
    date.toWideString();
    String report(getApplicationNameText());
    report.toWideString();
    report.append(kWarningsSuffix).append(u" (").append(date).append(u")").append(kLineEnd);
    std::string native;
    if (documentPath && documentPath->getNativePath(native) && !native.empty()) {
        String path;
        path.assignUtf8(native.c_str());
        path.toWideString();
        report.append(u"On loading: ").append(path).append(kLineEnd);
    }
    report.append(separator).append(kLineEnd).append(kLineEnd);
    for (auto it = m_warnings.newIterator(); !it->done();) {
        String warning(*static_cast<CmString*>(it->next()));
        warning.toWideString();
        report.append(warning).append(kLineEnd);
    }
    report.append(kLineEnd).append(separator).append(kLineEnd);
    return report;
}

bool UApplication::showWarnings(const char16* documentName, const FNPath* documentPath)
{
    if (m_warnings.count() == 0)
        return false;
    IApplicationDialogs* dialogs = applicationDialogs();
    if (dialogs) {
        SchemeOverride scheme(UApplicationSchemes::getDialogScheme());
        OPtr<UStringList> list = makeWarningList(m_warnings);
        int32 answer = dialogs->showViewAlert(list.take(), tr(u"OK"), tr(kExportWarningsText));
        if (answer == 2) {
            String name(getApplicationNameText());
            name.toWideString();
            name.append(kWarningsSuffix);
            if (documentName && *documentName)
                name.append(u" - ").append(documentName);
            OPtr<FNPath> path = dialogs->askSavePath(tr(kExportWarningsText), FFileType::textFileType(), name.wideText());
            if (path)
                writeReport(*path, makeWarningsReport(documentPath));
        }
    }
    clearWarnings();
    return true;
}

} // namespace Quillmark
