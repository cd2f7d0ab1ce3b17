#include "uikit/dialogs/file_selectors.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/texts/window_texts.h"
#include "uikit/guard.h"
#include "uikit/help/help.h"
#include "uikit/qt_text.h"
#include "uikit/scoped.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <unistd.h>

#include <algorithm>
#include <exception>

namespace quintor {
namespace {

namespace fs = std::filesystem;

/// Qt's own dialog rather than the desktop's, which can neither take a description field nor leave the checks to us.
class Selector : public QFileDialog {
public:
    Selector(const std::string& title, const fs::path& suggestion, QWidget* parent) : QFileDialog(parent)
    {
        setObjectName("fileSelector");
        setOption(DontUseNativeDialog);
        setWindowTitle(ToQString(title));
        Suggest(suggestion);
    }

    void Suggest(const fs::path& suggestion)
    {
        std::error_code ignored;
        const bool isDirectory = fs::is_directory(suggestion, ignored);
        const fs::path start = isDirectory ? suggestion : suggestion.parent_path();
        if (fs::is_directory(start, ignored))
            setDirectory(PathToQString(fs::absolute(start, ignored)));
        else if (start.empty())
            setDirectory(QDir::homePath()); // rather than where the program happened to be started
        if (!isDirectory && suggestion.stem() != "*")
            NameBox().setText(PathToQString(suggestion.filename()));
    }

    /// Pairs of description and pattern, separated by '|'.
    void SetFilter(const QString& filter)
    {
        const QStringList words = filter.split('|');
        QStringList entries;
        for (qsizetype i = 0; i + 1 < words.size(); i += 2)
            entries << (words[i] == words[i + 1] ? words[i] : words[i] + " (" + words[i + 1] + ")");
        if (!entries.empty()) {
            setNameFilters(entries);
            return;
        }
        // Qt would read the label's "*.*" as the pattern and hide every file without a dot.
        setNameFilter("All files (*.*) (*)");
        setOption(HideNameFilterDetails);
    }

    QLineEdit& NameBox() const { return *findChild<QLineEdit*>("fileNameEdit"); }

    fs::path TypedPath() const { return ToPath(directory().absoluteFilePath(NameBox().text())).lexically_normal(); }

    /// Runs the selector modally, under the arrow even if a wait cursor is on.
    int exec() override
    {
        const OrdinaryCursor cursor;
        // Qt's own column widths clip the sizes and dates of the detail view.
        if (auto* details = findChild<QTreeView*>("treeView")) {
            details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        // Fitted once only: shown again, after a name was refused, it keeps the size that the user last saw, whereas
        // its contents, once laid out, would ask for more.
        if (!sized) {
            resize(sizeHint().expandedTo({760, 460}));
            sized = true;
            // The splitter has its widths only once the selector is laid out on the screen.
            QTimer::singleShot(0, this, [this] { Guarded([this] { WidenSideBar(); }); });
        }
        return QFileDialog::exec();
    }

    /// Qt's side bar starts narrower than the names of the home directory and the places in it.
    void WidenSideBar()
    {
        auto* splitter = findChild<QSplitter*>("splitter");
        auto* sideBar = findChild<QListView*>("sidebar");
        if (!splitter || !sideBar || splitter->count() != 2)
            return;
        const int scrollBar = sideBar->verticalScrollBar()->sizeHint().width();
        const int wanted = sideBar->sizeHintForColumn(0) + 2 * sideBar->frameWidth() + scrollBar;
        const QList<int> sizes = splitter->sizes();
        const int total = sizes.at(0) + sizes.at(1);
        const int sideWidth = std::min(std::max(wanted, sizes.at(0)), std::max(sizes.at(0), total / 3));
        if (sideWidth > sizes.at(0))
            splitter->setSizes({sideWidth, total - sideWidth});
    }

    std::optional<fs::path> Choose()
    {
        if (exec() != Accepted || selectedFiles().empty())
            return std::nullopt;
        return ToPath(selectedFiles().constFirst());
    }

private:
    bool sized = false;
};

bool IsReadOnly(const fs::path& file)
{
    // The permission bits count too, because the system lets the administrator write to anything.
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return access(file.c_str(), W_OK) != 0 || (fs::status(file).permissions() & anyWrite) == fs::perms::none;
}

enum class Verdict { Use, AskAgain, Cancel };

Verdict JudgeSaveTarget(const fs::path& target)
{
    const std::string name = target.filename().string();
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (error == std::errc::filename_too_long || fs::is_directory(status)) {
        MessageBoxFromId(texts::fileNameNotValid, name);
        return Verdict::AskAgain;
    }
    if (!fs::exists(status))
        return Verdict::Use;

    const Answer answer =
        AskUser({.textId = texts::replaceFile.id, .text = FormatText(texts::replaceFile), .canCancel = true});
    if (answer != Answer::Yes)
        return answer == Answer::No ? Verdict::AskAgain : Verdict::Cancel;
    if (IsReadOnly(target)) {
        MessageBoxFromId(texts::readOnlyFile, name);
        return Verdict::AskAgain;
    }
    return Verdict::Use;
}

class SaveSelector : public Selector {
public:
    SaveSelector(const std::string& title, const fs::path& suggestion, QWidget* parent)
        : Selector(title, suggestion, parent)
    {
        setAcceptMode(AcceptSave);
        setOption(DontConfirmOverwrite);
        setFileMode(AnyFile);
    }

    /// Qt would ignore an overlong name without a word.
    void accept() override
    {
        std::error_code error;
        static_cast<void>(fs::status(TypedPath(), error));
        if (error == std::errc::filename_too_long)
            QDialog::accept(); // NOLINT(bugprone-parent-virtual-call): QFileDialog would refuse the name
        else
            Selector::accept();
    }
};

class DirectorySelector : public Selector {
public:
    using Selector::Selector;

    /// A file stands for the directory that it is in.
    fs::path ChosenDirectory() const
    {
        std::error_code ignored;
        const fs::path typed = TypedPath();
        return fs::is_regular_file(typed, ignored) || !typed.has_filename() ? typed.parent_path() : typed;
    }

    void accept() override
    {
        Guarded([this] {
            std::error_code ignored;
            if (fs::is_directory(ChosenDirectory(), ignored))
                QDialog::accept(); // NOLINT(bugprone-parent-virtual-call): QFileDialog would refuse a file
            else
                MessageBoxFromId(texts::invalidDirectory);
        });
    }

    /// Qt disables its button for whatever is no directory, which would leave the user without an explanation.
    void KeepChooseButtonEnabled()
    {
        QPushButton* choose = findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        const auto enable = [choose] { choose->setEnabled(true); };
        Connect(&NameBox(), &QLineEdit::textChanged, this, enable);
        Connect(this, &QFileDialog::currentChanged, this, enable);
    }
};

QString DescriptionOf(const fs::path& file, const FileSelectDesc::Describe& describe)
{
    try {
        return describe && fs::is_regular_file(file) ? ToQString(describe(file)) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

void AddDescriptionField(Selector& selector, const FileSelectDesc::Describe& describe)
{
    auto* description = new QPlainTextEdit(&selector);
    description->setObjectName("description");
    description->setReadOnly(true);
    description->setFocusPolicy(Qt::NoFocus);
    description->setFixedHeight(4 * description->fontMetrics().lineSpacing());

    auto* help = new QPushButton("&Help", &selector);
    help->setObjectName("help");
    help->setAutoDefault(false);

    auto& grid = dynamic_cast<QGridLayout&>(*selector.layout());
    const int row = grid.rowCount();
    grid.addWidget(new QLabel("Description:", &selector), row, 0, Qt::AlignTop);
    grid.addWidget(description, row, 1);
    grid.addWidget(help, row, 2, Qt::AlignTop);

    const auto refresh = [&selector, &describe, description] {
        description->setPlainText(DescriptionOf(selector.TypedPath(), describe));
    };
    Connect(&selector.NameBox(), &QLineEdit::textChanged, &selector, refresh);
    Connect(help, &QPushButton::clicked, &selector,
            [&selector] { Help(&selector).ShowKeyword(texts::fileDescriptionHelp); });
    refresh();
}

} // namespace

std::optional<fs::path> ExtFileSelector::Run(Mode mode, const fs::path& suggestion, const std::string& title,
                                             QWidget* parent, const std::string& defaultExtension)
{
    // The kind of file that the caller names wins over the ending of a suggested earlier name.
    QString extension = ToQString(defaultExtension).toLower();
    if (mode == Mode::Open || extension.isEmpty())
        extension = PathToQString(suggestion.extension()).mid(1).toLower();
    const QString filter = extension.isEmpty() ? QString() : QString("*.%1|*.%1").arg(extension);
    if (mode == Mode::Open) {
        Selector selector(title, suggestion, parent);
        selector.SetFilter(filter);
        selector.setFileMode(QFileDialog::ExistingFile);
        return selector.Choose();
    }

    SaveSelector selector(title, suggestion, parent);
    selector.SetFilter(filter);
    while (std::optional<fs::path> target = selector.Choose()) {
        if (!extension.isEmpty())
            target = WithExtension(*target, "." + extension.toStdString());
        const Verdict verdict = JudgeSaveTarget(*target);
        if (verdict != Verdict::AskAgain)
            return verdict == Verdict::Use ? target : std::nullopt;
        selector.Suggest(*target);
    }
    return std::nullopt;
}

std::optional<fs::path> FileSelectDesc::Run(const Describe& describe, const fs::path& suggestion,
                                            const std::string& filter, const std::string& title, QWidget* parent)
{
    Selector selector(title, suggestion, parent);
    selector.SetFilter(ToQString(filter));
    selector.setFileMode(QFileDialog::ExistingFile);
    AddDescriptionField(selector, describe);
    return selector.Choose();
}

std::optional<fs::path> DirSelector::Run(const fs::path& startDirectory, const std::string& title, QWidget* parent)
{
    DirectorySelector selector(title, startDirectory, parent);
    selector.setFileMode(QFileDialog::Directory);
    selector.KeepChooseButtonEnabled();
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.ChosenDirectory();
}

} // namespace quintor
