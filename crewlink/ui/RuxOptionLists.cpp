#include "ui/RuxOptionLists.h"

namespace RuxOptionLists {

namespace {

constexpr int HeadAmpIdCount = 16;

QStringList headAmpIdList()
{
    QStringList ids { QStringLiteral("---") };
    for (int id = 1; id <= HeadAmpIdCount; ++id)
        ids.append(QString::number(id));
    return ids;
}

} // namespace

const QStringList& a16WordClock()
{
    static const QStringList list { QStringLiteral("Dante"), QStringLiteral("BNC IN") };
    return list;
}

const QStringList& a8d8WordClock()
{
    static const QStringList list { QStringLiteral("Dante"), QStringLiteral("BNC IN"),
        QStringLiteral("AES/EBU IN 9/10"), QStringLiteral("AES/EBU IN 11/12"), QStringLiteral("AES/EBU IN 13/14"),
        QStringLiteral("AES/EBU IN 15/16") };
    return list;
}

const QStringList& d16WordClock()
{
    static const QStringList list { QStringLiteral("Dante"), QStringLiteral("BNC IN"), QStringLiteral("AES/EBU IN 1/2"),
        QStringLiteral("AES/EBU IN 3/4"), QStringLiteral("AES/EBU IN 5/6"), QStringLiteral("AES/EBU IN 7/8"),
        QStringLiteral("AES/EBU IN 9/10"), QStringLiteral("AES/EBU IN 11/12"), QStringLiteral("AES/EBU IN 13/14"),
        QStringLiteral("AES/EBU IN 15/16") };
    return list;
}

const QStringList& offOn()
{
    static const QStringList list { QStringLiteral("Off"), QStringLiteral("On") };
    return list;
}

const QStringList& headAmpIds()
{
    static const QStringList list = headAmpIdList();
    return list;
}

const QStringList& level()
{
    static const QStringList list { QStringLiteral("+4dBu"), QStringLiteral("-10dBV") };
    return list;
}

const QString& statusArrow()
{
    static const QString arrow = QStringLiteral(">> ");
    return arrow;
}

const QStringList& vamoWordClock()
{
    static const QStringList list { QStringLiteral("Dante"), QStringLiteral("WCLK IN"), QStringLiteral("MADI") };
    return list;
}

const QStringList& inputClock()
{
    static const QStringList list { QStringLiteral("MADI"), QStringLiteral("WCLK IN for SRC") };
    return list;
}

const QStringList& outputClock()
{
    static const QStringList list { QStringLiteral("Same as Input Clock Source"), QStringLiteral("Same as Word Clock Source") };
    return list;
}

const QStringList& inputRate()
{
    static const QStringList list { QStringLiteral("1FS"), QStringLiteral("2FS"), QStringLiteral("4FS") };
    return list;
}

const QStringList& outputFrame()
{
    static const QStringList list { QStringLiteral("Same as Input"), QStringLiteral("48kHz"), QStringLiteral("96kHz") };
    return list;
}

const QStringList& outputChannels()
{
    static const QStringList list { QStringLiteral("Same as Input"), QStringLiteral("64"), QStringLiteral("56") };
    return list;
}

const QStringList& panelLock()
{
    static const QStringList list { QStringLiteral("Unlock"), QStringLiteral("Lock") };
    return list;
}

const QStringList& inputFs()
{
    static const QStringList list { QStringLiteral("44.1kHz"), QStringLiteral("48kHz") };
    return list;
}

const QStringList& inputFrame()
{
    static const QStringList list { QStringLiteral("48kHz"), QStringLiteral("96kHz"), QStringLiteral("No Input") };
    return list;
}

const QStringList& madiInputChannels()
{
    static const QStringList list { QStringLiteral("64"), QStringLiteral("56"), QStringLiteral("No Input") };
    return list;
}

const QStringList& outputFrameStatus()
{
    static const QStringList list { QStringLiteral("48kHz"), QStringLiteral("96kHz"), QStringLiteral("No Output") };
    return list;
}

const QStringList& outputChannelStatus()
{
    static const QStringList list { QStringLiteral("64"), QStringLiteral("56"), QStringLiteral("No Output") };
    return list;
}

} // namespace RuxOptionLists
