#pragma once

#include "model/WorkgroupMember.h"
#include "ui/Ui_PropertyDlg.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class CrewlinkDoc;
class ModelInfo;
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
    // A setup_data text to the unit through the document (the pages' writes; the reply goes
    // to receiver, none dropping it).
    virtual bool sendSetupData(const QString& text, QObject* receiver, bool requestAll);
    const WorkgroupMember& member() const { return m_member; }
    CrewlinkDoc* document() const { return m_document; }
    // The model's property page, null for models without one.
    QWidget* page() const { return m_page; }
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
    void placePage(const ModelInfo& model);

    WorkgroupMember m_member;
    CrewlinkDoc* m_document;
    QWidget* m_page = nullptr;
    UpdateProgressDialog* m_progress = nullptr;
    QString m_updateFile;
    std::unique_ptr<QTemporaryDir> m_extraction;
    QStringList m_extractedFiles;
};
