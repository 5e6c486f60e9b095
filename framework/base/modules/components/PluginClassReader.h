#pragma once

#include "base/modules/components/IPluginFactory3.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

// Reads the classes of a plug-in factory as UTF-16 class info records, from the richest
// form the factory offers: its UTF-16 records, else its extended 8-bit ones, else its plain
// 8-bit ones. Every text of a record read is cut to its field and terminated, whatever the
// factory wrote.
class PluginClassReader {
public:
    explicit PluginClassReader(IPluginFactory& factory);

    int32 count() const { return m_factory.countRegisteredClasses(); }
    // The record of the class at index, zeroed first; false when the factory refuses it.
    bool read(int32 index, ClassInfoWideRecord& out) const;

    // The 8-bit form as the UTF-16 one: class id, cardinality, category, class flags and
    // sub-categories copied, the other texts widened byte by byte, each filling at most its
    // field (a text that fills it has no terminator).
    static void widen(const ClassInfoFullRecord& in, ClassInfoWideRecord& out);

private:
    IPluginFactory& m_factory;
    OPtr<IPluginFactory2> m_factory2;
    OPtr<IPluginFactory3> m_factory3;
};

} // namespace Quillmark
