/*
 * Appends a plain-text crash report to a log file, with the work split around the fault.
 * CrashReport::prepare runs beforehand and does whatever needs std::string or folder lookups,
 * leaving the results in the fixed arrays of s_texts. CrashReport::write then runs on the fault,
 * picks a path from those arrays and formats through ReportText, whose buffer is a member. prepare
 * has to come first, since without it the paths are empty. The static accessors return pointers
 * into s_texts, so their text can change with a later prepare, noteVersion or write.
 */
#include "ui/application/crash/CrashReport.h"

#include "platform/files/FileSystem.h"
#include "platform/locale/LocalTime.h"
#include "platform/process/SignalSafe.h"
#include "platform/files/StandardFolders.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/crash/ICrashHandler.h"

#include <cstdio>
#include <string>

namespace Quillmark {

namespace {

constexpr size_t kPathCapacity = 4096;
constexpr size_t kNameCapacity = 256;
constexpr int kRuleLength = 67;
constexpr size_t kFaultByteCount = 32;
constexpr size_t kBytesPerLine = 16;
constexpr int kMostFrames = 64;

// The texts of the report that are known before a fault.
struct PreparedTexts {
    char module[kNameCapacity] = {};
    char version[kNameCapacity] = "Uninitialized";
    char build[kNameCapacity] = {};
    // The documents folder, its "Quillmark" and "CrashDumps" folders, the report there.
    char folders[3][kPathCapacity] = {};
    char documentsReport[kPathCapacity] = {};
    char fallbackReport[kPathCapacity] = {};
    bool hasExecutable = false;
    char executable[kPathCapacity] = {};
    uint32 stamp = 0;
    char stampText[64] = {};
    // The report written last.
    const char* chosen = documentsReport;
};

PreparedTexts s_texts;

// Cuts the text to capacity - 1 characters and always ends it with a zero: a 300-character name in
// a 256-byte array keeps 255. The capacity must be at least 1, or the subtraction wraps around.
void copyText(char* target, size_t capacity, const std::string& text)
{
    size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(target, length);
    target[length] = 0;
}

std::string fileNameOf(const std::string& path)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned as
    // the name.
    return path.substr(path.rfind('/') + 1);
}

// The C runtime's ctime text without its line feed, made here from the local time fields.
std::string clockText(int64 clock)
{
    static constexpr const char* kDays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static constexpr const char* kMonths[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
        "Nov", "Dec" };
    platform::LocalTimeFields fields {};
    if (!platform::localTimeFields(clock, fields))
        return {};
    char text[64];
    // Months count from 1 here: month 1 gives (1 + 11) % 12 = 0, "Jan", and month 12 gives 11,
    // "Dec". The remainders also keep an odd field value from indexing past the tables.
    std::snprintf(text, sizeof(text), "%s %s %2d %02d:%02d:%02d %d", kDays[fields.weekday % 7],
        kMonths[(fields.month + 11) % 12], fields.day, fields.hour, fields.minute, fields.second, fields.year);
    return text;
}

// Formats into a buffer of its own and writes it to the file whenever it is full; nothing
// in it allocates.
class ReportText {
public:
    // The file is borrowed: there is no destructor that flushes or closes it, so the owner must
    // call flush before closing or the last buffered part is lost.
    explicit ReportText(int file)
        : m_file(file)
    {
    }

    ReportText& text(const char* text)
    {
        // A null pointer writes nothing, like an empty text.
        while (text && *text)
            put(*text++);
        return *this;
    }
    ReportText& repeat(char c, int count)
    {
        for (int i = 0; i < count; ++i)
            put(c);
        return *this;
    }
    ReportText& newLine() { return text("\r\n"); }
    // At least width digits, padded with pad.
    ReportText& hex(uint64 value, int width, char pad = '0', bool upper = true)
    {
        const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        char reversed[16];
        int count = 0;
        // Digits come out lowest first and are written back in reverse. For 0x2F with width 4,
        // reversed holds 'F' and '2', two pads go out, then "2F", giving "002F". The loop body
        // runs once even for 0, so zero still shows a digit.
        do {
            reversed[count++] = digits[value & 0xF];
            value >>= 4;
        } while (value && count < 16);
        // A value wider than width makes this count negative; repeat then writes nothing and no
        // digit is cut.
        repeat(pad, width - count);
        while (count > 0)
            put(reversed[--count]);
        return *this;
    }
    ReportText& number(int64 value, int width = 0)
    {
        if (value < 0) {
            put('-');
            value = -value;
        }
        char reversed[20];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value && count < 20);
        // The zeros follow any minus sign, and width counts digits only: 7 with width 2 gives
        // "07".
        repeat('0', width - count);
        while (count > 0)
            put(reversed[--count]);
        return *this;
    }

    void flush()
    {
        platform::signal_safe::writeAll(m_file, m_buffer, m_size);
        m_size = 0;
    }

private:
    void put(char c)
    {
        // The buffer is emptied only when another character arrives, so a full buffer may stay
        // unwritten until the next put or flush.
        if (m_size == sizeof(m_buffer))
            flush();
        m_buffer[m_size++] = c;
    }

    int m_file;
    char m_buffer[1024];
    size_t m_size = 0;
};

// The report's folders are made when missing; else the temporary folder takes it.
const char* chooseReportPath()
{
    // The order matters, parent before child, as each folder can only be made inside an existing
    // one. An empty first entry, meaning no documents folder was found, leads straight to the
    // fallback.
    for (const char* folder : s_texts.folders) {
        if (!folder[0] || !platform::signal_safe::ensureFolder(folder))
            return s_texts.fallbackReport;
    }
    return s_texts.documentsReport;
}

// "segment:offset module" of a code address.
void writeLocation(ReportText& report, const void* address)
{
    platform::signal_safe::CodeLocation location;
    platform::signal_safe::locateCode(address, location);
    report.hex(static_cast<uint64>(location.segment), 2).text(":").hex(location.offset, 8).text(" ");
    report.text(location.file);
}

void writeHeader(ReportText& report)
{
    // The leading line break sets this report apart from earlier ones, as the file is opened for
    // appending.
    report.newLine().repeat('=', kRuleLength).newLine();
    platform::signal_safe::LocalTime now = platform::signal_safe::localTimeNow();
    report.text(s_texts.module).text(" ").text(s_texts.version).text(" Build ").text(s_texts.build).text(" - ");
    // Day, month and hour are unpadded while minutes take two digits, as in "5.3.2024 9:07".
    report.number(now.day).text(".").number(now.month).text(".").number(now.year, 4).text(" ");
    report.number(now.hour).text(":").number(now.minute, 2).newLine();
    report.repeat('-', kRuleLength).newLine();
    if (!s_texts.hasExecutable)
        return;
    report.text("Timestamp is ").hex(s_texts.stamp, 8, ' ', false).text(" (").text(s_texts.stampText).text(")");
    report.newLine().text(s_texts.executable).newLine().repeat('-', kRuleLength).newLine();
}

// The bytes at the fault's instruction; "??" for those that cannot be read.
void writeFaultBytes(ReportText& report, const void* instruction)
{
    unsigned char bytes[kFaultByteCount];
    size_t readable = platform::signal_safe::readMemory(instruction, bytes, sizeof(bytes));
    report.text("Bytes at CS:EIP:").newLine();
    for (size_t i = 0; i < kFaultByteCount; ++i) {
        if (i < readable)
            report.hex(bytes[i], 2, '0', false);
        else
            report.text("??");
        report.text((i + 1) % kBytesPerLine ? " " : "\r\n");
    }
}

void writeCallStack(ReportText& report, const ExceptionPointers& exception)
{
    // A fixed array on the stack limits the listing to 64 frames.
    const void* frames[kMostFrames];
    int count = platform::signal_safe::backtrace(exception.context, exception.exceptionAddress, frames, kMostFrames);
    report.text("Call stack:").newLine();
    for (int i = 0; i < count; ++i) {
        report.hex(reinterpret_cast<uintptr_t>(frames[i]), 16).text(" ");
        writeLocation(report, frames[i]);
        report.newLine();
    }
}

} // namespace

// May be called again: names and paths are worked out anew, while the executable's details are
// kept once they have been found.
void CrashReport::prepare(bool withExecutable)
{
    std::string module = fileNameOf(platform::moduleFile());
    copyText(s_texts.module, sizeof(s_texts.module), module);
    if (UApplication* application = UApplication::instance())
        noteVersion(application->getVersion(), application->getBuild());
    size_t dot = module.rfind('.');
    // Swaps the extension for ".LOG": "editor.so" becomes "editor.LOG". A name with no dot, or
    // with its only dot in front, is kept whole and gets ".LOG" added.
    std::string reportName = (dot == std::string::npos || dot == 0 ? module : module.substr(0, dot)) + ".LOG";

    std::string documents = platform::userDocumentsFolder();
    std::string quillmark = documents.empty() ? std::string() : documents + "/Quillmark";
    std::string crashDumps = documents.empty() ? std::string() : quillmark + "/CrashDumps";
    // Without a documents folder all three entries are empty, which chooseReportPath takes as the
    // sign to use the temporary folder.
    copyText(s_texts.folders[0], kPathCapacity, documents);
    copyText(s_texts.folders[1], kPathCapacity, quillmark);
    copyText(s_texts.folders[2], kPathCapacity, crashDumps);
    copyText(s_texts.documentsReport, kPathCapacity, documents.empty() ? std::string() : crashDumps + "/" + reportName);
    copyText(s_texts.fallbackReport, kPathCapacity, platform::temporaryFolder() + "/" + reportName);
    s_texts.chosen = documents.empty() ? s_texts.fallbackReport : s_texts.documentsReport;

    if (!withExecutable || s_texts.hasExecutable)
        return;
    platform::FileStatus status;
    std::string program = platform::programFile();
    if (program.empty() || platform::fileStatus(program.c_str(), status).failed())
        return;
    copyText(s_texts.executable, kPathCapacity, program);
    s_texts.stamp = static_cast<uint32>(status.modified);
    copyText(s_texts.stampText, sizeof(s_texts.stampText), clockText(status.modified));
    // Set after the fields it vouches for, because writeHeader prints the executable's lines only
    // when this is true.
    s_texts.hasExecutable = true;
}

void CrashReport::noteVersion(const char8* version, const char8* build)
{
    // A null argument is stored as an empty text, which also replaces the initial "Uninitialized".
    copyText(s_texts.version, sizeof(s_texts.version), version ? version : "");
    copyText(s_texts.build, sizeof(s_texts.build), build ? build : "");
}

bool CrashReport::write(const ExceptionPointers& exception)
{
    const char* path = chooseReportPath();
    // Recorded before the file is opened, so reportPath names the attempted file even when write
    // returns false.
    s_texts.chosen = path;
    int file = platform::signal_safe::openForAppend(path);
    if (file < 0)
        return false;
    ReportText report(file);
    writeHeader(report);
    report.text("Exception code: ").hex(exception.exceptionCode, 8).text(" ").text(exception.exceptionName).newLine();
    // Only the low 32 bits are shown here: 0x7F12345678AB prints as 345678AB. writeLocation below
    // receives the full address.
    report.text("Fault address:  ").hex(reinterpret_cast<uintptr_t>(exception.exceptionAddress) & 0xFFFFFFFFU, 8);
    report.text(" ");
    writeLocation(report, exception.exceptionAddress);
    report.newLine();
    writeFaultBytes(report, exception.exceptionAddress);
    // What is known stays in the file should the walk of the stack fail.
    report.flush();
    writeCallStack(report, exception);
    report.newLine();
    report.flush();
    platform::signal_safe::closeFile(file);
    return true;
}

const char8* CrashReport::moduleFileName()
{
    return s_texts.module;
}

const char8* CrashReport::reportPath()
{
    return s_texts.chosen;
}

} // namespace Quillmark
