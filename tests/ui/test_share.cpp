/*
 * Tests how a view leaves the program, as overlays on screen, balloon text, clipboard, saved
 * picture or print, and how another map comes in, by OpenMap, by a drop or from the folder dialog.
 * The fixture opens a small map with a known position at scale 1, so a pixel of the picture equals
 * a map unit and positions can be worked out by hand. No dialog waits for a user: a runner set on
 * the application receives it, reads or fills it in and returns the result, after which the test
 * checks what was written or opened.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/Cp1251.h"
#include "platform/SettingsStore.h"
#include "render/StoredView.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/Application.h"
#include "ui/HintObj.h"
#include "ui/RecentMaps.h"

using namespace tarvelin;

namespace {

// The road "Улица Садовая", house "Садовая 1", and their street entry
// "Садовая Улица", in the map's Windows-1251.
const std::string kSadovaya = "\xD1\xE0\xE4\xEE\xE2\xE0\xFF";
const std::string kStreetWord = "\xD3\xEB\xE8\xF6\xE0";
// Built from the strings above it, which works because the constants of one source file are
// initialised in the order they stand.
const std::string kRoad = kStreetWord + " " + kSadovaya;
const std::string kHouse = kSadovaya + " 1";
const std::string kStreet = kSadovaya + " " + kStreetWord;

// Map units are metres counted east and south from the north-west corner. A degree of longitude is
// shorter than one of latitude this far north: 111300 times the cosine of 55.8 degrees is about
// 62600.
MapDescription GeoReferenced() {
    MapDescription d;
    d.Source = "OpenStreetMap";
    d.Attribution = QString::fromUtf8("© OpenStreetMap contributors");
    d.Licence = "ODbL 1.0";
    d.MetresPerUnit = 1;
    d.ProjectionWest = 37.6;
    d.ProjectionNorth = 55.8;
    d.MetresPerDegreeLon = 62'600;
    d.MetresPerDegreeLat = 111'300;
    return d;
}

// Images in different pixel formats do not compare equal even when they look the same, so grabbed,
// copied and loaded pictures are brought to one format first.
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The window on a small map in metres whose folder says where it lies.
class SharedView : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0x808080);
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Style(2, 0x8090A0, 0x405060);
        map.Polygon(1, 0, {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, kHouse);
        map.Polyline(0, 0, {{0, 300}, {900, 300}}, 20, kRoad);
        shell = std::make_unique<fixture::Shell>(map.Shared(), View{1, 0, 0});
        shell->SetImageSize(1000, 700);
        OpenedMap opened(map.Shared());
        opened.Description = GeoReferenced();
        // The last part of this path is what the save test expects as the offered name while no
        // street has been found.
        opened.Folder = "/maps/Basmanny";
        form().OpenMap(std::move(opened));
        // Opening the map must leave the view at scale 1 from the corner, since the clicks and
        // pixel areas in the tests count on it.
        ASSERT_EQ(shell->CurrentView(), (View{1, 0, 0}));
    }
    // The runners capture locals of their test by reference, and the application outlives the
    // test, so one left in place would refer to dead variables.
    void TearDown() override { App().SetDialogRunner(nullptr); }

    TForm1& form() { return shell->form; }
    // Holds only while the test program creates its application as a TownApplication; the cast
    // itself checks nothing.
    static TownApplication& App() { return static_cast<TownApplication&>(*qApp); }
    void Press(int key) {
        QTest::keyClick(form().Image1, static_cast<Qt::Key>(key), Qt::ControlModifier);
    }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
    QTemporaryDir dir;
};

TEST_F(SharedView, CreditAndScaleBarAreDrawnOverTheImageNotIntoIt) {
    const QImage shown = Rgb(form().Image1->grab().toImage());
    const QImage picture = Rgb(form().Display().ImagePicture().Image());
    ASSERT_EQ(shown.size(), picture.size());
    // Counts the pixels that differ, each comparison adding 0 or 1. QRect's bottom() and right()
    // are the last pixel inside, hence <=: the area {0, 650, 200, 50} covers rows 650 to 699.
    auto differing = [&](QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += shown.pixel(x, y) != picture.pixel(x, y);
        return n;
    };
    // A floor and not an exact count, because the number of pixels that text covers depends on the
    // font.
    EXPECT_GT(differing({0, 650, 200, 50}), 100) << "the scale bar, lower left";
    EXPECT_GT(differing({600, 650, 340, 50}), 100) << "the credit, lower right";
    EXPECT_EQ(differing({0, 0, 1000, 600}), 0) << "the map elsewhere";
    // The picture the buffers gave is the plain map: picking sees no overlay.
    EXPECT_EQ(picture.pixel(20, 690), picture.pixel(500, 500));
    // The About box lists the credit.
    EXPECT_TRUE(shell->about.Label5->isVisibleTo(&shell->about));
    EXPECT_TRUE(
        shell->about.Label5->text().contains(QString::fromUtf8("© OpenStreetMap contributors")));
}

TEST_F(SharedView, BalloonAddsLatitudeAndLongitudeAndCtrlCCopiesIt) {
    form().ToolButton[4]->click();
    QTest::mouseClick(form().Image1, Qt::LeftButton, {}, {150, 120});
    ASSERT_TRUE(form().InfoHint->isVisible());
    // The middle of pixel (150, 120) at scale 1: 150.5 m east, 120.5 m south.
    const QString expected = cp1251::ToQString(kHouse) + "\n" +
                             QString::number(55.8 - 120.5 / 111'300, 'f', 5) + ", " +
                             QString::number(37.6 + 150.5 / 62'600, 'f', 5);
    // Comes to 55.79892, 37.60240, latitude first. South lowers the latitude and east raises the
    // longitude; the fifth decimal is about a metre.
    EXPECT_EQ(form().InfoHint->BalloonText, expected);
    // The same key copies the balloon's text while a balloon is shown and the picture otherwise,
    // so the order of the two halves of this test matters.
    Press(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // Once the balloon is gone, the view's picture with its overlays.
    form().InfoHint->ReleaseBalloon();
    Press(Qt::Key_C);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(Rgb(copied), Rgb(form().MapPicture()));
    // Shows that the overlays are in the copy: it equals MapPicture() and differs from the plain
    // buffer.
    EXPECT_NE(Rgb(copied), Rgb(form().Display().ImagePicture().Image()));
}

TEST_F(SharedView, BalloonOfAMapOfUnknownPlaceHasTheNameAlone) {
    // Replaces the fixture's map description with a default one, which has no position to work
    // coordinates out from.
    form().OpenMap(OpenedMap(map.Shared()));
    form().ToolButton[4]->click();
    QTest::mouseClick(form().Image1, Qt::LeftButton, {}, {150, 120});
    EXPECT_EQ(form().InfoHint->BalloonText, cp1251::ToQString(kHouse));
}

TEST_F(SharedView, CtrlSSavesThePictureUnderTheStreetFoundLast) {
    QString offered;
    const QString file = dir.filePath("view.png");
    App().SetDialogRunner([&](QDialog& d) {
        auto* dialog = dynamic_cast<QFileDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        // The offered name has to be read before selectFile puts the test's own file in its place.
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    Press(Qt::Key_S);
    EXPECT_EQ(offered, "Basmanny.png");  // nothing found yet: after the folder
    QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(Rgb(saved), Rgb(form().MapPicture()));

    const int entry = form().StreetName->findText(cp1251::ToQString(kStreet));
    ASSERT_GE(entry, 0);
    form().StreetName->setCurrentIndex(entry);
    ASSERT_EQ(form().StreetName->Text(), kStreet);
    // Finding the street moves the view and gives the next save its name. The runner picks the
    // same file again, so the last check also shows that it was overwritten with the new view.
    form().ToolButton[10]->click();
    Press(Qt::Key_S);
    EXPECT_EQ(offered, QString::fromUtf8("Садовая Улица.png"));
    EXPECT_EQ(Rgb(QImage(file)), Rgb(form().MapPicture()));  // the view the find showed
}

TEST_F(SharedView, CancelledSaveWritesNothing) {
    App().SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    Press(Qt::Key_S);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SharedView, CtrlPPrintsThroughThePrintDialog) {
    const QString file = dir.filePath("view.pdf");
    App().SetDialogRunner([&](QDialog& d) {
        auto* dialog = dynamic_cast<QPrintDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        // Printing to a PDF file needs no printer and leaves something to examine.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(file);
        return int(QDialog::Accepted);
    });
    Press(Qt::Key_P);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The dictionary describing a picture in a PDF is plain text even where the picture's data is
    // compressed, so a search of the raw bytes finds it.
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the view goes on the page as a picture";
}

TEST_F(SharedView, AnotherMapKeepsItsOwnViewAndTheOldOneIsFreed) {
    // Zoomed in and moved, as a user leaves it.
    QTest::keyClick(form().Image1, Qt::Key_Plus);
    QTest::keyClick(form().Image1, Qt::Key_Right);
    const View first = shell->CurrentView();
    ASSERT_NE(first, (View{1, 0, 0}));
    fixture::MapBuilder other;
    other.Style(1, 0xA0A0A0, 0xA0A0A0);
    other.Polygon(1, 0, {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}});
    // A weak pointer watches the map without keeping it alive. Once the builder below lets go,
    // whatever the window still holds after OpenMap would show here.
    std::weak_ptr<const TownMap> old = map.Shared();
    OpenedMap opened(other.Shared());
    // Gives the second map a settings group of its own, so that storing its view cannot overwrite
    // the first map's.
    opened.ViewGroup = "Town/Map/0123456789abcdef";
    map = fixture::MapBuilder();  // the test lets go of the first map too
    form().OpenMap(std::move(opened));
    EXPECT_TRUE(old.expired()) << "the first map is freed";
    EXPECT_EQ(form().StreetName->count(), 0);
    EXPECT_FALSE(form().Description().IsGeoReferenced());
    EXPECT_FALSE(shell->about.Label5->isVisibleTo(&shell->about));
    // The new folder opens on the whole map; the old one's view is stored.
    EXPECT_EQ(form().Display().CurrentView().GlobalOffX, 0);
    // The store is read back as text, so the expected offset is turned into text too.
    const auto firstX = QString::number(first.GlobalOffX);
    EXPECT_EQ(SettingsStore("Town/Map").ReadString("GlobalOffX"), firstX);
    // Opening a map stores the view of the one being left, not of the new one; that is written
    // when the window is destroyed, as the lines below check.
    EXPECT_EQ(SettingsStore("Town/Map/0123456789abcdef").ReadString("GlobalOffX"), std::nullopt);
    form().FormDestroy();
    EXPECT_EQ(SettingsStore("Town/Map/0123456789abcdef").ReadString("GlobalOffX"), QString("0"));
    EXPECT_EQ(SettingsStore("Town/Map").ReadString("GlobalOffX"), firstX);
}

TEST_F(SharedView, ADroppedLayerFileOpensItsFolder) {
    // An empty file will do, as the drop is expected to pass on the folder that holds the file.
    QFile(dir.filePath("Homes.lyr")).open(QIODevice::WriteOnly);
    std::vector<std::filesystem::path> opened;
    form().OnOpenFolder = [&](const std::filesystem::path& folder) { opened.push_back(folder); };
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("Homes.lyr"))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form(), &drop);
    // The folder opens later, from the event loop, so the drop handler has returned by then; the
    // wait below runs that loop for up to two seconds.
    EXPECT_TRUE(opened.empty()) << "not inside the drop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 2000));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::filesystem::path(dir.path().toStdString()));
}

// Ctrl+O: Qt's own folder dialog, its side bar the maps opened last that
// are still there, then home; the folder chosen opens as a dropped one does.
TEST_F(SharedView, CtrlOOpensAFolderChosenInTheDialogOfferingTheRecentMaps) {
    // Qt's file dialog keeps its side bar in these settings, and entries from an earlier run would
    // blur the check at the end.
    QSettings(QSettings::UserScope, "QtProject").clear();
    QDir(dir.path()).mkpath("old");
    QDir(dir.path()).mkpath("gone");
    QDir(dir.path()).mkpath("chosen");
    const std::filesystem::path old = dir.filePath("old").toStdString(),
                                gone = dir.filePath("gone").toStdString(),
                                chosen = dir.filePath("chosen").toStdString();
    // The latest opened comes first, so the list becomes the temporary folder, gone, old. With
    // gone deleted below, the side bar should show the temporary folder, old and then home.
    for (const auto& folder : {old, gone, std::filesystem::path(dir.path().toStdString())})
        RememberOpenedMap(folder);
    QDir(dir.filePath("gone")).removeRecursively();
    std::vector<std::filesystem::path> opened;
    form().OnOpenFolder = [&](const std::filesystem::path& folder) { opened.push_back(folder); };
    QString title;
    QList<QUrl> sidebar;
    bool ownDialog = false, foldersOnly = false;
    App().SetDialogRunner([&](QDialog& d) {
        auto* dialog = dynamic_cast<QFileDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        // The dialog's state is copied out here and checked after the key press returns, when the
        // dialog may no longer exist.
        title = dialog->windowTitle();
        sidebar = dialog->sidebarUrls();
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        foldersOnly = dialog->fileMode() == QFileDialog::Directory &&
                      dialog->testOption(QFileDialog::ShowDirsOnly);
        dialog->selectFile(dir.filePath("chosen"));
        return int(QDialog::Accepted);
    });
    QTest::keyClick(&form(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(title, QString::fromUtf8("Открыть карту"));
    EXPECT_TRUE(ownDialog);
    EXPECT_TRUE(foldersOnly);
    // The side bar holds folders in FolderKey's form, so the expected addresses are made the same
    // way, however the temporary path is spelt.
    const auto place = [](const std::filesystem::path& folder) {
        return QUrl::fromLocalFile(QString::fromStdString(FolderKey(folder)));
    };
    const QList<QUrl> expected = {place(dir.path().toStdString()), place(old),
                                  QUrl::fromLocalFile(QDir::homePath())};
    EXPECT_EQ(sidebar, expected);
    EXPECT_EQ(RecentMaps().size(), 2u) << "the gone folder left the stored list";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], chosen);
    // Qt's dialog keeps its side bar for every program's dialogs: not the recent maps.
    const QString kept = QSettings(QSettings::UserScope, "QtProject")
                             .value("FileDialog/shortcuts")
                             .toStringList()
                             .join(' ');
    // The old folder lies inside the temporary one, so looking for this one path catches both
    // recent maps.
    EXPECT_FALSE(kept.contains(dir.path())) << kept.toStdString();

    // Cancelled, it opens nothing.
    App().SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&form(), Qt::Key_O, Qt::ControlModifier);
    // Still the one folder from the first half of the test.
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
