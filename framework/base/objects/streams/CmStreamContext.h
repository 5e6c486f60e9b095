#pragma once

#include "base/core/templates/TArray.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class FStream;
class IStreamErrorHandler;

// The object stream through which CmObjects write and read themselves: it holds the byte
// stream that objects use for their own fields, writes and reads whole object records
// (in a concrete subclass), and records the errors met so that a caller can ask afterwards
// whether a whole object tree went through.
//
// The context neither owns nor references the stream or the error handler; both outlive
// it.
class CmStreamContext {
public:
    // The stream failed (it reports itself invalid) or an object could not be written.
    static constexpr int32 kStreamError = -100;
    // An object record could not be read.
    static constexpr int32 kObjectReadError = -99;
    // A value could not be read.
    static constexpr int32 kValueReadError = -97;
    // The tags that open an object record in the subclasses' streams: a null object, and
    // a class written in full.
    static constexpr int32 kNullTag = 0;
    static constexpr int32 kNewClassTag = -1;

    // mode is non-zero in a context made for writing.
    CmStreamContext(FStream* stream, uint8 mode, IStreamErrorHandler* errorHandler = nullptr);
    CmStreamContext(const CmStreamContext&) = delete;
    CmStreamContext& operator=(const CmStreamContext&) = delete;
    virtual ~CmStreamContext() = default;

    // The next object record as a new object (the caller owns its reference) of a class
    // that passes the type test for baseClass; null on failure.
    [[nodiscard]] virtual CmObject* readObject(const char8* baseClass, bool flag = true) = 0;
    // Writes an object record; with share, an object already written through this
    // context becomes a reference to its earlier record.
    virtual bool writeObject(CmObject* object, bool share = true) = 0;
    // The class version written with the class of the object being read; 0 here.
    virtual int32 version() const { return 0; }

    FStream* stream() const { return m_stream; }
    uint8 mode() const { return m_mode; }

    // Reports code to the error handler and records it: the current code becomes code
    // unless it is kStreamError, which stays once recorded.
    void setError(int32 code, const char8* text);
    // The current code, after recording kStreamError when the stream reports itself
    // invalid.
    int32 checkError();

    int32 errorCode() const { return m_errorCode; }
    // Forgets an error that a reader recovered from; a stream error stays.
    void resetError()
    {
        if (m_errorCode != kStreamError)
            m_errorCode = 0;
    }
    // Every distinct code recorded.
    const TArray<int32>& errorCodes() const { return m_errorCodes; }

private:
    FStream* m_stream;
    uint8 m_mode;
    IStreamErrorHandler* m_errorHandler;
    int32 m_errorCode = 0;
    TArray<int32> m_errorCodes { 0, 10 };
};

} // namespace Quillmark
