#pragma once

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/object/CmObject.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>
#include <vector>

namespace Quillmark {

// A value's text, as UTF-16.
inline std::u16string textOf(UValue& value)
{
    String text;
    value.toText(text);
    text.toWideString();
    return std::u16string(text.wideText());
}

// A dependent that records the messages it hears and leaves when its object goes.
class RecordingDependent : public FObject {
public:
    ~RecordingDependent() override { UpdateHandler::instance()->removeDependent(nullptr, this); }

    void update(FUnknown* changed, int32 message) override
    {
        messages.push_back(message);
        if (message == UValue::kDestroyed)
            UpdateHandler::instance()->removeDependent(changed, this);
    }

    int32 count(int32 message) const
    {
        int32 found = 0;
        for (int32 heard : messages)
            found += heard == message ? 1 : 0;
        return found;
    }

    std::vector<int32> messages;
};

// A dependent that records the messages it hears and stays registered when its object goes,
// so that the object has to forget it.
class StayingDependent : public FObject {
public:
    void update(FUnknown*, int32 message) override { messages.push_back(message); }
    std::vector<int32> messages;
};

// A target that records what values tell it, with the edit-cancelled state at that time.
class RecordingTarget : public CmObject {
public:
    struct Call {
        CmObject* sender;
        int32 message;
        bool cancelled;
    };

    void notify(CmObject* changed, int32 message) override
    {
        bool cancelled = changed->isTypeOf("UValue", true)
            && (static_cast<UValue*>(changed)->flags() & UValue::kEditCancelled);
        calls.push_back({ changed, message, cancelled });
    }

    std::vector<Call> calls;
};

// Delivers the queued changes as the idle pass does.
inline void deliverDeferredChanges()
{
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
}

} // namespace Quillmark
