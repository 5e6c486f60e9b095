#pragma once

#include "base/core/thread/FLock.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/sockets/INetStream.h"
#include "base/objects/sockets/NSocket.h"

#include <atomic>
#include <vector>

namespace Quillmark {

// A stream over one TCP connection. Typed values travel big-endian. One thread reads
// (read, readLine) while another may write to the same connection, close it or abort the
// stream to end the reader.
class NStream : public FStream {
    QM_CMOBJECT_CLASS(NStream, FStream)
    QM_REFCOUNT_METHODS(FStream)
public:
    // The longest line readLine accepts, its line end included.
    static constexpr int32 kMaxLineLength = 8192;
    // What readLine answers for a line longer than kMaxLineLength.
    static constexpr int32 kLineTooLong = -2;
    // How the last line that readLine read ended.
    enum class LineEnd { kLineFeed,
        kZero,
        kConnectionEnd };

    // What getState answers.
    static constexpr int32 kStateConnected = 0;
    static constexpr int32 kStateAborted = 1;
    static constexpr int32 kStateNotConnected = 2;

    // Not connected, without a socket.
    NStream();
    // Over an accepted connection, whose reference it takes over; connected at once.
    explicit NStream(NSocket* socket);
    // Shares other's socket and monitor.
    NStream(const NStream& other);
    ~NStream() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // A stream of the same class on the same socket.
    [[nodiscard]] CmObject* clone() const override;

    // Hands out the bytes readLine received beyond its line, then receives until size
    // bytes have arrived or the connection ends; the count. With read-ahead, a read shorter
    // than a line receives what the socket holds, up to kMaxLineLength, and hands it out
    // over the next reads: one receive for many small values.
    int64 readRaw(void* buffer, int64 size) override;
    // Off at first; set by the reading thread before it reads.
    void setReadAhead(bool on) { m_readAhead = on; }
    // Bytes received ahead and not yet read, which a wait on the socket does not see.
    int32 getReceivedCount() const { return m_receivedEnd - m_receivedStart; }
    // Sends until every byte is sent or a send fails; the count sent, -1 when the first
    // send fails.
    int64 writeRaw(const void* buffer, int64 size) override;
    // A connection cannot seek: 0.
    int64 seek(int64 position, int32 mode) override;
    // The bytes read since construction or the last rewind.
    int64 tell() override;
    void rewind() override;
    using FStream::seek;
    using FStream::tell;

    // Connects to host (dotted IPv4 text or a name) on a new socket; false on failure and
    // when the stream is aborted, before or while it connects.
    virtual bool open(const char8* host, uint16 port, int32 protocol);
    // Closes the socket, which stays until the next open.
    virtual bool close();
    // Reads one line, up to a line feed or a zero byte, into line (8-bit text without its
    // line end) and answers the count of bytes read, line end included. A lone line feed
    // stays in the line. -1 when aborted or when the connection ended before any byte;
    // kLineTooLong, with line empty and those bytes dropped, when the line grows beyond
    // kMaxLineLength. It receives in blocks and keeps what follows the line for the next
    // read.
    virtual int32 readLine(String& line);
    // As readLine, telling how the line ended.
    int32 readLine(String& line, LineEnd& end);
    // Final: closes the socket, which ends a read blocked in another thread.
    virtual void abort();

    // The stream's socket, without a reference; null before the first open.
    NSocket* getSocket() const { return m_socket; }
    // Every chunk read or written is also written to the monitor.
    void setMonitor(FStream* monitor);
    void clearMonitor();

    const String& getPeerAddressText() const { return m_peerAddressText; }
    const String& getLocalAddressText() const { return m_localAddressText; }
    uint16 getPeerPort() const { return m_peerPort; }
    uint16 getLocalPort() const { return m_localPort; }
    int32 getState() const;

protected:
    // Makes a new socket of the type, connects it and fills the addresses.
    bool openSocket(int32 type, const char8* host, uint16 port, int32 protocol);
    // Replaces the socket, sharing the new one; an abort from another thread finds it.
    void setSocket(NSocket* socket);
    IPtr<NSocket> currentSocket() const;
    // With host-name look-ups allowed: the local port and, when the local address resolves
    // back to a name, its dotted text (empty otherwise).
    void fillLocalAddress();
    // The peer's dotted text and port; a single space when the peer is unknown.
    void fillPeerAddress();
    void setPeer(uint32 address, uint16 port);
    bool isAborted() const { return m_aborted.load(); }
    void writeToMonitor(const void* data, int64 size);
    // Takes up to size bytes of what readLine received ahead; the count.
    int32 takeReceived(uint8* buffer, int64 size);
    // Receives once more behind the bytes held; false when the connection gave nothing.
    bool receiveMore();
    // Hands the first count held bytes to the reader as one line.
    int32 takeLine(String& line, int32 count, bool ended);

private:
    // The class known only by the id of INetStream, which it hands out.
    static MetaClass netStreamClassRecord;
    [[nodiscard]] static FUnknown* createNetStream();

    // The INetStream face: its open and close answer codes where the stream's answer bool,
    // so it is an object of its own inside the stream, counted as the stream.
    class NetStreamFace : public INetStream {
    public:
        explicit NetStreamFace(NStream& stream)
            : m_stream(stream)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override;
        uint32 addRef() override { return m_stream.addRef(); }
        uint32 release() override { return m_stream.release(); }
        tresult open(const char8* host, uint16 port, int32 protocol) override;
        tresult close() override;
        const char16* getPeerAddressText() override;
        const char16* getLocalAddressText() override;
        tresult getPeerPort(uint16* port) override;
        tresult getLocalPort(uint16* port) override;
        int32 getState() override;
        bool waitForData(int32 timeout) override;
        tresult getBytesAvailable(uint32* count) override;

    private:
        NStream& m_stream;
    };

    mutable FLock m_socketLock;
    IPtr<NSocket> m_socket;
    std::atomic<bool> m_aborted { false };
    std::atomic<bool> m_connected { false };
    String m_peerAddressText;
    uint16 m_peerPort { 0 };
    String m_localAddressText;
    uint16 m_localPort { 0 };
    int64 m_bytesRead { 0 };
    // Bytes received by readLine or read ahead and not yet handed out:
    // m_received[m_receivedStart .. m_receivedEnd), at most kMaxLineLength of them.
    std::vector<uint8> m_received;
    int32 m_receivedStart { 0 };
    int32 m_receivedEnd { 0 };
    bool m_readAhead { false };
    IPtr<FStream> m_monitor;
    NetStreamFace m_face { *this };
};

} // namespace Quillmark
