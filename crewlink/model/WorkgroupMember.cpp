#include "model/WorkgroupMember.h"

#include "net/MemberSession.h"
#include "model/WorkgroupContext.h"

#include <QStringList>

namespace {

bool isSerialTail(const QString& part)
{
    return part.size() == 6;
}

QString shortName(const QString& family, const QString& code, const QString& serial)
{
    return family + QLatin1Char('-') + code + QLatin1String(" (") + serial.mid(0, 2) + QLatin1Char(':')
        + serial.mid(2, 2) + QLatin1Char(':') + serial.mid(4, 2) + QLatin1Char(')');
}

bool hasMakerPrefix(const QStringList& parts)
{
    return parts[0].size() == 4 && parts[0].startsWith(QLatin1Char('Z')) && parts[1] == QLatin1String("Ulmero");
}

// A unit's default network name such as Z001-Ulmero-VORDA-IO16D-1A2B3C, shortened to
// VORDA-IO16D (1A:2B:3C); any other name is shown as it is.
QString displayName(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() < 5 || !hasMakerPrefix(parts))
        return name;
    if (parts[2] == QLatin1String("VORDA")) {
        for (const char* code : { "IO8A8D", "IO16D", "IO16A" }) {
            if (parts[3] == QLatin1String(code) && isSerialTail(parts[4]))
                return shortName(parts[2], parts[3], parts[4]);
        }
        return name;
    }
    if (parts[2] == QLatin1String("Vamo64") && parts[3] == QLatin1String("D") && isSerialTail(parts[4]))
        return shortName(parts[2], parts[3], parts[4]);
    return name;
}

}

bool WorkgroupMember::setNickname(const QString& name)
{
    if (name == m_realnickname)
        return false;
    m_realnickname = name;
    m_nickname = displayName(name);
    return true;
}

MemberSession* WorkgroupMember::activeSession() const
{
    if (session == nullptr || !session->isActive())
        return nullptr;
    return session;
}

void WorkgroupMember::closeSession(bool resetReconnect, WorkgroupContext* document)
{
    MemberSession* closing = activeSession();
    if (closing == nullptr)
        return;
    closing->sendManageSessionDisconnectReq(workgroupID);
    if (resetReconnect)
        reconnectCount = 0;
    session = nullptr;
    sessionFlag = false;
    if (document != nullptr)
        document->postDeleteSession(closing);
}
