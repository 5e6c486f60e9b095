/*
 * Keeps one process-wide function pointer through which sprites are made, so that callers of
 * ISprite::make need not know USprite. Two one-time procedures set and clear it.
 */
#include "ui/views/drawing/ISprite.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/views/drawing/USprite.h"

namespace Quillmark {

namespace {

// Null from constant initialisation, before constructors of static objects run, so make answers
// null until the install procedure has run.
ISprite::Maker installedSpriteMaker = nullptr;

// The application's start installs the framework's sprite, its end removes it.
bool installSpriteMaker(OneTimeProcedure&)
{
    ISprite::setMaker(USprite::makeFilled);
    return true;
}

bool removeSpriteMaker(OneTimeProcedure&)
{
    ISprite::setMaker(nullptr);
    return true;
}

OneTimeProcedure spriteMakerInstall { true, installSpriteMaker, "USprite", 50 };
OneTimeProcedure spriteMakerRemoval { false, removeSpriteMaker, "USprite", 50 };

} // namespace

void ISprite::setMaker(Maker maker)
{
    installedSpriteMaker = maker;
}

std::unique_ptr<ISprite> ISprite::make(UWindow& window, const URect& rect, int32 standardColor)
{
    return installedSpriteMaker ? installedSpriteMaker(window, rect, standardColor) : nullptr;
}

} // namespace Quillmark
