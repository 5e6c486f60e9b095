#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class Element;
class IByteStream;
class String;
class ULinkCollectionEntry;

// A list of titled web links read from an XML file for the UI language:
//
//   <LinkCollection>
//     <languages><us/><de/></languages>
//     <entry id="home"><us><title>..</title><url>..</url><category>..</category></us>
//                      <all>..</all></entry>
//   </LinkCollection>
//
// Each "entry" with an "id" gives one link per child named by the chosen language code or
// "all". The chosen code is the UI language's when "languages" (the last one) lists it,
// else "us".
class ULinkCollection : public CmObject {
    QM_CLASS(ULinkCollection, CmObject)
public:
    ULinkCollection();
    ULinkCollection(const ULinkCollection& other) = default;
    ULinkCollection& operator=(const ULinkCollection&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new ULinkCollection(*this); }

    // Replaces the entries by those of the XML document the stream holds; false when it
    // is no link collection.
    bool load(IByteStream& stream);
    // The first entry of exactly that id, or null.
    ULinkCollectionEntry* findEntry(const char8* id) const;

    // ULinkCollectionEntry objects, owned.
    const CmArray& getEntries() const { return m_entries; }

private:
    void addEntries(const Element& entry, const String& code);

    CmArray m_entries { 10 };
};

} // namespace Quillmark
