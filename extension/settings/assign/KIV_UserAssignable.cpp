/*
 * Keeps the banks of a tree and routes XML between them and the parser. Subclass constructors add
 * the banks; afterwards getBank finds them by position, while reading finds them by bank number.
 * Writing puts each bank inside the tree's element in array order.
 */
#include "extension/settings/assign/KIV_UserAssignable.h"

#include "base/objects/markup/INewXmlParser.h"
#include "base/xml/writer/XmlStreamWriter.h"

#include <cstring>

using namespace Quillmark;

KIV_UserAssignable::KIV_UserAssignable(INewXmlHandler* owner, const char8* name)
    : KIV_SetupItem(owner)
{
    // Must precede addBank: each bank reads the tree's name and message group in its own
    // constructor.
    setName(name);
}

KIV_UserAssignable::~KIV_UserAssignable()
{
    m_banks.removeAll();
}

tresult KIV_UserAssignable::queryInterface(const FUID& iid, void** obj)
{
    // The class reaches FUnknown through more than one base; this cast fixes the path, so that
    // each request for FUnknown gets the same pointer.
    auto* face = static_cast<IKIV_UserAssign*>(this);
    if (answerInterface<FUnknown>(iid, face, obj) || answerInterface<IKIV_UserAssign>(iid, face, obj))
        return kResultOk;
    if (answerInterface<INewXmlHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void KIV_UserAssignable::getItemInterface(IPtr<kiv_setup::IKIV_SetupItem>& out)
{
    out = static_cast<IKIV_UserAssign*>(this);
}

kiv_setup::IKIV_UserAssignBank* KIV_UserAssignable::getBank(int32 position)
{
    if (position < 0 || position >= m_banks.count())
        return nullptr;
    return m_banks.at(position).get();
}

void KIV_UserAssignable::addBank(OPtr<KIV_UserAssignableBank> bank)
{
    m_banks.add(bank);
}

void KIV_UserAssignable::startElement(INewXmlParser* parser, const char8* name, const char8** attributes)
{
    if (std::strcmp(name, "bank") != 0)
        return;
    int32 bankNo = int32(readInteger(attributes, "bankNo"));
    // With banks 0 to 3, a "bankNo" of 5 matches none: the tree stays the handler, and the "item"
    // elements inside are skipped by the name test above.
    for (const OPtr<KIV_UserAssignableBank>& bank : m_banks) {
        if (bank->getBankNo() == bankNo) {
            parser->setHandler(bank.get());
            return;
        }
    }
}

bool KIV_UserAssignable::writeXml(XmlStreamWriter& writer)
{
    writer.openStartTag(getName());
    writer.addAttributeInt64("num", m_banks.count());
    writeXmlAttributes(writer);
    writer.closeStartTag(0);
    for (const OPtr<KIV_UserAssignableBank>& bank : m_banks)
        bank->writeXml(writer);
    writer.endElement(getName(), true);
    return true;
}

void KIV_UserAssignable::writeXmlAttributes(XmlStreamWriter&) { }
