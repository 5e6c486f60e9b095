// 32 MiB fetched with the tftp-hpa client from crewlink's TFTP server and, for
// comparison, from tftpd-hpa, both on ::1. Counter: MiB per second.
#include "crewlink/net/TFTPServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

// 33,554,432 bytes. At TFTP's default block of 512 bytes that is 65,536 blocks, so a 16-bit block
// number wraps within one transfer. The 32.0 in report() has to follow a change here.
constexpr qint64 kSize = 32 << 20;
constexpr quint16 kTftpdPort = 50069;

QCoreApplication& application()
{
    // QCoreApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "crewlink_tftp_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication instance(argc, argv);
    return instance;
}

QString writeImage(const QTemporaryDir& folder)
{
    QFile file(folder.filePath("image.bin"));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(kSize, '\x5a'));
    return file.fileName();
}

// Fetches the image once; the time of the client run.
bool fetch(benchmark::State& state, quint16 port, const QTemporaryDir& folder)
{
    QString target = folder.filePath("fetched.bin");
    QProcess client;
    QElapsedTimer timer;
    timer.start();
    // Octet mode transfers the bytes unchanged, which the size check relies on; -c takes the rest
    // of the line as the client's command and so stands last.
    client.start("tftp", { "-6", "-m", "octet", "::1", QString::number(port), "-c", "get", "image.bin", target });
    // A client that did not start, one still running after 300 s and a short file all give false;
    // the contents are not compared.
    bool done = client.waitForFinished(300000) && QFile(target).size() == kSize;
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    // A file left here could let a later failed run pass the size check.
    QFile::remove(target);
    return done;
}

void report(benchmark::State& state)
{
    // The rate divides by the manual time: three runs of 2 s each give 96 MiB in 6 s, 16 MiB/s.
    state.counters["MiB/s"] = benchmark::Counter(32.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_TftpFetchFromCrewlink(benchmark::State& state)
{
    application();
    QTemporaryDir folder;
    QString image = writeImage(folder);
    QThread thread;
    auto* server = new crewlink::TFTPServer;
    server->moveToThread(&thread);
    thread.start();
    quint16 port = 0;
    // Blocks until the lambda has run on the server's thread, so port is set before the first
    // fetch.
    QMetaObject::invokeMethod(
        server,
        [&] {
            server->start(QHostAddress::AnyIPv6);
            server->setFiles(image, folder.path(), {});
            port = server->port();
        },
        Qt::BlockingQueuedConnection);
    for (auto _ : state) {
        if (!fetch(state, port, folder))
            state.SkipWithError("transfer failed");
    }
    // The server is deleted on the thread it lives on, and before quit(): with no event loop
    // running there, the blocking call would not return.
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    report(state);
}
BENCHMARK(BM_TftpFetchFromCrewlink)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TftpFetchFromTftpdHpa(benchmark::State& state)
{
    QString daemon = QStandardPaths::findExecutable("in.tftpd", { "/usr/sbin", "/usr/bin" });
    if (daemon.isEmpty()) {
        state.SkipWithError("tftpd-hpa is not installed");
        return;
    }
    QTemporaryDir folder;
    writeImage(folder);
    QProcess server;
    // --foreground keeps the daemon as this child process, so kill() reaches it; --secure makes
    // the folder its root, where the client's bare "image.bin" is found.
    server.start(daemon, { "--listen", "--foreground", "--user", "root", "--address", QString("[::1]:%1").arg(kTftpdPort), "--secure", folder.path() });
    server.waitForStarted();
    // waitForStarted() tells that the process runs, not that its socket is bound yet.
    QThread::msleep(300);
    for (auto _ : state) {
        if (!fetch(state, kTftpdPort, folder))
            state.SkipWithError("transfer failed");
    }
    server.kill();
    server.waitForFinished();
    report(state);
}
BENCHMARK(BM_TftpFetchFromTftpdHpa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
