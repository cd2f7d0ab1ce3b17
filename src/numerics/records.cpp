// How the value classes of this folder are archived. A point is stored as a vector and a vector as a matrix of one row,
// each with its own version in front.

#include "core/archive/archive.h"
#include "numerics/matrix.h"
#include "numerics/matrix3.h"
#include "numerics/points.h"
#include "numerics/units.h"
#include "numerics/unsigned32_array.h"
#include "numerics/vector.h"

#include <algorithm>

namespace quintor {

namespace {

// Writing and checking share this one number, so changing it alters every versioned record here at
// once.
constexpr double recordVersion = 1.0;

void ReadVersion(ArchiveReader& archive, std::string_view className)
{
    archive.ReadVersionChecked(className, recordVersion, recordVersion);
}

// The name goes only to the version check on reading; the writers here put no class name into the
// archive.
template <typename T>
constexpr std::string_view NameFor(std::string_view plainName, std::string_view randomName)
{
    return std::same_as<T, double> ? plainName : randomName;
}

void Store(ArchiveWriter& archive, double element)
{
    archive.WriteDouble(element);
}
// A random element is a whole record with its own version, so a random matrix holds one version
// per element.
void Store(ArchiveWriter& archive, const RandomVariable& element)
{
    element.storeTo(archive);
}
void Load(ArchiveReader& archive, double& element)
{
    element = archive.ReadDouble();
}
void Load(ArchiveReader& archive, RandomVariable& element)
{
    element.loadFrom(archive);
}

} // namespace

void RandomVariable::storeTo(ArchiveWriter& archive) const
{
    // Variance() hands out a writable reference, so the constructor's check does not cover later
    // changes. Checking before the first write keeps a bad variance from starting a record.
    QUINTOR_CHECK(variance >= 0.0);
    archive.WriteVersion(recordVersion);
    archive.WriteDouble(value);
    archive.WriteDouble(variance);
    archive.WriteBool(fixed);
}

void RandomVariable::loadFrom(ArchiveReader& archive)
{
    ReadVersion(archive, "RandomVariable");
    const double storedValue = archive.ReadDouble();
    const double storedVariance = archive.ReadDouble();
    // Not-a-number fails this comparison too. The flag is read after it but still before the
    // assignment.
    RequireInFile(storedVariance >= 0.0, "a variance that is not negative");
    *this = RandomVariable(storedValue, storedVariance, archive.ReadBool());
}

template <typename T>
void Matrix<T>::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(recordVersion);
    archive.WriteInt(numRows);
    archive.WriteInt(numCols);
    // Elements go out in the storage order of m, and loadFrom fills them in that same order, so a
    // new layout of m would change the file format.
    for (const T& stored : m.all())
        Store(archive, stored);
}

template <typename T>
void Matrix<T>::loadFrom(ArchiveReader& archive)
{
    ReadVersion(archive, NameFor<T>("MatrixDouble", "MatrixRandom"));
    // Loading does not resize: the caller must have given the matrix its size already. Elements
    // are then overwritten one by one, so a failure among them leaves the earlier ones changed.
    RequireInFile(archive.ReadInt() == numRows, "the expected number of rows");
    RequireInFile(archive.ReadInt() == numCols, "the expected number of columns");
    for (T& stored : m.all())
        Load(archive, stored);
}

template <typename T>
void Vector<T>::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(recordVersion);
    // The qualified call selects the matrix's own record, which follows with a second version.
    Matrix<T>::storeTo(archive);
}

template <typename T>
void Vector<T>::loadFrom(ArchiveReader& archive)
{
    ReadVersion(archive, NameFor<T>("VectorDouble", "VectorRandom"));
    Matrix<T>::loadFrom(archive);
}

template <typename T, int N>
void Point<T, N>::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(recordVersion);
    // A Point3DDouble thus becomes three versions, the sizes 1 and 3, and then its three
    // coordinates.
    Vector<T>(*this).storeTo(archive);
}

template <typename T, int N>
void Point<T, N>::loadFrom(ArchiveReader& archive)
{
    ReadVersion(archive,
                N == 2 ? NameFor<T>("Point2DDouble", "Point2DRandom") : NameFor<T>("Point3DDouble", "Point3DRandom"));
    // The temporary is sized first because the matrix record is checked against it. The point
    // itself changes only once the whole record has been read.
    Vector<T> stored(N);
    stored.loadFrom(archive);
    std::ranges::copy(stored, begin());
}

void Matrix3::storeTo(ArchiveWriter& archive) const
{
    // Adds no version of its own: the record is exactly that of a 3 x 3 MatrixDouble.
    MatrixDouble(*this).storeTo(archive);
}

void Matrix3::loadFrom(ArchiveReader& archive)
{
    MatrixDouble stored(3, 3);
    stored.loadFrom(archive);
    stored.getSubMatrix(*this, 1, 1);
}

void Units::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(recordVersion);
    archive.WriteEnum(type);
}

void Units::loadFrom(ArchiveReader& archive)
{
    ReadVersion(archive, "Units");
    // A number outside the known units is kept as it is; DefinitionOf then answers with the
    // unknown unit, "xx" at factor 1.
    type = static_cast<UnitType>(archive.ReadInt());
}

void Unsigned32Array::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(recordVersion);
    archive.WriteCount(values.size());
    // Values from 2^31 up are written as negative numbers, and the cast in loadFrom restores them:
    // 4294967295 is stored as -1.
    for (const std::uint32_t value : values)
        archive.WriteInt(static_cast<int>(value));
}

void Unsigned32Array::loadFrom(ArchiveReader& archive)
{
    ReadVersion(archive, "Unsigned32Array");
    values.clear();
    for (int left = archive.ReadCount(); left > 0; --left)
        Add(static_cast<std::uint32_t>(archive.ReadInt()));
}

// These members are defined only in this file, so each type that is archived needs its
// instantiation here; a further element type or dimension needs its own lines.
template void MatrixDouble::storeTo(ArchiveWriter&) const;
template void MatrixDouble::loadFrom(ArchiveReader&);
template void MatrixRandom::storeTo(ArchiveWriter&) const;
template void MatrixRandom::loadFrom(ArchiveReader&);
template class Vector<double>;
template class Vector<RandomVariable>;
template void Point2DDouble::storeTo(ArchiveWriter&) const;
template void Point2DDouble::loadFrom(ArchiveReader&);
template void Point3DDouble::storeTo(ArchiveWriter&) const;
template void Point3DDouble::loadFrom(ArchiveReader&);
template void Point2DRandom::storeTo(ArchiveWriter&) const;
template void Point2DRandom::loadFrom(ArchiveReader&);
template void Point3DRandom::storeTo(ArchiveWriter&) const;
template void Point3DRandom::loadFrom(ArchiveReader&);

} // namespace quintor
