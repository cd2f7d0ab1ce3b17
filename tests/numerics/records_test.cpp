/*
 * Writes numeric values to an archive in memory and reads them back, checking that good records
 * return exactly and bad ones are refused. RoundTrip stores a value and hands the writer to Load,
 * which reads into a given target; faulty records are written by hand and go straight to Load.
 */
#include "core/archive/archive.h"
#include "numerics/matrix3.h"
#include "numerics/units.h"
#include "numerics/unsigned32_array.h"
#include "numerics/vector.h"

#include <gtest/gtest.h>

#include <limits>

namespace quintor {
namespace {

// The target is passed in because a matrix or vector is read into an object that already has its
// size.
template <typename Value>
Value Load(ArchiveWriter writer, Value target)
{
    const std::string bytes = std::move(writer).TakeBytes();
    const ClassRegistry noClasses;
    ArchiveReader reader(bytes, noClasses);
    target.loadFrom(reader);
    reader.Finish();
    return target;
}

template <typename Value>
Value RoundTrip(const Value& value, Value target = {})
{
    ArchiveWriter writer;
    value.storeTo(writer);
    return Load(std::move(writer), std::move(target));
}

// Written field by field, so a test can store a version or variance that a real variable would not
// produce.
ArchiveWriter RandomVariableRecord(double version, double variance)
{
    ArchiveWriter writer;
    writer.WriteVersion(version);
    writer.WriteDouble(1.0);
    writer.WriteDouble(variance);
    writer.WriteBool(false);
    return writer;
}

TEST(NumericRecords, ValuesComeBackExactly)
{
    const Point2DRandom point({0.1, 0.3, true}, {-1e-300, 2});
    EXPECT_EQ(RoundTrip(point), point);
    const Matrix3 matrix{{1, 2, 3}, {4, 5, 6}, {7, 8, 0.9}};
    EXPECT_EQ(RoundTrip(matrix), matrix);
    EXPECT_EQ(RoundTrip(Units(UnitType::Yards)), Units(UnitType::Yards));

    Unsigned32Array array;
    // The largest 32-bit value must remain distinct from an element that was not set, which reads
    // as empty.
    array.SetAt(1, 0xFFFFFFFF);
    EXPECT_EQ(RoundTrip(array).GetAt(1), 0xFFFFFFFF);
    EXPECT_FALSE(RoundTrip(array).GetAt(2));
}

TEST(NumericRecords, AnotherSizeIsAFileError)
{
    // Both matrices have six elements, so comparing the element count alone would miss the
    // difference.
    EXPECT_THROW(RoundTrip(MatrixDouble(3, 2), MatrixDouble(2, 3)), FileException);
    EXPECT_THROW(RoundTrip(VectorRandom(400), VectorRandom(4)), FileException);
}

TEST(NumericRecords, AnImpossibleVarianceOrALaterVersionIsRefused)
{
    EXPECT_NO_THROW(Load(RandomVariableRecord(1.0, 0.0), RandomVariable()));
    // NaN fails every ordered comparison, so a plain test for less than zero would let it through.
    for (const double variance : {-1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Load(RandomVariableRecord(1.0, variance), RandomVariable()), FileException);
    EXPECT_THROW(Load(RandomVariableRecord(1.1, 0.0), RandomVariable()), VersionException);
}

} // namespace
} // namespace quintor
