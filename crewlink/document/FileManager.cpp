/*
 * Moves workgroup members and program settings between XML and the document. Files are read whole,
 * with a size limit, into a buffer that the one shared reader walks; the section methods advance
 * that same reader, so each must leave it where its caller's loop expects it. Members are
 * collected aside and swapped into the document's loaded list under its lock. Writing goes the
 * other way through one shared writer, and the settings file is replaced only when it is complete.
 * Reader and writer methods form pairs that must agree on attribute names and number bases.
 */
#include "document/FileManager.h"

#include "document/CrewlinkDoc.h"
#include "model/PassCodeProtector.h"
#include "model/RegularFile.h"
#include "model/SerialSetupEntry.h"
#include "model/UserFolders.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVariant>

#include <climits>
#include <mutex>

namespace {

const QString RootName = QStringLiteral("CrewlinkFile");
const QString SettingsRoot = QStringLiteral("WorkgroupSettingFile");
const QString MemberName = QStringLiteral("WorkgroupMember");
const QString MembersName = QStringLiteral("WorkgroupData");
// Position i names the attribute for ports[i] in both readSetup and writeSetupData; reordering the
// names would move the stored ports of existing files to other positions.
const char* const PortAttributes[SerialSetupEntry::PortCount] = { "DAW_A", "DAW_B", "DAW_C", "MAIN_A", "MAIN_B", "MAIN_C" };

// Pads to 16 lower-case hex digits, so 0x1A2B becomes 0000000000001a2b. The value must be read
// back with base 16.
QString hex16(quint64 value)
{
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

QString decimal(qint64 value)
{
    return QString::number(value);
}

// Text that is not a hex number gives 0, as no success flag is asked for.
quint64 hexValue(const QStringRef& text)
{
    return text.toString().toULongLong(nullptr, 16);
}

}

FileManager::FileManager(QObject* parent, CrewlinkDoc* document)
    : QObject(parent)
    , m_document(document)
{
    Q_ASSERT(document != nullptr);
}

// Folders

QString FileManager::workingFolder() const
{
    // The stored folder is checked on each call, because it may have been removed since it was
    // saved. An empty, relative or vanished path falls back to the documents folder without
    // changing the setting.
    const QString stored = m_settings.value(QStringLiteral("WorkingFolder")).toString();
    const QFileInfo info(stored);
    if (stored.isEmpty() || info.isRelative() || !info.exists())
        return documentsFolder();
    return stored;
}

void FileManager::setWorkingFolder(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    // Takes the folder that contains the file: /a/b/c.VKWM stores /a/b. If that folder does not
    // exist, the earlier setting stays.
    const QDir folder = QFileInfo(filePath).absoluteDir();
    if (folder.exists())
        m_settings.setValue(QStringLiteral("WorkingFolder"), folder.absolutePath());
}

// Workgroup files

bool FileManager::isWorkgroupFile(const QString& path, QString* error) const
{
    QByteArray contents;
    return readWorkgroupContents(path, &contents, error);
}

// Judges the file by its first start element alone, so a file with the right root passes even if
// its XML breaks further on. The contents are handed over only on success; on failure the caller's
// array is left untouched.
bool FileManager::readWorkgroupContents(const QString& path, QByteArray* contents, QString* error) const
{
    QByteArray bytes;
    if (!RegularFile::read(path, MaxFileBytes, &bytes, error))
        return false;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() != RootName)
            break;
        *contents = std::move(bytes);
        return true;
    }
    if (error != nullptr)
        *error = tr("%1 is not a workgroup file.").arg(path);
    return false;
}

bool FileManager::loadStartFile(const QString& path)
{
    QByteArray contents;
    QString error;
    if (path.isEmpty())
        return false;
    if (!readWorkgroupContents(path, &contents, &error)) {
        qWarning().noquote() << tr("The start file is not read: %1").arg(error);
        return false;
    }
    // The buffer reads straight from the contents array, which must therefore live until the
    // reading is over.
    QBuffer buffer(&contents);
    buffer.open(QIODevice::ReadOnly);
    // Errors met from here on stay in the reader. The true returned below means that the file was
    // accepted, not that every member in it was read.
    readWorkgroupFile(&buffer);
    return true;
}

void FileManager::readWorkgroupFile(QIODevice* device)
{
    m_reader.clear();
    m_reader.setDevice(device);
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (m_reader.name() != RootName) {
            // Raising an error also makes atEnd() true, so nothing more is read from this device.
            m_reader.raiseError(tr("The file is not KWM file."));
            return;
        }
        readRoot();
    }
}

// Expects the reader on the root's start element. Each branch consumes its child up to and
// including the child's end element, so an end element seen by this loop is the root's own. A new
// branch that stops early would end the loop too soon.
void FileManager::readRoot()
{
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Both texts are read only to step past them; the version is not compared with anything. A
        // child element inside either one is an error that ends the reading.
        if (m_reader.name() == QLatin1String("Header") || m_reader.name() == QLatin1String("Version"))
            m_reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        else if (m_reader.name() == MembersName)
            readMembersUntil(MembersName);
        else
            m_reader.skipCurrentElement();
    }
}

// Collects the members up to the end element (or the first error) into the loaded list.
void FileManager::readMembersUntil(const QString& endElement)
{
    // A local list lets the document's list change in one step, with the lock held only for the
    // swap. An element without members therefore empties the loaded list, and after an XML error
    // the members read so far still replace it.
    MemberVector members;
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::EndElement && m_reader.name() == endElement)
            break;
        // This also skips the members' own end elements, as each member is held entirely in
        // attributes.
        if (token != QXmlStreamReader::StartElement || m_reader.name() != MemberName)
            continue;
        // Tested before adding: member 256 is still accepted, member 257 raises the error, and the
        // first 256 are kept.
        if (int(members.size()) == MaxFileMembers) {
            m_reader.raiseError(tr("Too many workgroup members."));
            break;
        }
        members.emplace_back(readMember(m_reader.attributes()));
    }
    std::lock_guard locker(m_document->lock());
    m_document->loadedMembers().replaceAll(std::move(members));
}

// Builds a new member that the caller must take over. Absent attributes give empty texts and
// zeros, and a number that does not parse also becomes 0, so an incomplete element still yields a
// member. IDs and the MAC address are base 16, the other numbers base 10, matching writeMember.
WorkgroupMember* FileManager::readMember(const QXmlStreamAttributes& attributes) const
{
    auto member = new WorkgroupMember;
    auto text = [&](const char* name) { return attributes.value(QLatin1String(name)).toString(); };
    member->setNickname(text("nickname"));
    member->setRealnickname(text("realnickname"));
    member->functionID = quint16(text("functionID").toInt());
    member->kind = text("kind").toInt();
    member->deviceID = text("deviceID").toULongLong(nullptr, 16);
    member->modelID = quint16(text("modelID").toInt());
    member->categoryID = text("categoryID").toInt();
    member->workgroupID = text("workgroupID").toULongLong(nullptr, 16);
    member->version = quint32(text("version").toInt());
    member->macAddress = text("macAddress").toULongLong(nullptr, 16);
    member->isolateMode = quint8(text("isolateMode").toULongLong());
    member->isolateModeDAW = quint16(text("isolateModeDAW").toULongLong());
    member->setHostname(text("hostname"));
    // This comes from the document's current setting, not from the file. When settings are loaded,
    // Setup must therefore be read before the members, or they get the state from before the load.
    member->tmx1State = m_document->tmx1Connection ? 1 : 0;
    return member;
}

// The counterpart of readMember: a field added here is lost on loading unless it is read there
// under the same name and in the same base.
void FileManager::writeMember(QXmlStreamWriter& writer, const WorkgroupMember& member)
{
    writer.writeStartElement(MemberName);
    writer.writeAttribute(QStringLiteral("nickname"), member.nickname());
    writer.writeAttribute(QStringLiteral("realnickname"), member.realnickname());
    writer.writeAttribute(QStringLiteral("functionID"), decimal(member.functionID));
    writer.writeAttribute(QStringLiteral("kind"), decimal(member.kind));
    writer.writeAttribute(QStringLiteral("deviceID"), hex16(member.deviceID));
    writer.writeAttribute(QStringLiteral("modelID"), decimal(member.modelID));
    writer.writeAttribute(QStringLiteral("categoryID"), decimal(member.categoryID));
    writer.writeAttribute(QStringLiteral("workgroupID"), hex16(member.workgroupID));
    writer.writeAttribute(QStringLiteral("version"), decimal(member.version));
    writer.writeAttribute(QStringLiteral("macAddress"), hex16(member.macAddress));
    writer.writeAttribute(QStringLiteral("isolateMode"), decimal(member.isolateMode));
    writer.writeAttribute(QStringLiteral("isolateModeDAW"), decimal(member.isolateModeDAW));
    writer.writeAttribute(QStringLiteral("hostname"), member.hostname());
    writer.writeEndElement();
}

void FileManager::writeWorkgroupFile(QIODevice* device)
{
    m_writer.setAutoFormatting(true);
    m_writer.setDevice(device);
    m_writer.writeStartDocument();
    m_writer.writeDTD(QStringLiteral("<!DOCTYPE Crewlink>"));
    m_writer.writeStartElement(RootName);
    m_writer.writeTextElement(QStringLiteral("Header"), QStringLiteral("Crewlink File"));
    m_writer.writeTextElement(QStringLiteral("Version"), QStringLiteral("1.1.0"));
    m_writer.writeStartElement(MembersName);
    // Members are nested in their own element inside the root, since readRoot looks for them there
    // and skips unknown children.
    for (const WorkgroupMember& member : m_document->memberList(false))
        writeMember(m_writer, member);
    m_writer.writeEndElement();
    m_writer.writeEndElement();
    m_writer.writeEndDocument();
}

// The settings file

QString FileManager::passCodeKeyPath() const
{
    return appDataFolder() + QStringLiteral("/passcode.key");
}

// Applies each section to the document as it is met, in file order. Without a file the present
// values stay. If the XML breaks midway, the loop ends and the sections already applied remain in
// force.
void FileManager::loadSettings()
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return;
    QByteArray contents;
    QString error;
    if (!RegularFile::read(path, MaxFileBytes, &contents, &error)) {
        qWarning().noquote() << error;
        return;
    }
    QBuffer buffer(&contents);
    buffer.open(QIODevice::ReadOnly);
    m_reader.clear();
    m_reader.setDevice(&buffer);
    // Elements are ignored until the settings root has been seen; after that the flag stays set
    // and sections are matched by name only. Unknown ones, such as Version, need no skipping.
    bool inRoot = false;
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = m_reader.name();
        if (!inRoot) {
            inRoot = name == SettingsRoot;
            continue;
        }
        if (name == QLatin1String("System"))
            readSystem(m_reader.attributes());
        else if (name == QLatin1String("AutoRegist"))
            readAutoRegist(m_reader.attributes());
        else if (name == QLatin1String("Setup"))
            readSetup(m_reader.attributes());
        else if (name == MembersName)
            readMembersUntil(MembersName);
    }
}

// The geometry is fitted while loading, so the screens must have been set before loadSettings.
// With no screens known, no overlap is found and the window goes to (0, 0) with its stored size.
void FileManager::readSystem(const QXmlStreamAttributes& attributes)
{
    auto number = [&](const char* name) { return attributes.value(QLatin1String(name)).toInt(); };
    m_windowGeometry = fitToScreens(number("X"), number("Y"), number("W"), number("H"));
    m_document->setCommonDaw(quint16(number("LinkModeDAW")));
}

void FileManager::readAutoRegist(const QXmlStreamAttributes& attributes)
{
    const int count = attributes.value(QLatin1String("member_nums")).toInt();
    std::vector<quint64> ids;
    // Names count from 1, and the first missing one ends the list. A member_nums of 1000000 with
    // only member_1 and member_2 present thus gives two ids after three rounds, and a count of
    // zero or less gives an empty list.
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("member_%1").arg(i);
        if (!attributes.hasAttribute(name))
            break;
        ids.push_back(hexValue(attributes.value(name)));
    }
    m_document->setRemovedIds(std::move(ids));
}

// Reads the element's attributes first, then moves the shared reader through its SetupData
// children up to the end of Setup.
void FileManager::readSetup(const QXmlStreamAttributes& attributes)
{
    auto has = [&](const char* name) { return attributes.hasAttribute(QLatin1String(name)); };
    auto value = [&](const char* name) { return attributes.value(QLatin1String(name)).toString(); };

    // The adapter is found by its MAC address, which does not depend on its place in the list. If
    // it is no longer present, the current selection stays.
    const int index = m_document->interfaces().interfaceListFindByMac(value("Nic_MacAddress").toULongLong(nullptr, 16));
    if (index >= 0)
        m_document->interfaces().interfaceListSelect(index);
    // Unlike the values guarded by has(), which keep the document's setting when the attribute is
    // absent, a missing AutoRegist switches this off.
    m_document->autoRegister = value("AutoRegist").toInt() != 0;
    if (has("TMX1_MODE"))
        m_document->tmx1Connection = value("TMX1_MODE").toInt() != 0;
    if (has("TMX1_NAME"))
        m_document->tmx1Name = value("TMX1_NAME");
    if (has("TMX1_DeviceID"))
        m_document->tmx1TargetId = value("TMX1_DeviceID").toULongLong(nullptr, 16);
    if (has("TMX1_PassCode")) {
        const QString stored = value("TMX1_PassCode");
        static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
        // Exactly four digits are taken as the pass code itself; anything else is passed to
        // unprotect. The two forms are told apart by this pattern alone, so the protected form
        // must never consist of four digits.
        m_document->tmx1PassCode = fourDigits.match(stored).hasMatch() ? stored : PassCodeProtector(passCodeKeyPath()).unprotect(stored);
    }
    if (has("IP_SELECT_MODE"))
        m_document->ipSelectMode = quint16(value("IP_SELECT_MODE").toUInt());
    if (has("SUBNET_MASK"))
        m_document->subnetMask = value("SUBNET_MASK");

    std::vector<SerialSetupEntry> setups;
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        // The name is checked because each SetupData also produces an end element, which must not
        // end the loop.
        if (token == QXmlStreamReader::EndElement && m_reader.name() == QLatin1String("Setup"))
            break;
        if (token != QXmlStreamReader::StartElement || m_reader.name() != QLatin1String("SetupData"))
            continue;
        // Entries past the 256th are dropped without an error. The reader is then still inside
        // Setup, which does no harm: loadSettings ignores the remaining SetupData elements and
        // goes on to the next section.
        if (setups.size() == size_t(MaxFileMembers))
            break;
        const QXmlStreamAttributes entryAttributes = m_reader.attributes();
        auto entryValue = [&](const char* name) { return entryAttributes.value(QLatin1String(name)).toString(); };
        SerialSetupEntry entry;
        for (int i = 0; i < SerialSetupEntry::PortCount; ++i)
            entry.ports[size_t(i)] = entryValue(PortAttributes[i]);
        entry.bitRate = entryValue("BitRate").toInt();
        entry.dataBits = entryValue("DataBits").toInt();
        entry.stopBits = entryValue("StopBits").toDouble();
        entry.parity = entryValue("ParityBits").toInt();
        setups.push_back(entry);
    }
    // Replaces the whole list, so a Setup without entries clears the earlier ones.
    m_document->setSerialSetups(std::move(setups));
}

void FileManager::writeSetupData(QXmlStreamWriter& writer, const SerialSetupEntry& entry)
{
    writer.writeStartElement(QStringLiteral("SetupData"));
    // A fixed value that readSetup does not read back.
    writer.writeAttribute(QStringLiteral("FunctionID"), QStringLiteral("1"));
    for (int i = 0; i < SerialSetupEntry::PortCount; ++i)
        writer.writeAttribute(QLatin1String(PortAttributes[i]), entry.ports[size_t(i)]);
    writer.writeAttribute(QStringLiteral("BitRate"), decimal(entry.bitRate));
    writer.writeAttribute(QStringLiteral("DataBits"), decimal(entry.dataBits));
    // Stop bits are a double, so that 1.5 is written as "1.5" and read back unchanged; decimal()
    // takes an integer and would cut it to 1.
    writer.writeAttribute(QStringLiteral("StopBits"), QVariant(entry.stopBits).toString());
    writer.writeAttribute(QStringLiteral("ParityBits"), decimal(entry.parity));
    writer.writeEndElement();
}

// Writes the sections in the order loadSettings will apply them. Setup must stay ahead of the
// members, because readMember takes the TMX1 connection state from the document.
void FileManager::writeSettings(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(SettingsRoot);
    writer.writeTextElement(QStringLiteral("Version"), QStringLiteral("1.0.0"));

    writer.writeStartElement(QStringLiteral("System"));
    writer.writeAttribute(QStringLiteral("X"), decimal(m_windowGeometry.x()));
    writer.writeAttribute(QStringLiteral("Y"), decimal(m_windowGeometry.y()));
    writer.writeAttribute(QStringLiteral("W"), decimal(m_windowGeometry.width()));
    writer.writeAttribute(QStringLiteral("H"), decimal(m_windowGeometry.height()));
    writer.writeAttribute(QStringLiteral("LinkModeDAW"), decimal(m_document->commonDaw()));
    writer.writeEndElement();

    // The count and the numbered attributes come from this one local list, so they agree.
    // Numbering starts at 1, as readAutoRegist expects.
    const std::vector<quint64> removed = m_document->removedIds();
    writer.writeStartElement(QStringLiteral("AutoRegist"));
    writer.writeAttribute(QStringLiteral("member_nums"), decimal(qint64(removed.size())));
    for (size_t i = 0; i < removed.size(); ++i)
        writer.writeAttribute(QStringLiteral("member_%1").arg(i + 1), hex16(removed[i]));
    writer.writeEndElement();

    const NetworkInterfaceList& interfaces = m_document->interfaceList();
    NetworkInterfaceEntry selected;
    const bool haveSelected = interfaces.interfaceListAt(interfaces.interfaceListSelectedIndex(), selected);
    writer.writeStartElement(QStringLiteral("Setup"));
    // With no adapter selected, a row of zeros is written, which reads back as address 0.
    writer.writeAttribute(QStringLiteral("Nic_MacAddress"), haveSelected ? hex16(selected.macAddress) : QString(30, QLatin1Char('0')));
    writer.writeAttribute(QStringLiteral("AutoRegist"), decimal(m_document->autoRegister ? 1 : 0));
    writer.writeAttribute(QStringLiteral("TMX1_MODE"), decimal(m_document->tmx1Connection ? 1 : 0));
    writer.writeAttribute(QStringLiteral("TMX1_NAME"), m_document->tmx1Name);
    writer.writeAttribute(QStringLiteral("TMX1_DeviceID"), hex16(m_document->tmx1TargetId));
    // Written in protected form even if it was loaded as four plain digits, so the next save
    // converts such a file.
    writer.writeAttribute(QStringLiteral("TMX1_PassCode"), PassCodeProtector(passCodeKeyPath()).protect(m_document->tmx1PassCode));
    writer.writeAttribute(QStringLiteral("IP_SELECT_MODE"), decimal(m_document->ipSelectMode));
    writer.writeAttribute(QStringLiteral("SUBNET_MASK"), m_document->subnetMask);
    for (const SerialSetupEntry& entry : m_document->serialSetups())
        writeSetupData(writer, entry);
    writer.writeEndElement();

    writer.writeStartElement(MembersName);
    for (const WorkgroupMember& member : m_document->memberList(false))
        writeMember(writer, member);
    writer.writeEndElement();

    writer.writeEndElement();
    writer.writeEndDocument();
}

bool FileManager::save()
{
    QString error;
    // Checked before anything is opened, because a successful commit puts the new file in place of
    // whatever is at this path.
    if (!RegularFile::mayReplace(settingsFilePath(), &error)) {
        qWarning().noquote() << error;
        return false;
    }
    QSaveFile file(settingsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    m_writer.setDevice(&file);
    writeSettings(m_writer);
    // Until the commit the old file stays untouched; an uncommitted file is discarded.
    return !m_writer.hasError() && file.commit();
}

// Window placement

QRect FileManager::fitToScreens(qint32 x, qint32 y, qint32 width, qint32 height) const
{
    const QPoint corner = m_screens.isEmpty() ? QPoint(0, 0) : m_screens[0].topLeft();
    // x = INT_MAX asks for the corner; so does a rectangle whose edges do not fit an int.
    const bool representable = width >= 0 && height >= 0 && qint64(x) + width <= INT_MAX && qint64(y) + height <= INT_MAX;
    // Must come before the rectangle below is built, as QRect computes its right and bottom edges
    // in int.
    if (x == 2147483647 || !representable)
        return QRect(corner, QSize(width, height));
    const QRect wanted(x, y, width, height);
    int best = -1;
    int bestWidth = 0;
    for (int i = 0; i < m_screens.size(); ++i) {
        const QRect overlap = m_screens[i].intersected(wanted);
        // Only the width of the overlap counts, not its area. The strict comparison gives a tie to
        // the earlier screen.
        if (!overlap.isEmpty() && overlap.width() > bestWidth) {
            best = i;
            bestWidth = overlap.width();
        }
    }
    if (best < 0)
        return QRect(corner, QSize(width, height));
    const QRect area = m_screens[best];
    int left = x;
    int top = y;
    // The top edge is tested first, so a window that crosses both top and bottom is aligned with
    // the top.
    if (wanted.top() <= area.top() && wanted.bottom() >= area.top())
        top = area.top();
    else if (wanted.top() <= area.bottom() && wanted.bottom() >= area.bottom())
        top = area.bottom() - height;
    // The same for left and right. QRect::right() is the last column inside, so on a screen 1920
    // wide starting at 0 it is 1919. A window 520 wide at x = 1700 would reach 2219; it moves to
    // 1919 - 520 = 1399 and ends at 1918, one column short of the edge.
    if (wanted.left() <= area.left() && wanted.right() >= area.left())
        left = area.left();
    else if (wanted.left() <= area.right() && wanted.right() >= area.right())
        left = area.right() - width;
    return QRect(left, top, width, height);
}
