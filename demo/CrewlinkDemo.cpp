// Runs the workgroup program's core without windows for a while and prints its two member
// tables (units seen on the network, the workgroup's registered members) whenever they
// change.
#include "app/CrewlinkCore.h"
#include "document/CrewlinkDoc.h"
#include "model/WorkgroupMember.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

namespace {

// The text holds no time or counter, so an unchanged list gives the same text again; showTables
// compares texts to see whether anything changed.
QString tableText(const CrewlinkDoc& document, bool enumerated)
{
    QString text;
    QTextStream out(&text);
    out << (enumerated ? "On the network, not in the workgroup:\n" : "In the workgroup:\n");
    const std::vector<WorkgroupMember> members = document.memberList(enumerated);
    if (members.empty())
        out << "  (none)\n";
    for (const WorkgroupMember& member : members) {
        // The ID is filled with zeros to 16 hex digits, so 0x1a2b prints as 0000000000001a2b. The
        // negative width aligns the nickname left in 12 places; a longer one is not cut.
        out << QStringLiteral("  %1  %2  model %3  function %4  %5%6\n")
                   .arg(member.deviceID, 16, 16, QLatin1Char('0'))
                   .arg(member.nickname(), -12)
                   .arg(member.modelID, 3)
                   .arg(member.functionID, 3)
                   .arg(linkState(member.unitState) == LinkEstablished ? "connected" : "not connected")
                   .arg(member.offline ? "  (offline)" : "");
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: crewlink_demo WORKGROUP-FILE SECONDS\n";
        return 2;
    }
    CrewlinkCore core(CrewlinkCore::startFileFromArguments(arguments));
    core.start();
    QString shown;
    QTextStream out(stdout);
    auto showTables = [&] {
        const QString text = tableText(*core.document(), true) + tableText(*core.document(), false);
        // shown starts empty while the text has at least its headings, so the first call prints
        // even when both tables are empty.
        if (text == shown)
            return;
        shown = text;
        out << "\n"
            << text;
        out.flush();
    };
    QObject::connect(core.document(), &CrewlinkDoc::signalUpdateTable, &application, showTables);
    QTimer refresh;
    // The timer also picks up changes that come without a signal; a round that finds the same text
    // prints nothing.
    QObject::connect(&refresh, &QTimer::timeout, &application, showTables);
    refresh.start(500);
    // toInt answers 0 for text that is no number, and the program then quits as soon as its event
    // loop runs.
    QTimer::singleShot(arguments.at(2).toInt() * 1000, &application, &QCoreApplication::quit);
    return application.exec();
}
