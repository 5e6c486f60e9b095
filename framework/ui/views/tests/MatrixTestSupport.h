/*
 * Supplies a matrix with cell data from two maps that a test fills and reads directly. A read of
 * an absent cell fails, which lets a test try out cells without data, and the counters show how
 * often the matrix really asked or wrote.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "ui/views/matrix/IMatrixDataProvider.h"

#include <map>
#include <string>
#include <utility>

namespace Quillmark::ViewTests {

// Cells by (row, column name): texts and yes/no answers, with the text reads and the yes/no
// writes counted. A cell it does not hold fails.
class TableProvider : public FObject, public IMatrixDataProvider {
    QM_REFCOUNT_METHODS(FObject)
public:
    using Cell = std::pair<int32, std::string>;

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMatrixDataProvider>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getText(int32 row, const char8* column, const char16*& text) override
    {
        // Failed reads count as well.
        ++textReads;
        auto found = texts.find({ row, column });
        if (found == texts.end())
            return kResultFailed;
        // The caller gets a pointer into the map's own string, which holds until that cell's text
        // is changed or removed; adding other cells does not disturb it.
        text = found->second.c_str();
        return kResultOk;
    }
    tresult setText(int32 row, const char8* column, const char16* text) override
    {
        texts[{ row, column }] = text;
        return kResultOk;
    }
    tresult getBool(int32 row, const char8* column, bool& yes) override
    {
        auto found = flags.find({ row, column });
        if (found == flags.end())
            return kResultFailed;
        yes = found->second;
        return kResultOk;
    }
    tresult setBool(int32 row, const char8* column, bool yes) override
    {
        ++boolWrites;
        // Writing creates the cell if it is absent, so later reads of it succeed.
        flags[{ row, column }] = yes;
        return kResultOk;
    }

    std::map<Cell, std::u16string> texts;
    std::map<Cell, bool> flags;
    int32 textReads = 0;
    int32 boolWrites = 0;
};

} // namespace Quillmark::ViewTests
