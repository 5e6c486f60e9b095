#pragma once

#include <QLocalSocket>
#include <QObject>

// In a second start: has the running instance bring its window up, hands it the last
// command-line argument and quits the application, at the latest after 10 seconds.
class KwmFileNameSender : public QObject {
    Q_OBJECT
public:
    explicit KwmFileNameSender(QObject* parent = nullptr);
    ~KwmFileNameSender() override;

private slots:
    void slotConnectionServer();
    void slotReadyRead();
    void slotError(QLocalSocket::LocalSocketError socketError);

private:
    QLocalSocket* m_socket;
};

// The second instance's whole run: a console application with the sender. Returns 0.
int runSecondInstance(int argc, char** argv);
