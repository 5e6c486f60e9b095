#include "base/objects/attributes/AttributeErrorReporter.h"

#include "base/objects/streams/IStreamErrorHandler.h"

#include <atomic>

namespace Quillmark {
namespace {

std::atomic<IStreamErrorHandler*> installedReporter { nullptr };

} // namespace

IStreamErrorHandler* setAttributeErrorReporter(IStreamErrorHandler* reporter)
{
    return installedReporter.exchange(reporter);
}

void restoreAttributeErrorReporter(IStreamErrorHandler* previous)
{
    installedReporter.store(previous);
}

void reportAttributeError(int32 code, const char8* text)
{
    if (IStreamErrorHandler* reporter = installedReporter.load())
        reporter->report(code, text);
}

} // namespace Quillmark
