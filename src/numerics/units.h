#pragma once

#include "numerics/points.h"

#include <optional>
#include <string>
#include <string_view>

namespace quintor {

/// The numbers are stored in project files, and are the order in which dialogs list the units.
enum class UnitType { Kilometres = 0, Metres, Centimetres, Millimetres, Miles, Yards, Feet, Inches };

struct UnitNames {
    std::string_view abbreviation;
    std::string_view fullName;
};

/// The unit in which a project shows lengths and reads typed ones. The model itself always holds metres.
/// A type outside the eight known ones is called "xx" and converts nothing. Numbers use a decimal point in every
/// locale.
class Units {
public:
    static constexpr int typeCount = 8;

    Units() = default;
    explicit Units(UnitType unitType) : type(unitType) {}

    UnitType GetType() const { return type; }
    void SetType(UnitType unitType) { type = unitType; }
    /// Ignores an index that is not one of a known unit.
    void SetTypeByIndex(int index);

    UnitNames GetUnitNames() const;
    static std::optional<UnitNames> GetNamesAt(int index);
    /// The unit that has this abbreviation, in either case.
    static std::optional<UnitType> MatchUnitName(std::string_view word);

    double FromMetres(double metres) const;
    double ToMetres(double value) const;
    /// Converts the standard deviations along with the values.
    [[nodiscard]] Point3DRandom PointFromMetres(const Point3DRandom& metres) const;
    [[nodiscard]] Point3DDouble Point3DFromMetres(const Point3DDouble& metres) const;

    /// "12.3 ft": to a tenth of the unit, but two significant digits below 10.
    std::string FormatLength(double metres) const;
    /// "12.3456 ft": always four decimals.
    std::string FormatLengthFixed(double metres) const;

    /// The decimals with which coordinates are shown in this unit: enough to tell a tenth of a millimetre, so 4 in
    /// metres, 1 in millimetres and 7 in kilometres.
    int GetDecimals() const;
    /// A coordinate or a length that is already in this unit, in fixed notation with the unit's decimals and without
    /// the abbreviation: "5400000.0000" and "0.2094" in metres, whatever its size.
    std::string FormatCoordinate(double value) const;
    /// An area in square units, in fixed notation to a square millimetre or finer: "0.045000" in metres.
    std::string FormatArea(double squareUnits) const;
    /// "0.3500 m": a length in metres as FormatCoordinate shows it in this unit, and the abbreviation.
    std::string FormatLengthPrecisely(double metres) const;

    /// Metres from a finite number and an optional abbreviation, which overrides this unit: "12.5", "12.5 ft",
    /// "12.5ft".
    std::optional<double> ParseLength(std::string_view text) const;
    /// For a text that ParseLength refused: true when the number is to blame, false when the unit is.
    static bool IsNumberInvalid(std::string_view text);

    bool operator==(const Units&) const = default;

    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);

private:
    UnitType type = UnitType::Metres;
};

} // namespace quintor
