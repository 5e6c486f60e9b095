#pragma once

#include <QObject>

class QLocalServer;

// In the running instance: hears of every second start, which asks for the window, and
// takes the workgroup file that it hands over.
class KwmFileNameReceiver : public QObject {
    Q_OBJECT
public:
    explicit KwmFileNameReceiver(QObject* parent);

    bool isListening() const;

signals:
    void signalRaiseWindow();
    void loadScene(const QString& file);

private slots:
    void connectionClient();

private:
    QLocalServer* m_server;
};
