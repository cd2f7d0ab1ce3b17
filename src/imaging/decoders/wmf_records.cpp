#include "imaging/decoders/wmf_records.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace quintor {
namespace {

constexpr quint32 placeableKey = 0x9ac6cdd7;
constexpr qint64 placeableHeaderSize = 22;
constexpr qint64 recordHeaderSize = 6;

/// As measured: a fill of the frame costs what its pixels do, each edge that a row crosses an eighth more, and a
/// clipping mask a third more.
constexpr double edgeShare = 0.125;
constexpr double maskFrames = 1.3;
/// What the library spends on each record beyond its pixels, in pixel fills.
constexpr double clipSetUp = 25'000;
constexpr double maskSetUp = 75'000;
constexpr double drawingSetUp = 4'500;
constexpr double clippedDrawingSetUp = 16'000;
/// What a pixel fill takes the library on one core; some 2.5 s for the whole drawing, and a quarter of a second for its
/// costliest record, so that a drawing whose cost lies in one large shape is drawn small and read quickly.
constexpr double fillSeconds = 40e-9;
constexpr double wholeBudget = 60e6;
constexpr double recordBudget = 6e6;
/// Beyond this, a record's points are not read: each of its points counts as an edge that every row crosses.
constexpr qint64 maxPointBytes = qint64{1} << 20;

enum class Function : quint16 {
    EndOfRecords = 0x0000,
    SaveState = 0x001e,
    RestoreState = 0x0127,
    OffsetClipping = 0x0220,
    IntersectClipping = 0x0416,
    SelectClipping = 0x012c,
    Ellipse = 0x0418,
    Arc = 0x0817,
    Pie = 0x081a,
    Chord = 0x0830,
    Polygon = 0x0324,
    Polyline = 0x0325,
    PolyPolygon = 0x0538,
};

/// Records that only set the state of the drawing, or that the library ignores: all others may paint the frame.
constexpr auto stateFunctions = std::to_array<quint16>(
    {// Colours, modes, the window and the viewport, text alignment, the current position.
     0x0102, 0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x0108, 0x0201, 0x0209, 0x020a, 0x020b, 0x020c, 0x020d, 0x020e,
     0x020f, 0x0211, 0x0410, 0x0412, 0x012e, 0x0231, 0x0214,
     // Objects and palettes.
     0x012d, 0x01f0, 0x02fa, 0x02fb, 0x02fc, 0x00f7, 0x01f9, 0x0142, 0x06ff, 0x0234, 0x0035, 0x0037, 0x0139, 0x0436,
     // Escapes, and the excluded rectangles of the clipping, which the library leaves out.
     0x0626, 0x0415});

/// The edges that one row of the shape of `points` (x and y in turn) crosses at most: one for each turn between
/// going down and going up, around the closed outline.
int CrossedEdges(const char* points, int count)
{
    int turns = 0;
    int direction = 0;
    int firstDirection = 0;
    for (int index = 0; index < count; ++index) {
        const int y = qFromLittleEndian<qint16>(points + 4 * index + 2);
        const int next = qFromLittleEndian<qint16>(points + 4 * ((index + 1) % count) + 2);
        const int step = next > y ? 1 : (next < y ? -1 : 0);
        if (step == 0)
            continue;
        if (direction != 0 && step != direction)
            ++turns;
        if (firstDirection == 0)
            firstDirection = step;
        direction = step;
    }
    if (firstDirection != 0 && direction != firstDirection)
        ++turns;
    return std::max(2, turns);
}

/// The records of the file, read a piece at a time, since most of them are a few bytes long.
class Records {
public:
    explicit Records(QFile& file) : file(file), end(file.size()) {}

    /// Up to `size` bytes from `at`, fewer where the file ends.
    QByteArrayView Read(qint64 at, qint64 size)
    {
        size = std::clamp<qint64>(end - at, 0, size);
        if (at < pieceStart || at + size > pieceStart + static_cast<qint64>(piece.size())) {
            piece.resize(static_cast<std::size_t>(std::max(size, pieceSize)));
            pieceStart = at;
            const qint64 read = file.seek(at) ? file.read(piece.data(), static_cast<qint64>(piece.size())) : qint64{0};
            piece.resize(static_cast<std::size_t>(std::max<qint64>(read, 0)));
        }
        const qint64 available = std::clamp<qint64>(pieceStart + static_cast<qint64>(piece.size()) - at, 0, size);
        return {piece.data() + (at - pieceStart), available};
    }

    qint64 End() const { return end; }

private:
    static constexpr qint64 pieceSize = qint64{64} << 10;

    QFile& file;
    qint64 end;
    std::vector<char> piece;
    qint64 pieceStart = 0;
};

/// The edges that a row of the polygons, polyline or polygons of the record crosses, from its parameters.
int CrossedEdges(Records& records, Function function, qint64 parameters, qint64 parameterBytes)
{
    if (parameterBytes > maxPointBytes)
        return static_cast<int>(std::min<qint64>(parameterBytes / 4, std::numeric_limits<int>::max()));
    const QByteArrayView bytes = records.Read(parameters, parameterBytes);
    if (bytes.size() < 2)
        return 2;
    const int first = qFromLittleEndian<quint16>(bytes.data());
    if (function != Function::PolyPolygon) {
        const int count = std::min<int>(first, static_cast<int>((bytes.size() - 2) / 4));
        return count > 0 ? CrossedEdges(bytes.data() + 2, count) : 2;
    }
    // The number of polygons, the number of corners of each, then all their corners.
    int edges = 0;
    qsizetype points = 2 + 2 * qsizetype{first};
    for (int polygon = 0; polygon < first && 2 + 2 * polygon + 2 <= bytes.size(); ++polygon) {
        const int count = std::min<int>(qFromLittleEndian<quint16>(bytes.data() + 2 + 2 * polygon),
                                        static_cast<int>(std::max<qsizetype>(0, (bytes.size() - points) / 4)));
        if (count == 0)
            break;
        edges += CrossedEdges(bytes.data() + points, count);
        points += 4 * qsizetype{count};
    }
    return std::max(2, edges);
}

} // namespace

WmfWork WalkWmfRecords(QFile& file)
{
    Records records(file);
    WmfWork work;
    const QByteArrayView key = records.Read(0, 4);
    const qint64 header =
        key.size() == 4 && qFromLittleEndian<quint32>(key.data()) == placeableKey ? placeableHeaderSize : 0;
    const QByteArrayView standard = records.Read(header, recordHeaderSize);
    if (standard.size() != recordHeaderSize)
        return work;
    int clips = 0;
    int curves = 0;
    int savedStates = 0;
    bool clipped = false;
    const auto add = [&](double frames, double fixed) {
        work.whole.frames += frames;
        work.whole.fixed += fixed;
        work.largestRecord.frames = std::max(work.largestRecord.frames, frames);
        work.largestRecord.fixed = std::max(work.largestRecord.fixed, fixed);
    };
    for (qint64 record = header + 2 * qint64{qFromLittleEndian<quint16>(standard.data() + 2)};
         record + recordHeaderSize <= records.End();) {
        // A record's size, its function and its first parameter.
        const QByteArrayView head = records.Read(record, recordHeaderSize + 2);
        if (head.size() < recordHeaderSize)
            break;
        const qint64 words = qFromLittleEndian<quint32>(head.data());
        const quint16 function = qFromLittleEndian<quint16>(head.data() + 4);
        // Shorter than its own header: the library judges the rest.
        if (words < 3)
            break;
        using enum Function;
        switch (static_cast<Function>(function)) {
        case EndOfRecords: return work;
        case IntersectClipping:
        case OffsetClipping:
        case SelectClipping:
            ++clips;
            ++work.masks;
            clipped = true;
            add(maskFrames, clipSetUp);
            break;
        case SaveState: ++savedStates; break;
        case RestoreState:
            // By a negative count of states, or to an absolute one.
            if (head.size() == recordHeaderSize + 2) {
                const int level = qFromLittleEndian<qint16>(head.data() + recordHeaderSize);
                savedStates = level < 0 ? std::max(0, savedStates + level) : std::min(savedStates, level);
            }
            // The clipping of the state comes back, and its mask is painted again.
            if (clipped) {
                ++work.masks;
                add(maskFrames, maskSetUp);
            }
            break;
        case Ellipse:
        case Arc:
        case Pie:
        case Chord: ++curves; [[fallthrough]];
        default:
            if (std::ranges::find(stateFunctions, function) == stateFunctions.end()) {
                const bool points = function == static_cast<quint16>(Polygon) ||
                                    function == static_cast<quint16>(Polyline) ||
                                    function == static_cast<quint16>(PolyPolygon);
                const int edges = points ? CrossedEdges(records, static_cast<Function>(function),
                                                        record + recordHeaderSize, 2 * words - recordHeaderSize)
                                         : 2;
                add(1.0 + edgeShare * edges, clipped ? clippedDrawingSetUp : drawingSetUp);
            }
            break;
        }
        if (clips > WmfBounds::maxClips || curves > WmfBounds::maxCurves || savedStates > WmfBounds::maxSavedStates) {
            work.withinBounds = false;
            return work;
        }
        record += 2 * words;
    }
    return work;
}

double EstimateWmfSeconds(const WmfWork& work, double pixels)
{
    return work.whole.At(pixels) * fillSeconds;
}

std::optional<std::int64_t> GetWmfPixelBudget(const WmfWork& work, std::int64_t smallestPixels)
{
    if (!work.withinBounds)
        return std::nullopt;
    double pixels = std::numeric_limits<std::int64_t>::max() / 2.0;
    for (const auto& [cost, budget] : {std::pair{work.whole, wholeBudget}, {work.largestRecord, recordBudget}}) {
        if (cost.frames > 0.0)
            pixels = std::min(pixels, (budget - cost.fixed) / cost.frames);
        else if (cost.fixed > budget)
            pixels = 0.0;
    }
    if (pixels < static_cast<double>(smallestPixels))
        return std::nullopt;
    return static_cast<std::int64_t>(pixels);
}

} // namespace quintor
