// One small project, written as each earlier version of the program wrote it.

#include "core/files.h"
#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/files/project_file.h"
#include "model/layout/camera_layout.h"
#include "model/layout/layout_fixtures.h"
#include "model/open_project.h"
#include "model/transforms/affine.h"
#include "support/old_record.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <array>
#include <deque>

namespace quintor {
namespace {

// The version numbers that one release of the program wrote. They are compared with the same
// decimal literals that the table of eras uses, so an exact test such as == 1.2 is reliable.
struct Versions {
    double project;
    double photoCollection;
    double photograph;
    double objectPoint;
    double markedPoint;
    // For the part that marked points and fiducial points share. It decides that part's fields
    // even where the number itself isn't written to the file.
    double photoPoint;
    double fiducialPoint;
};

/// Three photographs of 1500 x 1000 pixels share a film camera, and show the three corners of one surface: the first
/// from the front, the others from behind. The first has two fiducial marks, the lower one first. Before photograph
/// version 1.4 nothing links those to fiducials. A fourth photograph has no station and no marks.
class OldProject {
public:
    // Only sets up the records. Their lambdas run when Bytes stores the project, and by then the
    // lists they refer to are complete. They capture this object's address, so it must stay in
    // place.
    explicit OldProject(const Versions& versions) : v(versions)
    {
        camera = Record("Camera", 1.5, StoreCamera);
        for (int i = 0; i < 3; ++i) {
            points.push_back(
                Record("ObjectPoint", v.objectPoint, [this, i](auto& archive) { StorePoint(archive, i); }));
            stations.push_back(Record("CameraStation", 1.0, [this](auto& archive) { StoreStation(archive); }));
            photos.push_back(Record("Photograph", v.photograph, [this, i](auto& archive) { StorePhoto(archive, i); }));
        }
        photos.push_back(Record("Photograph", v.photograph, [this](auto& archive) { StorePhoto(archive, loose); }));
    }

    // Storing the project record creates further records on the way, for the layout, the surface
    // and the marks.
    std::string Bytes()
    {
        return StoreToBytes(*Record("Project", v.project, [this](auto& archive) { StoreProject(archive); }));
    }

private:
    using Records = std::vector<const Archivable*>;

    // The returned address stays valid because a deque doesn't move its elements when it grows at
    // the end. A vector would break the links between records, above all those made while others
    // are being stored.
    const Archivable* Record(const char* name, double version, std::function<void(ArchiveWriter&)> fields)
    {
        return &records.emplace_back(name, version, std::move(fields));
    }

    static void StoreCollection(ArchiveWriter& archive, const Records& elements)
    {
        archive.WriteVersion(1.0);
        archive.WriteObjects(elements);
    }

    // Takes no account of the era, since the camera record has version 1.5 throughout. The order
    // of the calls here, as in the other Store methods, is the file format itself.
    static void StoreCamera(ArchiveWriter& archive)
    {
        constexpr int frameEdgeFiducials = 2;
        archive.WriteString("Film");
        archive.WriteInt(1500);
        archive.WriteInt(1000);
        // In metres: 24e-6 times 1500 and 1000 pixels gives a frame of 36 x 24 mm.
        for (const double metres : {0.05, 24e-6, 24e-6})
            RandomVariable(metres).storeTo(archive);
        Point2DRandom().storeTo(archive);
        VectorRandom(4).storeTo(archive);
        archive.WriteBool(false);
        archive.WriteInt(frameEdgeFiducials);
        archive.WriteDouble(0.0);
    }

    // The station names its camera but not its photograph. The link back, which ExpectPhotographs
    // checks, has to be made from the photograph's side.
    void StoreStation(ArchiveWriter& archive) const
    {
        Point3DRandom().storeTo(archive);
        Point3DRandom().storeTo(archive);
        Point3DDouble().storeTo(archive);
        archive.WriteObject(camera);
        Point3DDouble().storeTo(archive);
        archive.WriteBool(true);
        archive.WriteBool(false);
        archive.WriteDouble(0.0);
        archive.WriteInt(0);
    }

    void StorePoint(ArchiveWriter& archive, int index) const
    {
        // The point at index 1 is therefore at (1, 2, 3), the value that the test expects to find
        // untouched after the conversion.
        Point3DRandom(Point3DDouble(index, 2, 3)).storeTo(archive);
        // Fields came and went between versions. This number is gone from 1.2 on, the point's own
        // number appears after 1.0, and the processed flag after 1.1. Points of version 1.0 have
        // no number, so the reader has to number them 1 to 3.
        if (v.objectPoint < 1.2)
            archive.WriteInt(77);
        archive.WriteBool(false);
        archive.WriteInt(0);
        archive.WriteBool(true);
        archive.WriteEnum(AuditStatus::Good);
        if (v.objectPoint > 1.0)
            archive.WriteInt(11 + index);
        if (v.objectPoint > 1.1)
            archive.WriteBool(true);
        if (v.objectPoint > 1.2)
            archive.WriteObject(nullptr);
    }

    void StorePhotoPointFields(ArchiveWriter& archive, int photo, const Point2DDouble& pixel) const
    {
        Point2DRandom(pixel).storeTo(archive);
        // Up to version 1.1 a mark doesn't say which photograph it is on, and only the list that
        // contains it tells.
        if (v.photoPoint > 1.1)
            archive.WriteObject(photos[photo]);
    }

    const Archivable* Mark(int photo, int point)
    {
        constexpr std::array<Point2DDouble, 3> counterClockwise{{{0, 0}, {0, 100}, {100, 0}}};
        // The other two photographs see the surface from behind, so their marks run the opposite
        // way round. Point 0 is at (0, 0) on the first photograph and at (100, 0) on the others,
        // while point 1 is at (0, 100) on all three.
        const Point2DDouble pixel = counterClockwise[photo == 0 ? point : 2 - point];
        // The pixel is captured by value because the lambda runs after this method has returned.
        return Record("MarkedPoint", v.markedPoint, [=, this](ArchiveWriter& archive) {
            // A mark of version 1.0 has no version number in front of the shared part, so the
            // reader must infer it.
            if (v.markedPoint > 1.0)
                archive.WriteVersion(v.photoPoint);
            StorePhotoPointFields(archive, photo, pixel);
            archive.WriteObject(points[point]);
        });
    }

    const Archivable* FiducialMark(double y)
    {
        // Before photograph version 1.3 a fiducial mark was stored as a plain photo point, so the
        // reader has to turn it into the later type.
        if (v.photograph < 1.3)
            return Record("PhotoPoint", v.photoPoint, [=, this](auto& archive) {
                StorePhotoPointFields(archive, 0, {10, y});
            });
        return Record("FiducialPoint", v.fiducialPoint, [=, this](ArchiveWriter& archive) {
            archive.WriteVersion(v.photoPoint);
            StorePhotoPointFields(archive, 0, {10, y});
            // The link to the fiducial is deliberately null. From this version on the reader
            // expects a link, so it warns and drops the mark instead of looking for a fiducial
            // nearby.
            if (v.fiducialPoint > 1.0)
                archive.WriteObject(nullptr);
        });
    }

    void StorePhoto(ArchiveWriter& archive, int index)
    {
        // The loose photograph is the only one with a null station, which also leaves it without a
        // camera before version 1.5.
        archive.WriteObject(index == loose ? nullptr : stations[index]);
        StoreCollection(archive, index == loose ? Records{} : Records{Mark(index, 0), Mark(index, 1), Mark(index, 2)});
        archive.WriteString("old.tif");
        archive.WriteEnum(AuditStatus::Weak);
        // Older photographs carry no image size. The 1500 x 1000 that the test expects must then
        // come from the camera.
        if (v.photograph >= 1.4) {
            archive.WriteInt(1500);
            archive.WriteInt(1000);
        }
        if (v.photograph > 1.0)
            StoreCollection(archive, index == 0 ? Records{FiducialMark(900), FiducialMark(100)} : Records{});
        // Only this one version has the extra number. A reader that expected it in 1.1 or 1.3 as
        // well would be out of step for the rest of the file.
        if (v.photograph == 1.2)
            archive.WriteInt(77);
        // From 1.5 on a photograph names its camera itself, which the loose one needs, and has a
        // number of its own. The first is 21 and not 1, so a number made up by the reader would be
        // noticed.
        if (v.photograph > 1.4) {
            archive.WriteObject(camera);
            archive.WriteInt(21 + index);
        }
    }

    const Archivable* Layout()
    {
        return Record("CameraLayout", 1.0, [this](ArchiveWriter& archive) {
            archive.WriteObject(camera);
            StoreCollection(archive, stations);
            archive.WriteObject(nullptr);
            StoreCollection(archive, {});
        });
    }

    // Lists the corners in the order 0, 1, 2. The eras up to project 1.4 expect them to be turned
    // round on reading, as "1-3-2" or "11-13-12", and the later ones expect them unchanged.
    const Archivable* Surface()
    {
        return Record("SurfaceElement", 1.0, [this](ArchiveWriter& archive) {
            archive.WriteVersion(1.0);
            archive.WriteInt(3);
            archive.WriteInt(3);
            archive.WriteObjects(points);
        });
    }

    void StoreProject(ArchiveWriter& archive)
    {
        // The description leads the file from 1.1 on. In version 1.0 it comes after the
        // photographs, which is why ReadProjectDescription finds nothing there although the full
        // reader does.
        if (v.project > 1.0)
            archive.WriteString("Old mill");
        archive.WriteObject(Layout());
        archive.WriteVersion(1.0);
        StoreCollection(archive, {Surface()});
        StoreCollection(archive, points);
        // The photograph collection has a version of its own in front of the general one that
        // StoreCollection writes.
        archive.WriteVersion(v.photoCollection);
        StoreCollection(archive, photos);
        if (v.project == 1.0)
            archive.WriteString("Old mill");
        Units(UnitType::Feet).storeTo(archive);
        // The same default transform is stored for each era, yet below project version 1.3 it is
        // expected to come back as ScaleOnly, and later as None.
        archive.WriteObject(&transform);
        if (v.project >= 1.3)
            archive.WriteObject(nullptr);
        archive.WriteBool(true);
        // The last point number given out. The next must be 41, although the highest number in use
        // is 13. Without this field the reader counts on from the three points and gives 4.
        if (v.project >= 1.2)
            archive.WriteInt(40);
        if (v.project >= 1.4)
            archive.WriteBool(true);
        // Before 1.6 the file has no list of cameras, and the camera's name is expected back with
        // a number in front, as "3:Film".
        if (v.project >= 1.6)
            archive.WriteObjects(Records{camera});
        if (v.project >= 1.7)
            archive.WriteBool(true);
    }

    // The index of the fourth photograph. It is one past the last station, so it must never be
    // used to look into stations.
    static constexpr int loose = 3;

    Versions v;
    std::deque<OldRecord> records;
    const Archivable* camera = nullptr;
    Records points;
    Records stations;
    Records photos;
    Affine transform;
};

// Pairs the versions of one release with what its file must look like once read. The last row of
// the table has to stay the newest, because the test of later versions builds on it.
struct Era {
    Versions versions;
    const char* surface;
    int nextId;
    int firstPhotoNumber;
    const char* cameraName;
    int fiducialMarks;
    int warnings; ///< Of fiducial marks without a fiducial.
};

// clang-format off
constexpr std::array eras{
    //   project coll. photo point mark  base  fid.   surface     id  number camera  marks warnings
    Era{{1.0,    1.0,  1.0,  1.0,  1.0,  1.0,  1.0}, "1-3-2",     4,  1,     "3:Film", 0,  0},
    Era{{1.1,    1.0,  1.1,  1.0,  1.1,  1.0,  1.0}, "1-3-2",     4,  1,     "3:Film", 2,  0},
    Era{{1.2,    1.0,  1.2,  1.1,  1.1,  1.1,  1.0}, "11-13-12",  41, 1,     "3:Film", 2,  0},
    Era{{1.3,    1.0,  1.3,  1.1,  1.2,  1.2,  1.0}, "11-13-12",  41, 1,     "3:Film", 2,  0},
    Era{{1.4,    1.0,  1.4,  1.2,  1.2,  1.2,  1.1}, "11-13-12",  41, 1,     "3:Film", 0,  2},
    Era{{1.5,    1.1,  1.5,  1.2,  1.2,  1.2,  1.1}, "11-12-13",  41, 21,    "3:Film", 0,  2},
    Era{{1.6,    1.1,  1.6,  1.3,  1.2,  1.2,  1.1}, "11-12-13",  41, 21,    "Film",   0,  2},
    Era{{1.7,    1.1,  1.6,  1.3,  1.2,  1.2,  1.1}, "11-12-13",  41, 21,    "Film",   0,  2},
};
// clang-format on

void ExpectPhotographs(const Project& project, const Era& era)
{
    const auto camera = project.GetDefaultCamera();
    EXPECT_THAT(project.GetCameraNames(), testing::ElementsAre(era.cameraName));
    // All four photographs must be registered as users, including the loose one, whatever its
    // record said about a camera.
    EXPECT_THAT(camera->GetUsers(), testing::UnorderedElementsAreArray(project.GetPhotoCollection().Elements()));

    const auto photo = project.GetPhotoCollection()[0];
    EXPECT_EQ(photo->GetNumber(), era.firstPhotoNumber);
    EXPECT_EQ(photo->GetStatus(), AuditStatus::Weak);
    EXPECT_EQ(photo->GetImageSize().height, 1000);
    EXPECT_EQ(photo->GetCameraStation()->GetPhotograph(), photo);
    // As an imported one, the photograph without a station has the layout's camera.
    const auto& loose = project.GetPhotoCollection()[3];
    EXPECT_EQ(loose->GetCamera(), camera);
    EXPECT_EQ(loose->GetImageSize().width, 1500);

    // An assertion that fails leaves only this function, but that is enough to keep the loop from
    // indexing marks that don't exist.
    ASSERT_EQ(photo->CountFiducialMarks(), era.fiducialMarks);
    for (int i = 0; i < era.fiducialMarks; ++i) {
        const auto& mark = photo->GetFiducialMarks()[i];
        // The mark at y = 900 comes first in the file but belongs to the second fiducial, and the
        // one at y = 100 to the first. Links made by order instead of position would fail here.
        EXPECT_EQ(mark->GetFiducial(), camera->GetFiducials()[1 - i]);
        EXPECT_THAT(mark->GetFiducial()->GetMarks(), testing::ElementsAre(mark));
    }
}

TEST(OldProjectFiles, AreBroughtToTheCurrentForm)
{
    const TemporaryFolder folder;
    for (const Era& era : eras) {
        const Versions& v = era.versions;
        SCOPED_TRACE(v.project);
        // Created anew for each era, so the warnings of one file aren't counted with the next.
        const ScriptedMessages messages;
        WriteWholeFile(folder / "old.qnp", OldProject(v).Bytes());
        EXPECT_EQ(ReadProjectDescription(folder / "old.qnp"), v.project > 1.0 ? "Old mill" : "");

        const auto project = ReadProjectFile(folder / "old.qnp");
        // The vector repeats the same text once for each warning, so zero warnings means that no
        // message at all may appear.
        EXPECT_EQ(
            messages.texts,
            std::vector<std::string>(
                era.warnings,
                FormatText(
                    Text{0, "Photograph %d has a fiducial mark with an illegal fiducial.\nIt has been corrected."},
                    era.firstPhotoNumber)));
        EXPECT_EQ(project->GetDescription(), "Old mill");
        EXPECT_EQ(project->GetUnits().GetType(), UnitType::Feet);
        EXPECT_EQ(FeatureList(*project), era.surface);
        EXPECT_EQ(project->NextPointId(), era.nextId);
        EXPECT_EQ(project->WasStationCameraChanged(), v.project >= 1.4);
        EXPECT_EQ(project->IsControlBased(), v.project >= 1.7);
        EXPECT_EQ(project->GetAxesTransform()->GetType(),
                  v.project < 1.3 ? TransformType::ScaleOnly : TransformType::None);
        ExpectPhotographs(*project, era);

        // Neither conversions nor repairs may cost the saved solution.
        const auto point = project->GetObjectPointCollection()[1];
        EXPECT_EQ(point->CountPhotos(), 3);
        EXPECT_EQ(point->GetApproximation(), Point3DRandom(Point3DDouble(1, 2, 3)));
        EXPECT_EQ(point->IsProcessed(), v.objectPoint > 1.1);
        // Storing the converted project in the current form and reading it again must change
        // nothing. Otherwise a conversion would be finished only by a second save.
        EXPECT_EQ(Describe(*project->CopyThroughArchive()), Describe(*project));

        const auto& layout = project->GetCameraLayout();
        layout->SetWorldObject(MakeBox({1, 1, 1}));
        // A converted layout must also serve for new work, here with the camera that the loose
        // photograph was given.
        EXPECT_TRUE(layout->AddNewStation(project->GetPhotoCollection()[3]->GetCamera()));
    }
}

TEST(OldProjectFiles, ALaterVersionOfAnyRecordIsRefusedByName)
{
    // Pointers to members let the loop raise one version at a time. The list covers every field of
    // Versions, and a new field needs a line here.
    const std::pair<double Versions::*, const char*> records[] = {{&Versions::project, "Project"},
                                                                  {&Versions::photoCollection, "PhotoCollection"},
                                                                  {&Versions::photograph, "Photograph"},
                                                                  {&Versions::objectPoint, "ObjectPoint"},
                                                                  {&Versions::markedPoint, "MarkedPoint"},
                                                                  {&Versions::photoPoint, "PhotoPoint"},
                                                                  {&Versions::fiducialPoint, "FiducialPoint"}};
    for (const auto& [version, name] : records) {
        // Starts again from the newest era in each round, so exactly one record is too new and the
        // exception must name that one. For the shared part of a mark this is PhotoPoint and not
        // the MarkedPoint around it.
        Versions later = eras.back().versions;
        later.*version += 0.1;
        EXPECT_THAT([&] { ReadProject(OldProject(later).Bytes()); },
                    testing::Throws<VersionException>(testing::Property(&VersionException::GetObjectName, name)));
    }
}

} // namespace
} // namespace quintor
