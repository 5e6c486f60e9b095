#include "base/runtime/console/FConsole.h"

#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <utility>

namespace Quillmark {

namespace {

constexpr const char8* kDeferWrite = "DeferWrite";
constexpr const char8* kTextAttribute = "CmString";

} // namespace

FConsole::FConsole(const FConsole& other)
    : CmObject()
    , IConsoleOutput()
    , m_foreground(other.m_foreground)
    , m_background(other.m_background)
{
}

FConsole::~FConsole()
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<FObject*>(this));
}

tresult FConsole::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IConsoleOutput>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult FConsole::writeText8(const char8* text)
{
    String wide(text);
    writeDeferred(wide.wideText());
    return kResultOk;
}

void FConsole::newLine()
{
    write(u"\n");
}

int32 FConsole::readLine(String& line)
{
    line.assign(u"");
    for (char16 c; (c = readChar()) != 0;) {
        if (c == u'\r') {
            readChar();
            break;
        }
        line.append(c);
    }
    return line.length();
}

void FConsole::swapColors()
{
    std::swap(m_foreground, m_background);
}

int32 FConsole::print(const char16* format, va_list args)
{
    String text;
    text.vprintf(format, args);
    return write(text.wideText());
}

int32 FConsole::printf(const char16* format, ...)
{
    va_list args;
    va_start(args, format);
    int32 written = print(format, args);
    va_end(args);
    return written;
}

void FConsole::writeDeferred(const char16* text)
{
    if (!text || !*text)
        return;
    FMessenger* messenger = FMessenger::instance();
    if (!messenger) {
        write(text);
        return;
    }
    auto* message = new FMessage(kDeferWrite);
    message->setObject(kTextAttribute, new CmString(text), true);
    messenger->postMessage(static_cast<FObject*>(this), message, false, 0);
}

int32 FConsole::handleMessage(FMessage& message)
{
    if (!message.isMessage(kDeferWrite))
        return 0;
    auto* text = message.getObject(kTextAttribute);
    if (!text || !text->isTypeOf("CmString", true))
        return -1;
    write(static_cast<CmString*>(text)->wideText());
    return 1;
}

} // namespace Quillmark
