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

} // namespace RuxOptionLists
