#pragma once

#include <QObject>

class QLocalServer;

// In the running instance: takes the workgroup file that a second start hands over.
class KwmFileNameReceiver : public QObject {
    Q_OBJECT
public:
    explicit KwmFileNameReceiver(QObject* parent);

    bool isListening() const;

signals:
    void loadScene(const QString& file);

private slots:
    void connectionClient();

private:
    QLocalServer* m_server;
};
