// The main window's commands that change, load and save the workgroup, each a small
// protocol of checks and questions in front of a document operation.
#include "app/CrewlinkCore.h"
#include "app/CrewlinkDlg.h"
#include "app/ProgramNames.h"
#include "document/CrewlinkDoc.h"
#include "document/FileManager.h"
#include "model/RegularFile.h"
#include "ui/AutoRegistDlg.h"
#include "ui/ExtensionTableWidgetItem.h"
#include "ui/RegistrationItemDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace {

const QString WorkgroupExtension = QStringLiteral(".VKWM");
const QString WorkgroupFilter = QStringLiteral("Workgroup Files (*.VKWM)");
constexpr qint32 OwnedElsewhereMask = WorkgroupMember::KindOwnedElsewhere;

QString bulletList(const QString& heading, const QStringList& names)
{
    QString text = heading;
    for (const QString& name : names)
        text += QStringLiteral("\n    - ") + name;
    return text;
}

}

// The core calls this from restoreLoadedWorkgroup() while the loaded list is still unapplied. The
// window may be minimised or hidden then, so it is brought up to carry the box. A No does not
// cancel the load: the list is applied all the same, without the free members of other workgroups.
bool CrewlinkDlg::askRestore(const QStringList& busyNames, const QStringList& freeNames)
{
    bringUp();
    QString text = QStringLiteral("Other workgroup members are included.\n\n");
    if (!freeNames.isEmpty())
        text += bulletList(QStringLiteral("Can restore:"), freeNames);
    text += QStringLiteral("\n\n");
    if (!busyNames.isEmpty())
        text += bulletList(QStringLiteral("Cannot restore:"), busyNames);
    text += QStringLiteral("\n\nAre you sure?");
    return QMessageBox::question(this, tr("VORDA Crew Link"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// Reached through the event that onTick() posts. Units are offered only while no firmware update
// runs, the core is ready, the option is on and no offer is open.
void CrewlinkDlg::runAutoRegistration()
{
    if (document()->isFirmwareUpdateRunning() || !m_core->isReady())
        return;
    if (!document()->autoRegister.load() || m_autoRegistDlg != nullptr)
        return;
    std::vector<WorkgroupMember> candidates;
    document()->autoRegisterCandidates(candidates);
    if (candidates.empty())
        return;
    bringUp();
    // Kept in the member while exec() runs: ticks go on in the modal loop, and onTick() and the
    // check above use the pointer to prevent a second dialog.
    m_autoRegistDlg = new AutoRegistDlg(this, candidates);
    // The option was on to get this far, so the box starts checked; unchecking it turns the option
    // off whichever way the dialog is closed.
    m_autoRegistDlg->checkBox()->setChecked(true);
    const bool accepted = m_autoRegistDlg->exec() == QDialog::Accepted;
    document()->applyAutoRegister(candidates, accepted);
    document()->autoRegister.store(m_autoRegistDlg->checkBox()->isChecked());
    delete m_autoRegistDlg;
    m_autoRegistDlg = nullptr;
    // Ticks counted while the dialog was open are dropped, so the next offer comes at the earliest
    // 51 ticks after it closed.
    m_autoRegistrationTicks = 0;
    document()->sendAllSerialSetups();
    emit document()->signalUpdateTable();
}

bool CrewlinkDlg::confirmInterface(quint32 scope)
{
    NetworkInterfaceList& interfaces = document()->interfaces();
    if (scope == interfaces.interfaceListSelectedScope())
        return true;
    if (QMessageBox::question(this, tr("VORDA Crew Link"), tr("Change network interface?"), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    document()->closeAllSessions();
    for (int index = 0; index < interfaces.interfaceListCount(); ++index) {
        NetworkInterfaceEntry entry;
        if (interfaces.interfaceListAt(index, entry) && entry.scopeId == scope) {
            interfaces.interfaceListSelect(index);
            break;
        }
    }
    return true;
}

// A unit that another workgroup program owns joins only when it is idle there and the
// user agrees.
bool CrewlinkDlg::ownedElsewhereAllowed(quint64 unitId)
{
    // A unit that no other workgroup owns passes without a question. A busy one gets the warning
    // only, and the user is not asked.
    if (!document()->kindMatches(unitId, OwnedElsewhereMask, true))
        return true;
    if (!document()->isUnitFree(unitId, true)) {
        warn(QStringLiteral("Cannot register."));
        return false;
    }
    return ask(QStringLiteral("Managed by other workgroup.\nManage in this workgroup?"));
}

// The checks run from interface to model to ownership, and each ends the command on refusal. A
// switch of interface agreed to in the first stays in force even if a later check refuses the
// unit.
void CrewlinkDlg::addMemberUI()
{
    const int row = m_enumTbl->currentRow();
    const auto* cell = row >= 0 ? ExtensionTableWidgetItem::of(m_enumTbl->item(row, 0)) : nullptr;
    if (cell == nullptr)
        return;
    const quint64 unitId = cell->unitId();
    if (!confirmInterface(cell->scope()))
        return;
    if (!document()->modelAcceptsMore(unitId)) {
        warn(QStringLiteral("Too many members."));
        return;
    }
    QString message;
    if (!document()->modelAcceptsUnit(unitId, message)) {
        if (!message.isEmpty())
            warn(message);
        return;
    }
    if (!ownedElsewhereAllowed(unitId))
        return;
    if (document()->registerMember(unitId, true, 0))
        emit document()->signalUpdateTable();
}

void CrewlinkDlg::removeMemberUI()
{
    const QList<QTableWidgetItem*> selected = m_regTbl->selectedItems();
    if (selected.isEmpty())
        return;
    if (!ask(QStringLiteral("Remove from Workgroup?")))
        return;
    std::vector<quint64> ids;
    // selectedItems() lists cells, not rows. Taking the id from the name column alone gives each
    // row once: two rows selected over three columns are six items but two ids.
    for (QTableWidgetItem* item : selected) {
        if (const auto* cell = ExtensionTableWidgetItem::of(item); cell != nullptr && item->column() == RegistrationItemDelegate::NameColumn)
            ids.push_back(cell->unitId());
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool removed = false;
    // The call stands left of the ||, so it runs for each id; the other way round, the first
    // success would skip all later members.
    for (const quint64 id : ids)
        removed = document()->unregisterMember(id) || removed;
    QApplication::restoreOverrideCursor();
    if (removed)
        emit document()->signalUpdateTable();
}

void CrewlinkDlg::replaceFromDrop(quint64 newUnitId, quint64 oldMemberId)
{
    QString message;
    if (!document()->modelAcceptsReplace(newUnitId, oldMemberId, message)) {
        if (!message.isEmpty())
            warn(message);
        return;
    }
    // The user gets one question at most: the one about the other workgroup takes the place of the
    // overwrite question.
    const bool agreed = document()->kindMatches(newUnitId, OwnedElsewhereMask, true) ? ownedElsewhereAllowed(newUnitId) : ask(QStringLiteral("Overwrite?"));
    if (agreed && document()->replaceRegisteredMember(newUnitId, oldMemberId))
        emit document()->signalUpdateTable();
}

// Choosing the same unit changes nothing, and two registered members swap places without a
// question. Otherwise the new unit replaces the old member, with a question only if another
// workgroup owns it.
void CrewlinkDlg::replaceFromCombo(quint64 newUnitId, quint64 oldMemberId)
{
    bool changed = false;
    if (newUnitId != oldMemberId) {
        if (document()->bothRegistered(newUnitId, oldMemberId)) {
            changed = document()->swapMembers(newUnitId, oldMemberId);
        } else {
            QString message;
            if (!document()->modelAcceptsReplace(newUnitId, oldMemberId, message)) {
                if (!message.isEmpty())
                    warn(message);
                return;
            }
            const bool ownedElsewhere = document()->kindMatches(newUnitId, OwnedElsewhereMask, true);
            if (ownedElsewhere && !document()->isUnitFree(newUnitId, true)) {
                warn(QStringLiteral("Cannot register."));
                return;
            }
            if (!ownedElsewhere || ask(QStringLiteral("Managed by other workgroup.\nManage in this workgroup?")))
                changed = document()->replaceRegisteredMember(newUnitId, oldMemberId);
        }
    }
    // Focus goes back to the table also after a No or an unchanged choice; the refusals above
    // return before this.
    m_regTbl->setFocus(Qt::OtherFocusReason);
    if (changed)
        emit document()->signalUpdateTable();
}

void CrewlinkDlg::updateEnableAddBtn()
{
    m_appendBtn->setEnabled(!m_enumTbl->selectedItems().isEmpty());
}

void CrewlinkDlg::updateEnableRemoveBtn()
{
    m_removeBtn->setEnabled(!m_regTbl->selectedItems().isEmpty());
}

bool CrewlinkDlg::slotFileOpen()
{
    if (document()->anySession() && !ask(QStringLiteral("Members already online.\nContinue?")))
        return false;
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Open Workgroup File"), fileManager()->workingFolder(), WorkgroupFilter);
    if (name.isEmpty())
        return false;
    // Remembered before the file is checked, so the next dialog starts from here even if the load
    // refuses the file. The true below only says that a file was chosen.
    fileManager()->setWorkingFolder(name);
    slotLoadKwmFile(name);
    return true;
}

void CrewlinkDlg::slotLoadKwmFile(const QString& filename)
{
    if (filename.isEmpty())
        return;
    QString error;
    if (!fileManager()->isWorkgroupFile(filename, &error)) {
        QMessageBox::warning(this, tr("VORDA Crew Link"), tr("Invalid file.") + QLatin1Char('\n') + error);
        return;
    }
    m_currentFileName = QFileInfo(filename).fileName();
    m_core->slotLoadKwmFile(filename);
}

// The file dialog until a name is chosen that does not exist or may be overwritten; the
// name always ends in ".VKWM", whatever case the user typed. Empty when cancelled.
QString CrewlinkDlg::askSaveFileName()
{
    // After a start with a file, m_currentFileName can hold an absolute path, and QFileInfo then
    // ignores the working folder; a bare name is placed inside it.
    const QString proposal = QFileInfo(QDir(fileManager()->workingFolder()), m_currentFileName).filePath();
    for (;;) {
        // The dialog's own overwrite check is off, as it would look at the typed name: for "Show"
        // the file written is "Show.VKWM", which the loop checks itself.
        QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save Workgroup File"), proposal, WorkgroupFilter, nullptr, QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty())
            return {};
        // Cut and added again to get one spelling: "Show.vkwm" loses its last 5 characters and
        // becomes "Show.VKWM", while "Show.v2" becomes "Show.v2.VKWM".
        if (name.endsWith(WorkgroupExtension, Qt::CaseInsensitive))
            name.chop(WorkgroupExtension.size());
        name += WorkgroupExtension;
        if (!QFile::exists(name))
            return name;
        if (QMessageBox::question(this, ProgramNames::title(), name + tr(" already exists.\nOverwrite?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            return name;
    }
}

bool CrewlinkDlg::slotFileSave()
{
    const QString name = askSaveFileName();
    if (name.isEmpty())
        return false;
    activateWindow();
    QString refusal;
    // Asked before the save file is opened, so a refusal leaves the target, the ready flag and the
    // working folder untouched.
    if (!RegularFile::mayReplace(name, &refusal)) {
        QMessageBox::warning(this, ProgramNames::title(), refusal);
        return false;
    }
    // The old file stays whole until the new one is complete and takes its name.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        QMessageBox::warning(this, ProgramNames::title(), file.errorString());
        return false;
    }
    m_core->setReady(false);
    fileManager()->setWorkingFolder(name);
    fileManager()->writeWorkgroupFile(&file);
    // Raised before the commit, so that a failed commit, which returns early, does not leave the
    // core not ready and automatic registration stopped.
    m_core->setReady(true);
    // A write that failed fails the commit, which then leaves the old file in place.
    if (!file.commit()) {
        QMessageBox::warning(this, ProgramNames::title(), tr("Failed to write file (%1).").arg(name));
        return false;
    }
    // Reached only after a successful commit, so a failed save keeps the previous name as the next
    // proposal.
    m_currentFileName = QFileInfo(name).fileName();
    return true;
}
