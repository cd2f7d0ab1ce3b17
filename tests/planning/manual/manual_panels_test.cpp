/*
 * Tests the station and camera panels apart from the window that normally owns them. A recording
 * owner takes the window's place: a wheel or button in a panel calls the owner, which logs the
 * call and, for the distance, moves the station so that the panel's next comparison starts from
 * the new place. The tests then compare the log, the wheels' quantum and step, and the station
 * itself. The owner needs its station before a distance reaches it, and a panel picks up a station
 * moved by other means after SetStation.
 */
#include "planning/manual/manual_panels.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"
#include "support/widgets/input.h"
#include "uikit/controls/thumb_wheel.h"

#include <QCheckBox>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One call that a panel made on its owner. Stepping is true while a wheel run is still going and
// false for the call that commits it; switches are logged with 1 or 0 as the value and stepping
// false.
struct Call {
    std::string what;
    double value;
    bool stepping;
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages, giving text
// such as "focal length(50.1, stepping)".
void PrintTo(const Call& call, std::ostream* out)
{
    *out << call.what << "(" << call.value << (call.stepping ? ", stepping)" : ")");
}

/// Writes the distance and tilt into the station, as the window does, so that the panel's thresholds see them.
class RecordingOwner : public ManualAdjustments {
public:
    std::vector<Call> calls;
    std::shared_ptr<CameraStation> station;

    void SetDistance(double metres, bool stepping) override
    {
        calls.push_back({"distance", metres, stepping});
        // Moves the station along the line from its target by scaling the offset. From (2, 0, 0)
        // with the target at the origin, 0.2 m gives a factor of 0.1 and the position (0.2, 0, 0).
        // The station must not lie on its target, because the offset's length is the divisor.
        const Point3DDouble target = station->GetTarget();
        const Point3DDouble away = station->GetPosition().values() - target;
        station->SetPosition(Point3DRandom(target + away * (metres / away.length())), true);
    }
    void SetTilt(double degrees, bool stepping) override { calls.push_back({"tilt", degrees, stepping}); }
    void SetFastDraw(bool on) override { calls.push_back({"fast draw", double(on), false}); }
    void SetFineAdjust(bool on) override { calls.push_back({"fine adjust", double(on), false}); }
    void SetTranslateLock(bool on) override { calls.push_back({"translate lock", double(on), false}); }
    void SetFocalLength(double mm, bool stepping) override { calls.push_back({"focal length", mm, stepping}); }
    void SetPrincipalPointX(double mm, bool stepping) override { calls.push_back({"principal x", mm, stepping}); }
    void SetPrincipalPointY(double mm, bool stepping) override { calls.push_back({"principal y", mm, stepping}); }
    void SetFormatWidth(double mm, bool stepping) override { calls.push_back({"format width", mm, stepping}); }
    void SetFormatHeight(double mm, bool stepping) override { calls.push_back({"format height", mm, stepping}); }
    void SetScaleLock(bool on) override { calls.push_back({"scale lock", double(on), false}); }
    double GetObjectSize() const override { return objectSize; }

    // Size in metres that a panel gets when it asks its owner; a test that varies it sets it
    // before the panel is built.
    double objectSize = 1.0;
};

std::shared_ptr<Camera> MakeCamera()
{
    // The lengths are in metres: a 50 mm lens on a 36 x 24 mm format with the principal point in
    // its middle. The camera panel shows them in millimetres.
    return std::make_shared<Camera>(RandomVariable(0.05), Point2DRandom(RandomVariable(0.036), RandomVariable(0.024)),
                                    Point2DRandom(RandomVariable(0.018), RandomVariable(0.012)), "Body", nullptr);
}

// The station lies on the x axis and aims at the origin, so its x coordinate is also its distance
// to the target.
std::shared_ptr<CameraStation> StationAt(double distance)
{
    return std::make_shared<CameraStation>(Point3DRandom(Point3DDouble(distance, 0, 0)), Point3DDouble(0, 0, 0),
                                           Point3DDouble(), MakeCamera(), nullptr);
}

TEST(OneSignificantDigit, CutsTowardsZero)
{
    // 1234.5 * 0.0003 is 0.37035 and is cut to 0.3, not rounded to 0.4. The inputs 10, 0.3 and 1
    // already have one digit and must come back whole, although 0.3 has no exact binary form.
    const struct {
        double length, cut;
    } cases[] = {{3.7, 3}, {37, 30}, {0.0037, 0.003}, {10, 10}, {0.3, 0.3}, {1234.5 * 0.0003, 0.3}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(OneSignificantDigit(c.length).value_or(-1), c.cut) << c.length;
    // Zero, negative, infinite and undefined lengths have no leading digit to keep, so the answer
    // is empty rather than a number that a wheel might take as its quantum.
    for (const double bad : {0.0, -2.0, double(HUGE_VAL), double(NAN)})
        EXPECT_EQ(OneSignificantDigit(bad), std::nullopt) << bad;
}

TEST(ManCSComp, SnapsTheDistanceWheelToAFractionOfTheDistance)
{
    // The quantum is the distance times 0.0003, cut to one digit: 0.5 m gives 0.00015 and so
    // 0.0001. The step is ten quanta, while the tilt keeps 0.01 at any of these distances.
    const struct {
        double distance, quantum;
    } cases[] = {{1234.5, 0.3}, {0.5, 0.0001}, {1.0, 0.0003}};
    for (const auto& c : cases) {
        ManCSComp panel(nullptr, Units(UnitType::Metres), StationAt(c.distance));
        EXPECT_DOUBLE_EQ(panel.DistanceWheel().GetQuantum(), c.quantum) << c.distance;
        EXPECT_DOUBLE_EQ(panel.DistanceWheel().GetStep(), 10 * c.quantum) << c.distance;
        EXPECT_DOUBLE_EQ(panel.TiltWheel().GetQuantum(), 0.01);
    }

    // On its target the station leaves the wheel as it was.
    ManCSComp panel(nullptr, Units(UnitType::Metres), StationAt(1234.5));
    // A distance of zero yields no quantum, so the 0.3 from the station at 1234.5 m must survive
    // the reload while the value shown drops to zero.
    const auto onTarget = StationAt(1.0);
    onTarget->SetPosition(Point3DRandom(onTarget->GetTarget()), false);
    panel.SetStation(onTarget);
    EXPECT_DOUBLE_EQ(panel.DistanceWheel().GetQuantum(), 0.3);
    EXPECT_EQ(panel.DistanceWheel().GetValue(), 0.0);
}

TEST(ManCSComp, UsesTheDefaultForASnapSettingThatIsNotPositive)
{
    // A negative snap and two zeros are put in the settings; the wheels must come out with the
    // same quanta as without them, and the fine adjustment with its divisor of 10.
    const ScopedSettings settings("[Inverse]\nDistancePerCentSnap=-1\nTiltSnap=0\nFineAdjust=0\n");
    ManCSComp panel(nullptr, Units(UnitType::Metres), StationAt(1234.5));
    EXPECT_DOUBLE_EQ(panel.DistanceWheel().GetQuantum(), 0.3);
    EXPECT_DOUBLE_EQ(panel.TiltWheel().GetQuantum(), 0.01);
    EXPECT_EQ(FineAdjustSetting(), 10.0);
}

TEST(ManCSComp, CallsTheWindowOnlyBeyondTheQuantumButAlwaysOnCommit)
{
    RecordingOwner owner;
    owner.station = StationAt(1.0);
    ManCSComp panel(&owner, Units(UnitType::Feet), owner.station);
    Show(panel);
    EXPECT_EQ(TextOf(panel, "unit"), "ft");
    ThumbWheel& wheel = panel.DistanceWheel();
    const double feet = wheel.GetValue();
    EXPECT_NEAR(feet, 3.2808, 1e-4);

    // Less than a quantum away from the station's distance: the step alone does not move the station.
    wheel.SetStep(wheel.GetQuantum() / 2);
    wheel.StepUp();
    EXPECT_THAT(owner.calls, IsEmpty());
    // The click ends the run, and a commit reaches the owner whatever the size of the move. It
    // arrives as a single call with stepping false, converted from the wheel's feet to metres.
    Click(panel, "up");
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].stepping, false);
    EXPECT_NEAR(owner.calls[0].value, Units(UnitType::Feet).ToMetres(wheel.GetValue()), 1e-12);
}

TEST(ManCSComp, MovesAStationOneMetreAwayWithAndWithoutFineAdjustment)
{
    RecordingOwner owner;
    owner.station = StationAt(1.0);
    ManCSComp panel(&owner, Units(UnitType::Metres), owner.station);
    Show(panel);
    // The step of 0.003 leads to 1.003, which is 3343.3 quanta of 0.0003; the nearest whole
    // number, 3343, gives 1.0029.
    panel.DistanceWheel().StepUp();
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_NEAR(owner.calls[0].value, 1.0029, 1e-9) << "one step, snapped to the quantum 0.0003";

    Click(panel, "fine_adjust");
    EXPECT_EQ(owner.calls.back(), (Call{"fine adjust", 1.0, false}));
    // The owner merely logs the button, so the test scales the steps itself, from 0.003 to 0.0003.
    // The next step goes from 3343 to 3344 quanta, which is 1.0032.
    panel.ScaleSteps(1 / FineAdjustSetting());
    panel.SetStation(owner.station);
    EXPECT_DOUBLE_EQ(panel.DistanceWheel().GetStep(), 0.0003) << "a reload keeps the fine steps";
    panel.DistanceWheel().StepUp();
    EXPECT_NEAR(owner.calls.back().value, 1.0032, 1e-9);
    EXPECT_NEAR((owner.station->GetPosition().values() - owner.station->GetTarget()).length(), 1.0032, 1e-9);

    panel.ScaleSteps(FineAdjustSetting());
    EXPECT_DOUBLE_EQ(panel.DistanceWheel().GetStep(), 0.003);
}

TEST(ManCSComp, TakesTypedNumbersAndRefusesTheRest)
{
    ScriptedMessages messages;
    RecordingOwner owner;
    owner.station = StationAt(2.0);
    ManCSComp panel(&owner, Units(UnitType::Metres), owner.station);
    Show(panel);
    for (const char* typed : {"nan", "inf", "-inf", "apples", "1,5"}) {
        Type(panel.DistanceWheel(), typed);
        PressKey(panel.DistanceWheel(), Qt::Key_Return);
        EXPECT_EQ(panel.DistanceWheel().GetValue(), 2.0) << typed;
        Type(panel.TiltWheel(), typed);
        PressKey(panel.TiltWheel(), Qt::Key_Return);
    }
    // Five texts on two wheels make ten refusals, all with the same message, and a refused text
    // leaves the distance at 2.0.
    EXPECT_EQ(messages.TakeIds(), std::vector<int>(10, 484));
    Type(panel.DistanceWheel(), "-1");
    PressKey(panel.DistanceWheel(), Qt::Key_Return);
    EXPECT_THAT(owner.calls, IsEmpty()) << "a distance beyond the target is held off it, not taken";

    Type(panel.TiltWheel(), "-12.5");
    PressKey(panel.TiltWheel(), Qt::Key_Return);
    Type(panel.DistanceWheel(), "0.2");
    PressKey(panel.DistanceWheel(), Qt::Key_Return);
    EXPECT_THAT(owner.calls, ElementsAre(Call{"tilt", -12.5, false}, Call{"distance", 0.2, false}));
}

// Walks the station in from a tenth of the object's size until a click no longer moves it, then
// out again. The nine pairs of size and unit show that the step neither dies out near the target
// nor depends on the unit shown.
TEST(ManCSComp, EveryClickMovesTheStationByItsStepDownToTheFloorAtEverySizeAndUnit)
{
    for (const double size : {0.2, 1.0, 5000.0}) {
        for (const UnitType unit : {UnitType::Metres, UnitType::Millimetres, UnitType::Kilometres}) {
            const Units units(unit);
            const std::string where = std::to_string(size) + " m in " + std::string(units.GetUnitNames().abbreviation);
            RecordingOwner owner;
            owner.objectSize = size;
            owner.station = StationAt(2 * size);
            ManCSComp panel(&owner, units, owner.station);
            Show(panel);
            ThumbWheel& wheel = panel.DistanceWheel();
            const auto distance = [&] { return owner.station->GetPosition().values().length(); }; // to the origin

            Type(wheel, QString::number(units.FromMetres(size / 10), 'g', 15));
            PressKey(wheel, Qt::Key_Return);
            ASSERT_EQ(owner.calls.size(), 1u) << where;
            EXPECT_NEAR(distance(), size / 10, size * 1e-12) << where;

            // The window reloads the panel once the station has moved by other means than the wheel.
            panel.SetStation(owner.station);
            // Read after the reload, since the quantum follows the distance: at 0.1 m it is
            // 0.00003 m and the step 0.0003 m. The owner does not reload the panel during the
            // clicks, so these values hold for the whole walk.
            const double step = units.ToMetres(wheel.GetStep());
            const double quantum = units.ToMetres(wheel.GetQuantum());
            std::vector<double> moves;
            // Stops at the first click without effect. About 333 clicks lead from 0.1 m to the
            // floor at a step of 0.0003 m, so the limit of 1000 leaves room and still ends the
            // loop if no floor is met.
            for (int click = 0; click < 1000 && (moves.empty() || moves.back() != 0.0); ++click) {
                const double before = distance();
                Click(wheel, "down");
                moves.push_back(before - distance());
            }
            ASSERT_GE(moves.size(), 3u) << where;
            ASSERT_EQ(moves.back(), 0.0) << where << ": the floor is never reached";
            const double floor = distance();
            EXPECT_GT(floor, 0.0) << where;
            EXPECT_LT(floor, size / 100) << where;
            // Leaves out the last two clicks: the one that meets the floor may be shorter, and the
            // last did not move. The others may differ from the step by one quantum through
            // snapping, with 0.1 % more for rounding.
            for (std::size_t click = 0; click + 2 < moves.size(); ++click)
                ASSERT_NEAR(moves[click], step, quantum * 1.001) << where << ", click " << click;
            EXPECT_GT(moves[moves.size() - 2], 0.0) << where << ": the click that meets the floor stops on it";
            EXPECT_LE(moves[moves.size() - 2], step + quantum) << where;
            for (int click = 0; click < 3; ++click) {
                const double before = distance();
                Click(wheel, "up");
                EXPECT_NEAR(distance() - before, step, quantum * 1.001) << where << ", up from the floor";
            }
        }
    }
}

TEST(ManCSComp, WithoutAStationShowsZerosAndIsDisabled)
{
    RecordingOwner owner;
    ManCSComp panel(&owner, Units(UnitType::Metres), nullptr);
    Show(panel);
    EXPECT_EQ(panel.DistanceWheel().GetValue(), 0.0);
    EXPECT_FALSE(panel.DistanceWheel().isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(panel, "fast_draw").isEnabled());
}

TEST(ManCamComp, SnapsThePrincipalPointByTheFormatAndCallsTheWindow)
{
    RecordingOwner owner;
    const auto camera = MakeCamera();
    ManCamComp panel(&owner, camera);
    Show(panel);
    auto& principalX = Find<ThumbWheel>(panel, "principal_x");
    auto& focal = Find<ThumbWheel>(panel, "focal_length");
    EXPECT_DOUBLE_EQ(principalX.GetValue(), 18.0);
    EXPECT_DOUBLE_EQ(principalX.GetQuantum(), 0.01); // 36 mm · 0.0003
    // The height sets the vertical quantum as the width sets the horizontal one: 24 mm times
    // 0.0003 is 0.0072, cut to 0.007.
    EXPECT_DOUBLE_EQ(Find<ThumbWheel>(panel, "principal_y").GetQuantum(), 0.007);
    EXPECT_DOUBLE_EQ(focal.GetQuantum(), 0.01);

    focal.StepUp();
    Click(principalX, "down");
    Type(Find<ThumbWheel>(panel, "format_width"), "nan");
    PressKey(Find<ThumbWheel>(panel, "format_width"), Qt::Key_Return);
    Click(panel, "scale_lock");
    // The refused "nan" adds no call, so three remain. StepUp leaves its run open and is logged as
    // stepping; both lenses' values move by ten quanta of 0.01, from 50 to 50.1 and from 18 to
    // 17.9.
    ASSERT_EQ(owner.calls.size(), 3u);
    EXPECT_EQ(owner.calls[0], (Call{"focal length", 50.1, true}));
    EXPECT_EQ(owner.calls[1].what, "principal x");
    EXPECT_NEAR(owner.calls[1].value, 17.9, 1e-9);
    EXPECT_EQ(owner.calls[2], (Call{"scale lock", 1.0, false}));
}

} // namespace
} // namespace quintor
