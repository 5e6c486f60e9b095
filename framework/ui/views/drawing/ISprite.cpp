#include "ui/views/drawing/ISprite.h"

namespace Quillmark {

namespace {

ISprite::Maker installedSpriteMaker = nullptr;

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
