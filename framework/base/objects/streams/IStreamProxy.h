#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark {

// A framework stream over a byte stream of another module (a plug-in's, for one). Every
// routine answers -1 when the byte stream fails without saying how much it moved, and when
// there is none. Interfaces that the proxy does not offer itself are asked of the byte
// stream, so that its other faces show through.
class IStreamProxy : public FStream {
    QM_CLASS(IStreamProxy, FStream)
public:
    // Holds a reference to stream, which may be null.
    explicit IStreamProxy(IByteStream* stream);
    // Shares the byte stream.
    IStreamProxy(const IStreamProxy& other);
    ~IStreamProxy() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    int64 readRaw(void* buffer, int64 size) override;
    int64 writeRaw(const void* buffer, int64 size) override;
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;
    void rewind() override { seek(0, FStreamer::kSeekSet); }

    IByteStream* getHostStream() const { return m_stream; }

    [[nodiscard]] CmObject* clone() const override;

private:
    IPtr<IByteStream> m_stream;
};

} // namespace Quillmark
