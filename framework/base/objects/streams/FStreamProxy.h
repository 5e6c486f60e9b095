#pragma once

#include "base/objects/streams/FStream.h"

namespace Quillmark {

// A window of another stream (start offset and size) shown as a stream of its own, with
// positions relative to the window. The proxy neither counts nor closes its source; it
// moves the source to its own position before every transfer, so several proxies can share
// one source. A size of 0 or less lets the window run to the source's end.
class FStreamProxy : public FStream {
    QM_CMOBJECT_CLASS(FStreamProxy, FStream)
public:
    // No source: every routine answers -1.
    FStreamProxy() = default;
    // Takes over the source's file type and byte order. mode is kept for the proxy's
    // owner and not interpreted (the file archive passes 1).
    FStreamProxy(FStream* source, int64 start, int64 size, int32 mode = 0);
    FStreamProxy(const FStreamProxy& other) = default;

    int64 readRaw(void* buffer, int64 size) override;
    // Never writes beyond the end of a sized window.
    int64 writeRaw(const void* buffer, int64 size) override;
    // The position is kept within the window; a mode other than set, current and end
    // goes to the window's start.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;
    void rewind() override { m_position = m_start; }
    void flush() override;

    FStream* getSource() const { return m_source; }
    int64 getStart() const { return m_start; }
    // The absolute position in the source.
    int64 getPosition() const { return m_position; }
    int64 getWindowSize() const { return m_size; }
    int32 getMode() const { return m_mode; }

    [[nodiscard]] CmObject* clone() const override;

private:
    // The count a transfer at the source's position may move: -1 when it lies beyond the
    // window.
    int64 clip(int64 count) const;
    template<class Transfer>
    int64 transfer(int64 count, Transfer&& move);

    FStream* m_source = nullptr;
    int64 m_start = 0;
    int64 m_position = 0;
    int64 m_size = 0;
    int32 m_mode = 0;
};

} // namespace Quillmark
