#include "ui/graphics/skin/ISkinBitmapSource.h"

namespace Quillmark {

namespace {

ISkinBitmapSource* s_current = nullptr;

} // namespace

ISkinBitmapSource* ISkinBitmapSource::current()
{
    return s_current;
}

void ISkinBitmapSource::setCurrent(ISkinBitmapSource* source)
{
    s_current = source;
}

} // namespace Quillmark
