#pragma once

#include "photo/dialogs/photo_import.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <optional>

class QLabel;

namespace quintor {

class ImageButton;
class ThumbGroup;

/// "Photo Import": the user moves thumbnails between the image files of a directory and the project's photographs.
/// The project changes only at OK.
class ChoosePhotos : public TarnDialog {
    Q_OBJECT

public:
    /// `directory` is absolute.
    ChoosePhotos(std::shared_ptr<Project> project, const std::filesystem::path& directory, QWidget* parent);

    /// The one that was listed last.
    const std::filesystem::path& GetDirectory() const { return directory; }

protected:
    bool OnOk() override;

private:
    /// Whether the first thumbnail comes before the second in a strip.
    using Order = bool (*)(const ImageButton& first, const ImageButton& second);

    /// A strip with the button that moves its selection to the other one. A thumbnail that is moved there takes its
    /// place in the strip's order.
    struct Side {
        ThumbGroup* strip = nullptr;
        QLabel* path = nullptr;
        QPushButton* arrow = nullptr;
        Order order = nullptr;
    };

    Side MakeSide(const QString& name, QPushButton* arrow, Order order);
    void BuildLayout();
    void BuildStrips(const std::filesystem::path& firstDirectory);
    /// Says so, and changes nothing, when the directory cannot be read.
    void ListDirectory(const std::filesystem::path& newDirectory);
    void ChangeDirectory();

    void MoveIntoProject();
    void MoveOutOfProject();
    /// Nothing when the user cancels the choice of a resolution.
    std::optional<QSize> FindSize(const std::filesystem::path& fileName);
    static void Move(ImageButton& button, const Side& from, const Side& to);
    static void ShowSelection(const Side& side);

    std::shared_ptr<Project> project;
    std::filesystem::path directory;
    /// Also holds the photographs that have no thumbnail because their file is missing or damaged.
    std::vector<ChosenPhoto> projectList;
    Side directorySide;
    Side projectSide;
};

} // namespace quintor
