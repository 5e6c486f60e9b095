#pragma once

#include "model/WorkgroupMember.h"
#include "ui/Ui_PropertyDlg.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class CrewlinkDoc;
class QTemporaryDir;
class UpdateProgressDialog;

// The modal dialog of one unit or DAW host: name, software version, MAC address and
// status, and the firmware update. An update unpacks the chosen archive into a private
// temporary folder (an LED calibration file is served as it is), serves it from the TFTP
// server, has the unit fetch it and follows the unit's reports in a progress dialog
// until the end report; the unpacked files go when the update ends or the dialog does.
class PropertyDlg : public QDialog, public Ui::PropertyDlg {
    Q_OBJECT
public:
    PropertyDlg(QWidget* parent, const WorkgroupMember& member, bool readOnly, CrewlinkDoc* document);
    ~PropertyDlg() override;

    static QString versionText(const WorkgroupMember& member);
    static QString macText(quint64 macAddress);
    // The result text of the end report: completed, canceled or failed.
    static QString resultText(quint16 result);

    void removeExtractedFiles();
    UpdateProgressDialog* progressDialog() const { return m_progress; }
    QString updateFile() const { return m_updateFile; }

public slots:
    void updateBtnPressed();
    void cancelUpdate();
    void downloadFinished();
    void updateStatusMsg();

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The file the unit fetches and the folder it is served from; false after a warning.
    bool prepareUpdateFile(const QString& chosen, QString& folder, QString& archive);
    void finishUpdate(quint16 result);
    void warn(const QString& text);

    WorkgroupMember m_member;
    CrewlinkDoc* m_document;
    UpdateProgressDialog* m_progress = nullptr;
    QString m_updateFile;
    std::unique_ptr<QTemporaryDir> m_extraction;
    QStringList m_extractedFiles;
};
