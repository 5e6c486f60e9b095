#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class CrewlinkDoc;
class DocumentSessionActions;
class FileManager;
class Heartbeat;
class KwmFileNameReceiver;
class QuitProcess;

// The program's start-up without windows: the document, the file manager, the settings,
// the start file, the presence listener, the deferred load of the saved workgroup and
// the 200 ms tick. The main window runs it and adds what is shown.
class CrewlinkCore : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 200;
    static constexpr int LoadAfterStartMs = 5000;
    static constexpr int LoadAfterPresenceMs = 3000;

    explicit CrewlinkCore(QString startFile, QObject* parent = nullptr);
    ~CrewlinkCore() override;

    // The screens' available areas, which keep the saved window geometry on screen; set
    // before the start.
    void setScreens(QList<QRect> availableGeometries) { m_screens = std::move(availableGeometries); }

    // Opens the document's Dante watch once the settings are read; false stops the start.
    // Without one the core starts without Dante.
    using DanteStart = std::function<bool(CrewlinkDoc& document)>;
    void setDanteStart(DanteStart danteStart) { m_danteStart = std::move(danteStart); }

    // The start steps, in order. False when the Dante start failed: the document is gone
    // then, and no start file, presence listener or tick follows.
    bool start();

    // After a change of network interface: the presence listener goes, the step runs
    // (closing the sessions of the old interface), and a new listener starts.
    void restartHeartbeat(const std::function<void()>& between);

    CrewlinkDoc* document() const { return m_document; }
    FileManager* fileManager() const { return m_files; }
    Heartbeat* heartbeat() const { return m_heartbeat; }
    KwmFileNameReceiver* receiver() const { return m_receiver; }
    bool isReady() const { return m_ready; }
    // A save clears the flag for its duration.
    void setReady(bool ready) { m_ready = ready; }

    // Answers whether a loaded workgroup that holds members of other workgroup programs
    // also takes the free ones among them (the busy ones never join). Without an answer
    // the core logs the names and leaves them out.
    using RestoreQuestion = std::function<bool(const QStringList& busyNames, const QStringList& freeNames)>;
    void setRestoreQuestion(RestoreQuestion question) { m_restoreQuestion = std::move(question); }

    // The first command-line argument when it names an existing file, else empty.
    static QString startFileFromArguments(const QStringList& arguments);

public slots:
    void slotLoadKwmFile(const QString& fileName);
    void slotLoadUserSettingData();

signals:
    // After each tick's sweeps.
    void ticked();
    // Each time the deferred load of the saved workgroup is due, also when it has run.
    void userSettingDataDue();
    // A unit asked for its property page (event 1006).
    void propertyRequested(quint64 unitId);

protected:
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void restoreLoadedWorkgroup();

    QString m_startFile;
    RestoreQuestion m_restoreQuestion;
    DanteStart m_danteStart;
    QList<QRect> m_screens;
    std::unique_ptr<DocumentSessionActions> m_sessions;
    CrewlinkDoc* m_document = nullptr;
    FileManager* m_files = nullptr;
    Heartbeat* m_heartbeat = nullptr;
    KwmFileNameReceiver* m_receiver = nullptr;
    QuitProcess* m_quitProcess = nullptr;
    int m_tickTimer = 0;
    int m_refreshTicks = 0;
    bool m_settingsLoaded = false;
    bool m_ready = false;
};
