#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/console/IConsoleOutput.h"

#include <cstdarg>

namespace Quillmark {

// The framework's abstract text console: a sink for UTF-16 text with colours, cursor
// control and line input. Colours are indexes (see FStdConsole), positions columns and
// rows. Only writeDeferred and IConsoleOutput may be used from other threads: they post
// the text to the console, which writes it on the thread that dispatches messages.
class FConsole : public CmObject, public IConsoleOutput {
    QM_CLASS(FConsole, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr int32 kDefaultForeground = 7;
    static constexpr int32 kDefaultBackground = 0;

    FConsole() = default;
    FConsole(const FConsole& other);
    FConsole& operator=(const FConsole&) = delete;
    // Cancels the messages still queued for the console first.
    ~FConsole() override;

    // Answers IConsoleOutput with a reference, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    // IConsoleOutput: as writeDeferred with the text made UTF-16.
    tresult writeText8(const char8* text) override;

    // The units written.
    virtual int32 write(const char16* text) = 0;
    virtual void newLine();
    // One unit of input; 0 when there is none.
    virtual char16 readChar() = 0;
    // Units up to a CR (the LF after it is read and dropped) or the end of input; answers
    // the line's length.
    virtual int32 readLine(String& line);
    virtual bool isAvailable() { return false; }
    // Columns and rows; unchanged here.
    virtual void getSize(Point& size) { (void)size; }
    virtual void clear() { }
    virtual void clearLine(int32 row) { (void)row; }
    virtual void setForeground(int32 index) { m_foreground = index; }
    virtual void setBackground(int32 index) { m_background = index; }
    virtual void swapColors();
    // Unchanged here.
    virtual void getCursorPosition(Point& position) { (void)position; }
    virtual void setCursorPosition(const Point& position) { (void)position; }
    virtual void showCursor(bool visible) { (void)visible; }
    virtual bool isCursorVisible() { return true; }
    // 0 small, 1 half, 2 full cell.
    virtual void setCursorSize(int32 kind) { (void)kind; }
    // printf-style, at most 4095 units; answers what write answers.
    virtual int32 print(const char16* format, va_list args);
    int32 printf(const char16* format, ...);

    // Null or empty text does nothing.
    void writeDeferred(const char16* text);
    // Writes the text of a "DeferWrite" message: 1, or -1 without its text; 0 for any
    // other message.
    int32 handleMessage(FMessage& message) override;

    int32 getForeground() const { return m_foreground; }
    int32 getBackground() const { return m_background; }

protected:
    int32 m_foreground = kDefaultForeground;
    int32 m_background = kDefaultBackground;
};

} // namespace Quillmark
