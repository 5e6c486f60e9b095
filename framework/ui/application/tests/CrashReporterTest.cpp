// The crash reporter in child processes that fault: each child ends as the reporter ends it,
// and the report it leaves is read here; addr2line, which knows nothing of the reporter,
// resolves the reported places to the functions that faulted.
#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "platform/loop/EventLoop.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/controller/UController.h"
#include "ui/application/crash/CrashReporter.h"
#include "ui/application/crash/ICrashHandler.h"
#include "ui/application/crash/ICrashHandlerService.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Quillmark {

namespace {

// The faults, kept out of line and out of the sanitizers' sight, so that the hardware faults.
#define QM_FAULTING __attribute__((noinline, no_sanitize("address", "undefined")))

QM_FAULTING void writeThroughNull()
{
    *static_cast<volatile int*>(nullptr) = 1;
}

QM_FAULTING void divideByZero()
{
    volatile int zero = 0;
    volatile int dividend = 7;
    volatile int result = dividend / zero;
    (void)result;
}

QM_FAULTING void runInvalidInstruction()
{
    __builtin_trap();
}

std::string g_mappedFile;

// A page of a file that holds no byte of it.
QM_FAULTING void touchBeyondFileEnd()
{
    int file = ::open(g_mappedFile.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0);
    volatile char byte = *static_cast<volatile char*>(page);
    (void)byte;
}

QM_FAULTING void hitBreakpoint()
{
#if defined(__x86_64__)
    __asm__ volatile("int3");
#else
    ::raise(SIGTRAP);
#endif
}

QM_FAULTING void jumpToUnreadableAddress()
{
    auto nowhere = reinterpret_cast<void (*)()>(static_cast<uintptr_t>(0x10));
    nowhere();
}

// The faulting function is called from here, which the call stack shows.
__attribute__((noinline)) void callFault(void (*fault)())
{
    fault();
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

// What the children's boxes showed, one line each, and what they answer.
std::string g_boxFile;
int32 g_boxAnswer = 1;

int32 recordBox(const char16* message, int32, const char16*, const char16*, const char16*, bool*)
{
    String text(message);
    text.toMultiByte(kCodePageUtf8);
    std::string line = text.narrowText();
    for (char& c : line)
        c = c == '\n' ? ' ' : c;
    line += "\n";
    int file = ::open(g_boxFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    (void)!::write(file, line.data(), line.size());
    ::close(file);
    return g_boxAnswer;
}

// Posts the fault and runs one message step of a controller, which the fault leaves.
void faultInMessageStep(UController& controller, void (*fault)())
{
    platform::EventLoop::current().post([fault] { callFault(fault); });
    controller.waitEvent();
}

// Writes the names it gets into its file; safe in a signal handler.
class RecordingHandler : public ICrashHandler {
public:
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    void handleCrash(const ExceptionPointers& exception) override
    {
        (void)!::write(file, exception.exceptionName, std::strlen(exception.exceptionName));
        (void)!::write(file, "\n", 1);
    }

    int file = -1;
};

struct ChildEnd {
    int signal = 0;
    int exitCode = -1;
};

int countOf(const std::string& text, const std::string& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The place "SS:OOOOOOOO file" of a report line as the file's own address, through the
// file's loaded segments as readelf lists them; empty when the line holds none.
std::string fileAddressOf(const std::string& segment, const std::string& offset, const std::string& file)
{
    std::istringstream headers(TestSupport::outputOf("readelf -lW '" + file + "'"));
    int wanted = std::stoi(segment, nullptr, 16);
    int seen = 0;
    for (std::string line; std::getline(headers, line);) {
        std::istringstream fields(line);
        std::string type, fileOffset, virtualAddress;
        fields >> type >> fileOffset >> virtualAddress;
        if (type != "LOAD" || ++seen != wanted)
            continue;
        unsigned long address = std::stoul(virtualAddress, nullptr, 16) + std::stoul(offset, nullptr, 16);
        std::ostringstream text;
        text << "0x" << std::hex << address;
        return text.str();
    }
    return {};
}

// The function addr2line names for an address of the file.
std::string functionAt(const std::string& address, const std::string& file)
{
    return TestSupport::outputOf("addr2line -f -C -e '" + file + "' " + address + " | head -1");
}

// The functions of the report's call stack that lie in program, each frame's return address
// taken back into its call; the first frame must be the fault's instruction (low 32 bits).
std::string callersIn(const std::string& text, const std::string& low, const std::string& program)
{
    size_t stack = text.find("Call stack:\r\n");
    if (stack == std::string::npos)
        return {};
    std::istringstream frames(text.substr(stack + 13));
    std::string callers;
    int frame = 0;
    for (std::string entry; std::getline(frames, entry) && entry != "\r";) {
        std::istringstream fields(entry);
        std::string full, place, module;
        fields >> full >> place >> module;
        if (frame++ == 0 && (std::stoul(full, nullptr, 16) & 0xFFFFFFFFUL) != std::stoul(low, nullptr, 16))
            return "the stack starts at " + full;
        if (module != program)
            continue;
        unsigned long at = std::stoul(fileAddressOf(place.substr(0, 2), place.substr(3), program), nullptr, 16);
        std::ostringstream call;
        call << "0x" << std::hex << at - 1;
        callers += functionAt(call.str(), program);
    }
    return callers;
}

class CrashReporterTest : public ::testing::Test {
protected:
    CrashReporterTest()
    {
        std::filesystem::create_directories(folder.at("tmp"));
        g_mappedFile = folder.at("mapped");
        g_boxFile = folder.at("boxes");
    }

    // Runs body in a child process and tells how the child ended.
    ChildEnd runChild(const std::function<void()>& body)
    {
        pid_t child = ::fork();
        if (child == 0) {
            rlimit noCore {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // The faults meet the signals' own actions after the reporter, not the sanitizers'.
            for (int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP })
                ::signal(signal, SIG_DFL);
            body();
            ::_exit(0);
        }
        ChildEnd end;
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the child hung";
                return end;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFSIGNALED(status))
            end.signal = WTERMSIG(status);
        if (WIFEXITED(status))
            end.exitCode = WEXITSTATUS(status);
        return end;
    }

    std::string report() const { return TestSupport::readFile(reportPath); }
    bool hasReport() const { return std::filesystem::exists(reportPath); }

    TestSupport::TemporaryFolder folder { "qm-crash" };
    TestSupport::ScopedVariable documents { "XDG_DOCUMENTS_DIR", folder.at("documents") };
    TestSupport::ScopedVariable temporary { "TMPDIR", folder.at("tmp") };
    std::string program = TestSupport::ownProgram();
    std::string moduleName = std::filesystem::path(program).filename().string();
    std::string reportPath = folder.at("documents/Quillmark/CrashDumps/" + moduleName + ".LOG");
};

struct FaultCase {
    const char* fault;
    void (*function)();
    int signal;
    const char* exceptionLine;
};

const FaultCase kFaultCases[] = {
    { "writeThroughNull", writeThroughNull, SIGSEGV, "Exception code: C0000005 ACCESS_VIOLATION" },
    { "divideByZero", divideByZero, SIGFPE, "Exception code: C0000094 INT_DIVIDE_BY_ZERO" },
    { "runInvalidInstruction", runInvalidInstruction, SIGILL, "Exception code: C000001D ILLEGAL_INSTRUCTION" },
    { "touchBeyondFileEnd", touchBeyondFileEnd, SIGBUS, "Exception code: C0000006 IN_PAGE_ERROR" },
    // The breakpoint goes on to the signal's own action and writes nothing.
    { "hitBreakpoint", hitBreakpoint, SIGTRAP, nullptr },
};

TEST_F(CrashReporterTest, EachFaultWritesItsReportAndEndsTheProcessBySignal)
{
    for (const FaultCase& fault : kFaultCases) {
        SCOPED_TRACE(fault.fault);
        std::filesystem::remove(reportPath);
        ChildEnd end = runChild([&] {
            CrashReporter::installCrashReporter();
            callFault(fault.function);
        });
        EXPECT_EQ(end.signal, fault.signal);
        if (!fault.exceptionLine) {
            EXPECT_FALSE(hasReport());
            continue;
        }
        std::string text = report();
        EXPECT_EQ(text.rfind("\r\n" + std::string(67, '=') + "\r\n" + moduleName + " Uninitialized Build  - ", 0), 0U)
            << text;
        EXPECT_NE(text.find("Timestamp is "), std::string::npos);
        EXPECT_NE(text.find(")\r\n" + program + "\r\n" + std::string(67, '-')), std::string::npos);
        EXPECT_NE(text.find(std::string(fault.exceptionLine) + "\r\n"), std::string::npos) << text;

        // "Fault address:  XXXXXXXX SS:OOOOOOOO <module>" names this program and the function.
        size_t line = text.find("Fault address:  ");
        ASSERT_NE(line, std::string::npos);
        std::istringstream fields(text.substr(line + 16, text.find("\r\n", line) - line - 16));
        std::string low, place, module;
        fields >> low >> place >> module;
        EXPECT_EQ(module, program);
        ASSERT_EQ(place.size(), 11U) << place;
        std::string address = fileAddressOf(place.substr(0, 2), place.substr(3), module);
        EXPECT_NE(functionAt(address, module).find(fault.fault), std::string::npos) << address;

        // The call stack starts at the fault and passes its caller.
        EXPECT_NE(callersIn(text, low, program).find("callFault"), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n") << "the report is whole";
    }
}

TEST_F(CrashReporterTest, AJumpToAnUnreadableAddressStillWritesTheReport)
{
    ChildEnd end = runChild([] {
        CrashReporter::installCrashReporter();
        callFault(jumpToUnreadableAddress);
    });
    EXPECT_EQ(end.signal, SIGSEGV) << end.exitCode;
    std::string text = report();
    EXPECT_NE(text.find("Exception code: C0000005 ACCESS_VIOLATION\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Fault address:  00000010 00:00000000 \r\n"), std::string::npos) << text;
    std::string unreadable = "??";
    for (int i = 1; i < 16; ++i)
        unreadable += " ??";
    EXPECT_NE(text.find("Bytes at CS:EIP:\r\n" + unreadable + "\r\n" + unreadable + "\r\n"), std::string::npos)
        << text;
    // The walk goes on from the function that made the call.
    std::string callers = callersIn(text, "00000010", program);
    EXPECT_NE(callers.find("jumpToUnreadableAddress"), std::string::npos) << text;
    EXPECT_NE(callers.find("callFault"), std::string::npos) << text;
}

// A code the table does not name: the signal's own name and its code (SI_TKILL).
TEST_F(CrashReporterTest, ASentSignalIsNamedBySignalAndCode)
{
    ChildEnd end = runChild([] {
        CrashReporter::installCrashReporter();
        ::raise(SIGSEGV);
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_NE(report().find("Exception code: 00000000 SIGSEGV code -6\r\n"), std::string::npos) << report();
}

TEST_F(CrashReporterTest, WithoutAWritableDocumentsFolderTheReportGoesToTheTemporaryFolder)
{
    TestSupport::writeFile(folder.at("documents"), "not a folder");
    ChildEnd end = runChild([] {
        CrashReporter::installCrashReporter();
        callFault(writeThroughNull);
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_NE(TestSupport::readFile(folder.at("tmp/" + moduleName + ".LOG")).find("ACCESS_VIOLATION"),
        std::string::npos);
}

TEST_F(CrashReporterTest, TwoFaultingThreadsLeaveOneWholeReport)
{
    ChildEnd end = runChild([] {
        CrashReporter::installCrashReporter();
        std::atomic<int> ready { 0 };
        auto fault = [&] {
            ++ready;
            while (ready < 2) { }
            callFault(writeThroughNull);
        };
        std::thread first(fault);
        std::thread second(fault);
        first.join();
        second.join();
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    std::string text = report();
    EXPECT_EQ(countOf(text, std::string(67, '=')), 1) << text;
    EXPECT_EQ(countOf(text, "Exception code: "), 1) << text;
    EXPECT_EQ(countOf(text, "Call stack:"), 1) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n") << text;
}

// Without the reporter installed: the message step reports, shows the box, and ends the
// process; the box names the module and the report.
TEST_F(CrashReporterTest, AFaultInAMessageStepIsReportedShownAndEndsTheProcess)
{
    ChildEnd end = runChild([] {
        setAlertBoxHandler(recordBox);
        ModalAnswerPolicy::setScripted(false);
        UController controller(3);
        faultInMessageStep(controller, writeThroughNull);
        ::_exit(3);
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    std::string text = report();
    EXPECT_NE(text.find("ACCESS_VIOLATION"), std::string::npos);
    EXPECT_EQ(text.find("Timestamp is"), std::string::npos) << "not installed: no program stamp";
    std::string boxes = TestSupport::readFile(g_boxFile);
    EXPECT_EQ(countOf(boxes, "\n"), 1) << boxes;
    EXPECT_NE(boxes.find("A serious problem has occurred: Please try to save your project under another name and "
                         "then restart "
                  + moduleName + "."),
        std::string::npos)
        << boxes;
    EXPECT_NE(boxes.find("and the created file " + reportPath + ".  Click 'OK'"), std::string::npos) << boxes;
}

std::string g_previousFile;

// The handler that was there before the reporter: it notes the signal and ends the process.
void previousHandler(int signal)
{
    int file = ::open(g_previousFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    (void)!::write(file, signal == SIGSEGV ? "SEGV\n" : "other\n", signal == SIGSEGV ? 5 : 6);
    ::_exit(42);
}

// After the report the fault goes on to the handler of before: outside a message step, and
// in one where no box can be shown (answers scripted) and resuming is off.
TEST_F(CrashReporterTest, AfterTheReportTheFaultGoesOnToThePreviousHandler)
{
    g_previousFile = folder.at("previous");
    for (bool inStep : { false, true }) {
        SCOPED_TRACE(inStep ? "in a message step" : "outside");
        std::filesystem::remove(reportPath);
        std::filesystem::remove(g_previousFile);
        ChildEnd end = runChild([inStep] {
            setAlertBoxHandler(recordBox);
            ::signal(SIGSEGV, previousHandler);
            if (!inStep) {
                CrashReporter::installCrashReporter();
                callFault(writeThroughNull);
            }
            UController controller(3);
            faultInMessageStep(controller, writeThroughNull);
        });
        EXPECT_EQ(end.exitCode, 42);
        EXPECT_EQ(TestSupport::readFile(g_previousFile), "SEGV\n");
        EXPECT_NE(report().find("ACCESS_VIOLATION"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(g_boxFile));
    }
}

// With resuming switched on: the step is left, the modal flag reset and the loop goes on;
// Cancel suppresses later boxes and reports, and a breakpoint shows and writes nothing.
TEST_F(CrashReporterTest, ResumingLeavesTheStepAndCancelSuppressesLaterBoxes)
{
    ChildEnd end = runChild([] {
        setAlertBoxHandler(recordBox);
        ModalAnswerPolicy::setScripted(false);
        g_boxAnswer = 2;
        CrashReporter::setResumeAfterFault(true);
        UController controller(3);
        controller.setModalFlag(true);
        faultInMessageStep(controller, writeThroughNull);
        if (controller.setModalFlag(false) || !CrashReporter::areBoxesSuppressed())
            ::_exit(4);
        faultInMessageStep(controller, divideByZero);
        faultInMessageStep(controller, hitBreakpoint);
        // The loop still serves its work.
        bool served = false;
        platform::EventLoop::current().post([&] { served = true; });
        controller.waitEvent();
        ::_exit(served ? 0 : 5);
    });
    EXPECT_EQ(end.exitCode, 0);
    std::string text = report();
    EXPECT_EQ(countOf(text, "Exception code: "), 1) << text;
    EXPECT_EQ(countOf(TestSupport::readFile(g_boxFile), "\n"), 1);
}

TEST_F(CrashReporterTest, ARegisteredCrashHandlerGetsTheFaultsAndNoReportIsWritten)
{
    std::string handled = folder.at("handled");
    ChildEnd end = runChild([&] {
        setAlertBoxHandler(recordBox);
        static RecordingHandler handler;
        static RecordingHandler other;
        handler.file = ::open(handled.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        FUnknown* made = ClassFactory::instance()->createObject(ICrashHandlerService::iid);
        ICrashHandlerService* service = nullptr;
        if (!made || made->queryInterface(ICrashHandlerService::iid, reinterpret_cast<void**>(&service)) != kResultOk)
            ::_exit(6);
        if (!service->setCrashHandler(&handler) || service->setCrashHandler(&other))
            ::_exit(7);
        CrashReporter::installCrashReporter();
        CrashReporter::setResumeAfterFault(true);
        ModalAnswerPolicy::setScripted(false);
        UController controller(3);
        // In a message step the box is still shown; outside one the process ends.
        faultInMessageStep(controller, writeThroughNull);
        callFault(divideByZero);
    });
    EXPECT_EQ(end.signal, SIGFPE);
    EXPECT_EQ(TestSupport::readFile(handled), "ACCESS_VIOLATION\nINT_DIVIDE_BY_ZERO\n");
    EXPECT_FALSE(hasReport());
    EXPECT_EQ(countOf(TestSupport::readFile(g_boxFile), "\n"), 1);
}

} // namespace

} // namespace Quillmark
