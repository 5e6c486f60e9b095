/*
 * Keeps the observer in one file-local slot, so publishing a second one replaces the first.
 */
#include "base/runtime/valueobjects/IValueObserver.h"

namespace Quillmark {

namespace {

IValueObserver* published = nullptr;

} // namespace

void publishValueObserver(IValueObserver* observer)
{
    published = observer;
}

IValueObserver* publishedValueObserver()
{
    return published;
}

} // namespace Quillmark
