#pragma once

#include "model/MySettings.h"
#include "model/WorkgroupMember.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class CrewlinkDoc;
class QIODevice;
struct SerialSetupEntry;

// Reads and writes workgroup files (".VKWM") and the settings file kwm_setting.xml, and
// remembers the folder of the last workgroup file.
class FileManager : public QObject {
    Q_OBJECT
public:
    // More members than any workgroup can hold; a file with more is not read further.
    static constexpr int MaxFileMembers = 256;
    // Far more than a file of that many members takes; a workgroup or settings file that is
    // larger, or is no regular file at all, is refused.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    FileManager(QObject* parent, CrewlinkDoc* document);

    QString workingFolder() const;
    void setWorkingFolder(const QString& filePath);

    // Whether the path names a workgroup file; when not, why not in error (which may be null).
    bool isWorkgroupFile(const QString& path, QString* error = nullptr) const;
    // The contents of the workgroup file, read at once (a FIFO or a device is refused without
    // waiting on it); false with the reason in error (which may be null).
    bool readWorkgroupContents(const QString& path, QByteArray* contents, QString* error) const;
    // Reads the workgroup file given at the start; false for an empty path, and for a file
    // refused, with a warning that says why.
    bool loadStartFile(const QString& path);
    void readWorkgroupFile(QIODevice* device);
    void writeWorkgroupFile(QIODevice* device);
    WorkgroupMember* readMember(const QXmlStreamAttributes& attributes) const;
    static void writeMember(QXmlStreamWriter& writer, const WorkgroupMember& member);

    void loadSettings();
    // Writes the settings file in whole; false when that fails, and (with a warning) when the
    // load refused the file, which is then left as it is.
    bool save();
    static void writeSetupData(QXmlStreamWriter& writer, const SerialSetupEntry& entry);

    // The screens' available areas, given by the window; fitToScreens keeps a window on them.
    void setScreens(QList<QRect> availableGeometries) { m_screens = std::move(availableGeometries); }
    QRect fitToScreens(qint32 x, qint32 y, qint32 width, qint32 height) const;
    // The main window's geometry, as loaded from and saved to the settings file.
    QRect windowGeometry() const { return m_windowGeometry; }
    void setWindowGeometry(const QRect& geometry) { m_windowGeometry = geometry; }

private:
    void readRoot();
    void readMembersUntil(const QString& endElement);
    void readSystem(const QXmlStreamAttributes& attributes);
    void readAutoRegist(const QXmlStreamAttributes& attributes);
    void readSetup(const QXmlStreamAttributes& attributes);
    void writeSettings(QXmlStreamWriter& writer);
    QString passCodeKeyPath() const;

    MySettings m_settings;
    QXmlStreamReader m_reader;
    QXmlStreamWriter m_writer;
    CrewlinkDoc* m_document;
    QList<QRect> m_screens;
    QRect m_windowGeometry { 0, 0, 520, 550 };
};
