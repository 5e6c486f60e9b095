/*
 * Keeps what a sender puts in and hands it back unconverted, with an empty text counting as no
 * text at all.
 */
#include "base/exchange/UDataPackage.h"

namespace Quillmark {

namespace {

bool copyText(const String& from, String& to)
{
    // An empty text leaves to untouched and gives false, in step with hasText and hasRichText.
    if (from.isEmpty())
        return false;
    to.assign(from);
    return true;
}

} // namespace

IDataPackageWriter* UDataPackage::create()
{
    return new UDataPackage;
}

UDataPackage::UDataPackage()
{
    m_objects.setOwnership(CmContainer::kShared);
    m_paths.setOwnership(CmContainer::kOwned);
}

tresult UDataPackage::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDataPackageWriter>(iid, this, obj)
        || answerInterface<IDataPackage>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

bool UDataPackage::getText(String& text)
{
    return copyText(m_text, text);
}

bool UDataPackage::getRichText(String& text)
{
    return copyText(m_richText, text);
}

FPath* UDataPackage::getPath(int32 index)
{
    CmObject* item = m_paths.at(index);
    // The array returns a plain CmObject, so its type is tested before the cast.
    return item && item->isTypeOf("FPath", true) ? static_cast<FPath*>(item) : nullptr;
}

} // namespace Quillmark
