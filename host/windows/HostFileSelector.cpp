/*
 * Plays the user of a file dialog: selectFile records the request, then takes the oldest queued
 * answer.
 */
#include "host/windows/HostFileSelector.h"

#include "host/objects/HostRecord.h"
#include "host/objects/HostTexts.h"

#include "base/core/string/IStringResult.h"

#include <cstring>

using namespace Quillmark;

namespace hostsim {

tresult HostFileSelector::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostFileSelector>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostFileSelector::selectFile(int32 mode, const char16* title, const FileType& type, IStringResult* path)
{
    // The extension is a fixed array that may be full without a terminator, so the length is
    // bounded by its size.
    m_record.add(std::string("file dialog ") + (mode == kSaveFile ? "save" : "open") + " \"" + utf8Of(title)
        + "\" ." + std::string(type.extension, strnlen(type.extension, sizeof type.extension)));
    if (m_answers.empty())
        return kResultFalse;
    // The answer is used up even when path is null. With "a.png" and "" queued, the first dialog
    // gives a.png, the second and third are cancelled.
    const std::string answer = std::move(m_answers.front());
    m_answers.pop_front();
    if (answer.empty() || !path)
        return kResultFalse;
    path->setText(answer.c_str());
    return kResultOk;
}

} // namespace hostsim
