#pragma once

// An effect type of a test host's slot: a choice value whose text is the loaded effect's
// name (which tells the model the type) and whose every write records the
// "askDiscardPlugin" of that moment. Main thread only.
#include "extension/tests/support/ChoiceValue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace PanelTest {

class EffectTypeValue final : public ExtensionTest::ChoiceValue {
public:
    EffectTypeValue(Quillmark::int32 value, Quillmark::IValue* watched)
        : ChoiceValue(0, 10, value)
        , m_watched(watched)
    {
    }
    void setValueNotify(Quillmark::int32 value, bool notify) override
    {
        if (notify)
            writes.push_back({ value, m_watched->getValue() });
        ChoiceValue::setValueNotify(value, notify);
    }
    // The loaded effect's name, which tells the model the type.
    void getTextBuffer(Quillmark::char16* buffer, Quillmark::int32* length) override
    {
        Quillmark::char16 text[kTextSize] = {};
        getText(text);
        Quillmark::int32 n = 0;
        while (text[n] && (!length || n < *length - 1))
            ++n;
        if (buffer) {
            std::copy(text, text + n, buffer);
            buffer[n] = 0;
        }
        if (length && !buffer)
            *length = n + 1;
    }
    std::vector<std::pair<Quillmark::int32, Quillmark::int32>> writes;

private:
    Quillmark::IValue* m_watched;
};

} // namespace PanelTest
