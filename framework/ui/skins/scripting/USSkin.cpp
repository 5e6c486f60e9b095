/*
 * Gives scripts the bitmaps of the current skin by name and takes new ones from them. invoke picks
 * the method by id, and both methods ask IScriptSkin::current() when called, so no skin pointer is
 * stored here. getBitmap fills m_bitmaps with wrappers and onSkinReloaded empties it.
 */
#include "ui/skins/scripting/USSkin.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "ui/skins/scripting/IScriptSkin.h"
#include "ui/skins/scripting/USBitmap.h"

#include <new>

namespace Quillmark {

namespace {

// A C++ array needs at least one element, so a class without properties carries one placeholder
// entry, which classInfo counts as 1.
const FScriptMemberInfo skinProperties[] = {
    { FScriptMemberInfo::kPlaceholderId, "", 0, "" },
};

const FScriptMemberInfo skinMethods[] = {
    { USSkin::kGetBitmap, "getBitmap", 1, "" },
    { USSkin::kAddBitmap, "addBitmap", 2, "" },
};

} // namespace

const FScriptClassInfo USSkin::classInfo = { "Skin", USSkin::create, 1, skinProperties, 2, skinMethods };

// The listener base is built anew instead of being copied from other.
USSkin::USSkin(const USSkin& other)
    : FScriptObject(other)
    , USkinReloadListener()
{
    m_bitmaps.copyEntriesFrom(other.m_bitmaps);
}

int32 USSkin::invoke(int32 methodId, const FScriptArgs& args, VariantValue& result)
{
    if (methodId == kGetBitmap)
        return getBitmap(args, result);
    if (methodId == kAddBitmap)
        return addBitmap(args);
    return kNotHandled;
}

int32 USSkin::getBitmap(const FScriptArgs& args, VariantValue& result)
{
    const char8* name = textOf(args.at(0));
    if (!name)
        return kNotHandled;
    // The cast relies on getBitmap being the one place that stores objects here, all of them
    // USBitmap.
    auto* cached = static_cast<USBitmap*>(m_bitmaps.getObject(name, "USBitmap"));
    if (!cached) {
        IScriptSkin* skin = IScriptSkin::current();
        UBitmap* bitmap = skin ? skin->findBitmap(name) : nullptr;
        if (!bitmap)
            return kNotHandled;
        // made drops its reference at the end of this block. From then on cached lives through the
        // list's share, so a failed setObject has to end the call.
        OPtr<USBitmap> made = adoptRef(new (std::nothrow) USBitmap(bitmap));
        if (!made || !m_bitmaps.setObject(name, made.get(), kAttributeShare))
            return kNotHandled;
        cached = made;
    }
    answerObject(result, cached, false);
    return kDone;
}

int32 USSkin::addBitmap(const FScriptArgs& args)
{
    // The count is checked first because args.at(1) is dereferenced below; with one argument name
    // stays null and the answer is kNotHandled.
    const char8* name = args.count >= 2 ? textOf(args.at(0)) : nullptr;
    auto* bitmap = name ? static_cast<USBitmap*>(fromValue(*args.at(1), USBitmap::classInfo.name)) : nullptr;
    IScriptSkin* skin = IScriptSkin::current();
    if (!bitmap || !bitmap->getBitmap() || !skin)
        return kNotHandled;
    return skin->addBitmap(name, bitmap->getBitmap()) ? kDone : kNotHandled;
}

void USSkin::onSkinReloaded()
{
    m_bitmaps.releaseContainer();
}

IScriptObject* USSkin::create(const FScriptArgs&)
{
    return new USSkin;
}

} // namespace Quillmark
