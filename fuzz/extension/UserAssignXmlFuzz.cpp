// The readers of the user-assignable function trees over the input, each tree as the
// parser's handler, and the trees written again. Every bank keeps one entry per index,
// and a fader unit's bank no index above 2.
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/assign/KIV_AutomationAssign.h"
#include "extension/settings/assign/UserAssignableBank_JLU.h"
#include "extension/settings/assign/UserAssignable_JLU.h"
#include "extension/settings/assign/UserAssignable_JMU.h"

#include <cstddef>
#include <cstdint>
#include <set>

using namespace Quillmark;

namespace {

// Each call wraps the input in a stream of its own, so every handler sees the document from its
// first byte. The result of parse is dropped: after malformed input the handler keeps what it took
// in before the error, and the bank checks run on that state too.
void parseInto(INewXmlHandler* handler, const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler));
    parser->parse(stream);
}

// Traps on a repeated index or one above maxIndex. With maxIndex 2, the indices 0, 2, 2 trap at
// the third item, because insert reports that 2 is already in the set, and 0, 3 trap at the
// second.
void checkBank(kiv_setup::IKIV_UserAssignBank* bank, int32 maxIndex)
{
    std::set<int32> indices;
    for (int32 i = 0; i < bank->getItemCount(); ++i) {
        int32 index = bank->getItem(i)->getIndex();
        if (!indices.insert(index).second || index > maxIndex)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<UserAssignable_JMU> userAssign = adoptRef(new UserAssignable_JMU(nullptr));
    OPtr<UserAssignable_JLU> fader = adoptRef(new UserAssignable_JLU(nullptr, "UserAssignJLU1"));
    OPtr<KIV_AutomationAssign> automation = adoptRef(new KIV_AutomationAssign(nullptr));
    parseInto(userAssign, data, size);
    parseInto(fader, data, size);
    parseInto(automation, data, size);

    // INT32_MAX can't be exceeded by an int32, so for these banks only the test for repeated
    // indices can trap.
    for (int32 b = 0; b < userAssign->getBankCount(); ++b)
        checkBank(userAssign->getBank(b), INT32_MAX);
    checkBank(fader->getBank(0), UserAssignableBank_JLU::kMaxIndex);
    // The automation tree is itself a bank, so the object is checked directly instead of through
    // getBank.
    checkBank(static_cast<KIV_UserAssignableBank*>(automation.get()), INT32_MAX);

    // The three trees go one after another into a single stream whose content is not examined;
    // this step only runs the writers on whatever state the parse left.
    OPtr<FMemoryStream> written = adoptRef(new FMemoryStream);
    XmlStreamWriter writer(written);
    userAssign->writeXml(writer);
    fader->writeXml(writer);
    automation->writeXml(writer);
    return 0;
}
