#include "platform/process/SignalSafe.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform::signal_safe {

namespace {

constexpr uintptr_t kPageSize = 4096;
constexpr int kMostFrames = 128;
constexpr long kSecondsPerDay = 86400;

std::atomic<long> g_utcOffset { 0 };

struct SegmentSearch {
    uintptr_t address;
    CodeLocation* location;
};

int findSegment(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<SegmentSearch*>(data);
    int segment = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        ++segment;
        uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (search->address < start || search->address - start >= header.p_memsz)
            continue;
        CodeLocation& location = *search->location;
        location.segment = segment;
        location.offset = search->address - start;
        location.fileAddress = search->address - info->dlpi_addr;
        location.file = info->dlpi_name;
        return 1;
    }
    return 0;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long days, LocalTime& time)
{
    days += 719468;
    long era = (days >= 0 ? days : days - 146096) / 146097;
    long dayOfEra = days - era * 146097;
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long monthIndex = (5 * dayOfYear + 2) / 153;
    time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
}

// The context of a call to a bad address moved back to its caller, where the call left its
// return address, for the time of the walk; the destructor puts it back.
class CallerContext {
public:
    explicit CallerContext(void* context)
        : m_machine(static_cast<ucontext_t*>(context))
        , m_saved(m_machine->uc_mcontext)
    {
#if defined(__x86_64__)
        greg_t& stack = m_machine->uc_mcontext.gregs[REG_RSP];
        uintptr_t returnAddress = 0;
        if (readMemory(reinterpret_cast<const void*>(stack), &returnAddress, sizeof(returnAddress))
            != sizeof(returnAddress))
            return;
        m_machine->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(returnAddress);
        stack += static_cast<greg_t>(sizeof(returnAddress));
        m_caller = reinterpret_cast<const void*>(returnAddress);
#elif defined(__aarch64__)
        m_machine->uc_mcontext.pc = m_machine->uc_mcontext.regs[30];
        m_caller = reinterpret_cast<const void*>(m_machine->uc_mcontext.pc);
#endif
    }
    ~CallerContext() { m_machine->uc_mcontext = m_saved; }
    CallerContext(const CallerContext&) = delete;
    CallerContext& operator=(const CallerContext&) = delete;

    // Null when the return address cannot be read.
    const void* caller() const { return m_caller; }

private:
    ucontext_t* m_machine;
    mcontext_t m_saved;
    const void* m_caller = nullptr;
};

int walkFrom(const void* start, const void** frames, int written, int capacity)
{
    void* raw[kMostFrames];
    int count = ::backtrace(raw, kMostFrames);
    // The handler's own frames and the signal's return come first.
    int first = 0;
    while (first < count && raw[first] != start)
        ++first;
    if (first == count)
        first = 0;
    for (int i = first; i < count && written < capacity; ++i)
        frames[written++] = raw[i];
    return written;
}

} // namespace

size_t readMemory(const void* address, void* buffer, size_t size)
{
    pid_t self = ::getpid();
    size_t done = 0;
    while (done < size) {
        uintptr_t from = reinterpret_cast<uintptr_t>(address) + done;
        size_t chunk = kPageSize - (from % kPageSize);
        if (chunk > size - done)
            chunk = size - done;
        iovec local { static_cast<char*>(buffer) + done, chunk };
        iovec remote { reinterpret_cast<void*>(from), chunk };
        ssize_t read = ::process_vm_readv(self, &local, 1, &remote, 1, 0);
        if (read <= 0)
            break;
        done += static_cast<size_t>(read);
        if (static_cast<size_t>(read) < chunk)
            break;
    }
    return done;
}

void locateCode(const void* address, CodeLocation& location)
{
    location.file = "";
    location.segment = 0;
    location.offset = 0;
    location.fileAddress = 0;
    SegmentSearch search { reinterpret_cast<uintptr_t>(address), &location };
    if (!::dl_iterate_phdr(findSegment, &search) || location.file[0])
        return;
    // The program itself is listed without a name.
    ssize_t length = ::readlink("/proc/self/exe", location.programFile, sizeof(location.programFile) - 1);
    location.programFile[length > 0 ? length : 0] = 0;
    location.file = location.programFile;
}

int backtrace(void* context, const void* instruction, const void** frames, int capacity)
{
    if (capacity <= 0)
        return 0;
    unsigned char probe = 0;
    if (readMemory(instruction, &probe, 1) == 1)
        return walkFrom(instruction, frames, 0, capacity);
    // The unwinder reads the code at each address it meets; an unreadable one would fault it.
    frames[0] = instruction;
    CallerContext caller(context);
    return caller.caller() ? walkFrom(caller.caller(), frames, 1, capacity) : 1;
}

int openForAppend(const char* path)
{
    int file = -1;
    do {
        file = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
    } while (file < 0 && errno == EINTR);
    return file;
}

bool writeAll(int file, const char* text, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(file, text, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void closeFile(int file)
{
    if (file >= 0)
        ::close(file);
}

bool ensureFolder(const char* path)
{
    struct stat status { };
    if (::stat(path, &status) == 0)
        return S_ISDIR(status.st_mode);
    return ::mkdir(path, 0755) == 0 || errno == EEXIST;
}

void noteLocalTimeOffset()
{
    time_t now = ::time(nullptr);
    struct tm local { };
    if (::localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;
}

LocalTime localTimeNow()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    long seconds = static_cast<long>(now.tv_sec) + g_utcOffset.load();
    long days = seconds / kSecondsPerDay;
    long inDay = seconds % kSecondsPerDay;
    if (inDay < 0) {
        inDay += kSecondsPerDay;
        --days;
    }
    LocalTime time;
    civilFromDays(days, time);
    time.hour = static_cast<int>(inDay / 3600);
    time.minute = static_cast<int>(inDay / 60 % 60);
    return time;
}

int threadId()
{
    return static_cast<int>(::gettid());
}

void sleepMilliseconds(int milliseconds)
{
    timespec wait { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    while (::nanosleep(&wait, &wait) < 0 && errno == EINTR) { }
}

} // namespace platform::signal_safe
