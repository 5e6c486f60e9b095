#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/view/UView.h"

#include <vector>

namespace Quillmark {

class FStream;
class UDrawPort;
class UKeywordList;

// A read-only view of the text of a byte stream, line by line, that keeps only the byte
// offset of each line's start and reads the lines it draws from the stream. CR, LF, CR LF
// and LF CR each end a line. Bytes are ANSI text, drawn word by word (letters and other
// printable bytes make separate words), keywords in the keyword list's colour; a tab is
// four spaces wide. The view sizes itself so that a scroll view around it scrolls over
// every line and the widest line drawn so far, and it finds a text and scrolls its line to
// the top. It holds the stream and the keyword list. Main thread only.
class UTextStreamViewer : public UView {
    QM_CLASS(UTextStreamViewer, UView)
public:
    static constexpr int32 kReadBlock = 10240;
    static constexpr int32 kFontSize = 14;
    static constexpr int32 kTabSpaces = 4;
    static constexpr int32 kMinWidth = 2500;
    // The ancestors searched for the scroll view.
    static constexpr uint32 kScrollViewLevels = 3;
    static constexpr const char8* kUpdateSize = "UpdateSize";

    // No lines until setStream; stream may be null.
    UTextStreamViewer(const URect& frame, FStream* stream);
    UTextStreamViewer(const UTextStreamViewer& other);
    UTextStreamViewer& operator=(const UTextStreamViewer&) = delete;
    ~UTextStreamViewer() override;

    [[nodiscard]] CmObject* clone() const override { return new UTextStreamViewer(*this); }

    // Indexes the new stream's lines; in a shown tree also sizes, scrolls to the top and
    // redraws. Nothing for the current stream.
    void setStream(FStream* stream);
    FStream* getStream() const { return m_stream.get(); }
    void setFont(const UFont& font);
    const UFont& getFont() const { return m_font; }
    // In widths of a space.
    void setLeftMargin(int32 spaces);
    // Null draws no keywords.
    void setKeywordList(UKeywordList* keywords);
    // The line at the top of the nearest scroll view among the first three ancestors.
    void scrollToLine(int32 line);
    // Finds text (case-sensitive) in the lines from startLine on and scrolls the first line
    // holding it to the top; false without a stream or a match.
    bool find(const char16* text, int32 startLine);
    // Tall enough for every line and as wide as the parent or kMinWidth, whichever is more.
    void updateSize();

    int32 countLines() const { return int32(m_lineStarts.size()); }
    int64 getLineStart(int32 line) const { return m_lineStarts.at(size_t(line)); }
    int32 getLineHeight() const { return m_font.getSize(); }

    // The offsets at which the stream's lines start, read from its start: always 0 first,
    // then one after each line end that more bytes follow.
    static void indexLineStarts(FStream& stream, std::vector<int64>& starts);

    // "UpdateSize" sizes the view while it is in a shown tree (1).
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool attached(UView* parent) override;

private:
    bool isLive() { return isAttached() && isShown(); }
    // Draws one line at its baseline; answers the x reached, false when the stream ended.
    bool drawLine(UDrawPort& port, int32 line, int32& x, UFont& keywordFont);
    // The line's bytes without its end.
    bool readLine(int32 line, std::vector<char8>& bytes);
    void applyFrame(const URect& frame, bool redraw);

    IPtr<FStream> m_stream;
    IPtr<UKeywordList> m_keywords;
    UFont m_font;
    int32 m_leftMargin = 1;
    std::vector<int64> m_lineStarts;
};

} // namespace Quillmark
