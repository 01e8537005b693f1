// The main window's sharing of the view: the picture copied, saved and
// printed with its credit and scale bar, the balloon's text copied, and maps
// opened from a dropped folder or one chosen in the open dialog.

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStandardPaths>

#include "platform/NativePath.h"
#include "render/MapOverlays.h"
#include "search/ShownText.h"
#include "ui/Application.h"
#include "ui/HintObj.h"
#include "ui/Main.h"
#include "ui/MapFolderDialog.h"
#include "ui/PictureFiles.h"
#include "ui/RecentMaps.h"

using namespace tarvelin;

// The commands that use the picture or open a map go through RunWhenIdle, as a shortcut can arrive
// among the events a render lets through. Each shortcut is owned by its parent widget.
void TForm1::CreateShortcuts() {
    // Copy belongs to the map: in a list's text box Ctrl+C copies the text.
    auto* copy = new QShortcut(QKeySequence::Copy, Image1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { RunWhenIdle([this] { CopyView(); }); });
    auto* save = new QShortcut(QKeySequence::Save, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this,
            [this] { RunWhenIdle([this] { SaveViewPicture(); }); });
    auto* print = new QShortcut(QKeySequence::Print, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(print, &QShortcut::activated, this, [this] { RunWhenIdle([this] { PrintView(); }); });
    auto* open = new QShortcut(QKeySequence::Open, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this,
            [this] { RunWhenIdle([this] { OpenMapFolder(); }); });
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    // Needs no idle moment: it only moves the focus and selects the text.
    connect(find, &QShortcut::activated, this, [this] {
        Search->setFocus(Qt::ShortcutFocusReason);
        Search->selectAll();
    });
}

// Runs the command at once, or posts itself again until no render is running its events. The
// posted call holds its own copy of the command, since the caller's may be gone by then, and Qt
// drops the call if the window is destroyed first.
void TForm1::RunWhenIdle(const std::function<void()>& command) {
    if (!render_.eventsRunning) {
        command();
        return;
    }
    // Posted now, delivered once the render's own round of events is over.
    QMetaObject::invokeMethod(
        this, [this, command] { RunWhenIdle(command); }, Qt::QueuedConnection);
}

// Does nothing unless a handler for opening folders is set; a cancelled dialog leaves the map as
// it is.
void TForm1::OpenMapFolder() {
    if (!OnOpenFolder) return;
    if (const std::optional<std::filesystem::path> chosen =
            MapFolderDialog::Choose(this, folder_, RecentMaps()))
        OpenFolderOf(*chosen);
}

QImage TForm1::MapPicture() const {
    return ComposeMapPicture(display_.ImagePicture().Image(), display_.Ratio(), description_,
                             display_.CurrentView());
}

// A visible balloon with more than blanks in it wins over the picture. Trimming serves the test
// alone: the text is copied whole.
void TForm1::CopyView() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (InfoHint && InfoHint->isVisible() && !InfoHint->BalloonText.trimmed().isEmpty())
        clipboard->setText(InfoHint->BalloonText);
    else
        clipboard->setImage(MapPicture());
}

QString TForm1::DefaultPictureName() const {
    return PictureFileName(ShownText(display_.Map().Naming()).Street(lastFoundStreet_),
                           TextOfPath(folder_.filename()));
}

void TForm1::SaveViewPicture() {
    // Taken before the dialog opens, so the file shows the view as it was when the command ran.
    const QImage picture = MapPicture();
    QFileDialog dialog(this, tr("Сохранить карту"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Изображение PNG (*.png)"));
    // Added by the dialog to a name typed without a suffix.
    dialog.setDefaultSuffix("png");
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog.selectFile(DefaultPictureName());
    if (TownApplication::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    // The format is named outright, so the file holds a PNG whatever suffix was typed, even
    // "map.jpg".
    if (!picture.save(file, "PNG"))
        TownApplication::ShowError(tr("Не удалось сохранить карту в файл %1").arg(file));
}

// The picture is composed first here too. Its shape sets the orientation the print dialog starts
// with: wider than high is landscape, and a square one is portrait.
void TForm1::PrintView() {
    const QImage picture = MapPicture();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    printer.setDocName(DefaultPictureName());
    QPrintDialog dialog(&printer, this);
    if (TownApplication::RunModal(dialog) != QDialog::Accepted) return;
    QPainter painter;
    // Painting can begin only after the dialog, when the printer and its settings are known; a
    // printer that cannot start ends in a message.
    if (!painter.begin(&printer)) {
        TownApplication::ShowError(tr("Не удалось начать печать"));
        return;
    }
    // Read after the dialog, where the paper or the orientation may have been changed.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin is already the corner of the printable area, so only the size of that
    // area counts. One of 4000 by 6000 at (100, 100) becomes a rectangle of that size at (0, 0);
    // keeping the offset would add the margin twice.
    const QRect target = FitOnPage(picture.size(), QRect(QPoint(0, 0), page.size()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture);
    painter.end();
}
