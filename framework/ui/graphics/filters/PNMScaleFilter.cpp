/*
 * Scales in two stages, one output row at a time. process() checks the size and locks both
 * bitmaps; then run() takes from verticalStep() a row averaged over the height but still as wide
 * as the input, and scaleRow() fits it to the output's width. Both stages deal in integer shares:
 * m_scale units fill one output row or column, and each input row or column supplies m_yScale or
 * m_xScale of them. verticalStep() keeps its place in the input between calls, so output rows have
 * to be made in order.
 */
#include "ui/graphics/filters/PNMScaleFilter.h"

#include "ui/graphics/filters/Vector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Quillmark::Graphics {

namespace {

constexpr int32 kMaxScale = 4096;

// The resampler's state over one input and one output; the sums are per channel in the
// order red, green, blue, alpha.
class AreaScaler {
public:
    // For 200 columns scaled to 50 the unit is 3200 and m_xScale is 3200 * 0.25 = 800, so four
    // input pixels fill one output pixel. The unit comes from the width alone and serves the rows
    // too.
    AreaScaler(const BitmapPixelAccess& source, const BitmapPixelAccess& target)
        : m_source(source)
        , m_target(target)
        , m_cols(source.width())
        , m_rows(source.height())
        , m_newCols(target.width())
        , m_newRows(target.height())
        , m_scale(PNMScaleFilter::fixedPointScale(m_cols))
        , m_half(m_scale / 2)
        , m_xScale(int64(m_scale * (double(m_newCols) / m_cols)))
        // At least one unit: a smaller step would never fill an output row.
        , m_yScale(std::max<int64>(1, int64(m_scale * (double(m_newRows) / m_rows))))
        , m_columnSums(size_t(m_cols))
        , m_tempRow(m_rows == m_newRows ? 0 : size_t(m_cols) * 4)
    {
        m_offsets[0] = source.red();
        m_offsets[1] = source.green();
        m_offsets[2] = source.blue();
        m_offsets[3] = source.alpha();
    }

    void run()
    {
        // Starting at half a unit makes the truncating division in emit() round to nearest. Later
        // rows are reset by verticalStep().
        resetColumns();
        for (int32 y = 0; y < m_newRows; ++y)
            scaleRow(verticalStep(), m_target.row(y));
    }

private:
    using Sums = int64[4];

    void resetColumns()
    {
        for (auto& sums : m_columnSums)
            std::fill(std::begin(sums.values), std::end(sums.values), m_half);
    }

    void add(Sums& sums, int64 fraction, const uint8* pixel) const
    {
        for (int32 c = 0; c < 4; ++c)
            sums[c] += fraction * pixel[m_offsets[c]];
    }

    // Writes the average of the sums, premultiplied, into the pixel.
    void emit(const Sums& sums, uint8* pixel) const
    {
        // Not zero even for a transparent area, because the sums start at m_half, which is at
        // least 1024. Such an area comes out as 0 in all channels.
        int64 alphaSum = sums[3];
        int64 alpha = std::min<int64>(alphaSum / m_scale, 255);
        for (int32 c = 0; c < 3; ++c) {
            // Gives the straight colour, which is then multiplied by the rounded alpha, so no
            // stored colour exceeds its alpha. With unit 4096 and red and alpha both 128, each sum
            // is 526336, the straight colour 255 and the stored red 128.
            int64 colour = m_scale * ((sums[c] * 255) / alphaSum);
            colour = std::min<int64>(colour / m_scale, 255);
            pixel[m_offsets[c]] = uint8(colour * alpha / 255);
        }
        pixel[m_offsets[3]] = uint8(alpha);
    }

    const uint8* nextInputRow()
    {
        // After the last row the same one is served again, so a step that was rounded down still
        // fills the remaining output rows.
        if (m_rowsRead < m_rows)
            m_current = m_source.row(m_rowsRead++);
        return m_current;
    }

    // The next row at the output's height, at the input's width.
    const uint8* verticalStep()
    {
        // Equal heights need no averaging, which is why m_tempRow is empty in that case.
        if (m_rows == m_newRows)
            return nextInputRow();
        // Uses up input rows too small to finish the output row. For 4 rows to 2 at unit 3200,
        // m_yScale is 1600: row 0 gives 1600 here, and row 1 gives the other 1600 below.
        while (m_fracRowLeft < m_fracRowToFill) {
            if (m_needToReadRow)
                nextInputRow();
            for (int32 x = 0; x < m_cols; ++x)
                add(m_columnSums[size_t(x)].values, m_fracRowLeft, m_current + size_t(x) * 4);
            m_fracRowToFill -= m_fracRowLeft;
            m_fracRowLeft = m_yScale;
            m_needToReadRow = true;
        }
        // The finishing row may still be unread. When enlarging, it is often the row already in
        // use, which then goes on serving.
        if (m_needToReadRow && m_rowsRead < m_rows) {
            nextInputRow();
            m_needToReadRow = false;
        }
        for (int32 x = 0; x < m_cols; ++x) {
            Sums& sums = m_columnSums[size_t(x)].values;
            add(sums, m_fracRowToFill, m_current + size_t(x) * 4);
            emit(sums, m_tempRow.data() + size_t(x) * 4);
            std::fill(std::begin(sums), std::end(sums), m_half);
        }
        // What is left of the input row carries over to the next output row.
        m_fracRowLeft -= m_fracRowToFill;
        if (m_fracRowLeft == 0) {
            m_fracRowLeft = m_yScale;
            m_needToReadRow = true;
        }
        m_fracRowToFill = m_scale;
        return m_tempRow.data();
    }

    void scaleRow(const uint8* row, uint8* out) const
    {
        if (m_cols == m_newCols) {
            std::memcpy(out, row, size_t(m_newCols) * 4);
            return;
        }
        Sums sums { m_half, m_half, m_half, m_half };
        // For 3 columns to 2 the unit is 3072 and m_xScale 2048. Output 0 takes 2048 of pixel 0
        // and 1024 of pixel 1; output 1 takes the other 1024 of pixel 1 and 2048 of pixel 2.
        int64 fracColToFill = m_scale;
        bool needCol = false;
        int32 outIndex = 0;
        auto nextOutput = [&] {
            ++outIndex;
            std::fill(std::begin(sums), std::end(sums), m_half);
        };
        auto emitAt = [&] {
            if (outIndex < m_newCols)
                emit(sums, out + size_t(outIndex) * 4);
        };
        for (int32 x = 0; x < m_cols; ++x) {
            const uint8* pixel = row + size_t(x) * 4;
            int64 fracColLeft = m_xScale;
            while (fracColLeft >= fracColToFill) {
                // The move to the next output pixel waits until there is something to add. A row
                // that ends exactly on a boundary thus leaves needCol set, and nothing more is
                // written after the loop.
                if (needCol)
                    nextOutput();
                add(sums, fracColToFill, pixel);
                emitAt();
                fracColLeft -= fracColToFill;
                fracColToFill = m_scale;
                needCol = true;
            }
            if (fracColLeft > 0) {
                if (needCol) {
                    nextOutput();
                    needCol = false;
                }
                add(sums, fracColLeft, pixel);
                fracColToFill -= fracColLeft;
            }
        }
        // Truncation in m_xScale can leave the last output pixel short; the last input pixel makes
        // up the difference.
        if (fracColToFill > 0)
            add(sums, fracColToFill, row + size_t(m_cols - 1) * 4);
        if (!needCol)
            emitAt();
    }

    struct ColumnSums {
        Sums values;
    };

    // The order of these members matters: m_scale is computed from m_cols, the steps from m_scale,
    // and the starting fractions from m_yScale and m_scale.
    const BitmapPixelAccess& m_source;
    const BitmapPixelAccess& m_target;
    int32 m_cols;
    int32 m_rows;
    int32 m_newCols;
    int32 m_newRows;
    int64 m_scale;
    int64 m_half;
    int64 m_xScale;
    int64 m_yScale;
    std::vector<ColumnSums> m_columnSums;
    std::vector<uint8> m_tempRow;
    // Byte offsets of red, green, blue and alpha.
    uint8 m_offsets[4];
    const uint8* m_current = nullptr;
    int32 m_rowsRead = 0;
    int64 m_fracRowLeft = m_yScale;
    int64 m_fracRowToFill = m_scale;
    bool m_needToReadRow = true;
};

} // namespace

int32 PNMScaleFilter::fixedPointScale(int32 width)
{
    if (width <= 1 || width > kMaxScale)
        return kMaxScale;
    // A multiple of the width gives every column a whole number of units, so little is lost when
    // the step is truncated. 3 gives 3072 and 200 gives 3200; the result is above 2048.
    int32 scale = width;
    while (scale * 2 <= kMaxScale)
        scale *= 2;
    return scale;
}

void PNMScaleFilter::declareParameters()
{
    addParameter("destinationSize", adoptRef<IVector>(new Vector(200, 200)));
}

IPtr<IBitmap> PNMScaleFilter::process()
{
    IPtr<IVector> size = vectorParameter("destinationSize");
    if (!size || !inputBitmap())
        return {};
    Point outputSize { size->getX(), size->getY() };
    // Written as a negated test so that NaN is turned away as well.
    if (!(outputSize.x >= 0 && outputSize.y >= 0 && outputSize.x <= INT32_MAX && outputSize.y <= INT32_MAX))
        return {};
    OPtr<IBitmap> output = createOutputBitmap(&outputSize);
    if (!output)
        return {};
    BitmapPixelAccess source(inputBitmap(), kLockPremultiplied);
    BitmapPixelAccess target(output, kLockPremultiplied | kLockWrite);
    // Keeps bitmaps without pixels from the scaler, which divides by the input's width and height.
    if (source.pixel() && target.pixel())
        AreaScaler(source, target).run();
    return output;
}

} // namespace Quillmark::Graphics
