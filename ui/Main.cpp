#include "ui/Main.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QUrl>
#include <QWindow>
#include <chrono>

#include "platform/NativePath.h"
#include "platform/Screen.h"
#include "platform/ScreenCursor.h"
#include "platform/SettingsStore.h"
#include "render/MapOverlays.h"
#include "render/StoredView.h"
#include "resources/CursorSlots.h"
#include "resources/Resources.h"
#include "search/ShownText.h"
#include "ui/About.h"
#include "ui/Accessibility.h"
#include "ui/Application.h"
#include "ui/CommandLine.h"
#include "ui/FontScale.h"
#include "ui/HintObj.h"
#include "ui/Load.h"
#include "ui/MonochromeCursor.h"
#include "ui/PlaceTexts.h"
#include "ui/ViewAutosave.h"

using namespace tarvelin;

namespace {

struct ButtonSettings {
    int left;
    bool check;
    const char* hint;
    int picture;
};
// Buttons 1-10; 5 and 8 are separators.
const ButtonSettings kButtons[11] = {
    {},
    {0, true, QT_TRANSLATE_NOOP("TForm1", "Передвинуть карту (стрелки)"), 0},
    {52, true, QT_TRANSLATE_NOOP("TForm1", "Увеличить изображение (+)"), 1},
    {104, true, QT_TRANSLATE_NOOP("TForm1", "Уменьшить изображение (−)"), 2},
    {156, true, QT_TRANSLATE_NOOP("TForm1", "Получить информацию"), 3},
    {208, false, nullptr, -1},
    {216, false, QT_TRANSLATE_NOOP("TForm1", "Вся карта (Home)"), 4},
    {268, false, QT_TRANSLATE_NOOP("TForm1", "Снять выделение"), 5},
    {320, false, nullptr, -1},
    {328, false, QT_TRANSLATE_NOOP("TForm1", "Поиск здания"), 6},
    {380, false, QT_TRANSLATE_NOOP("TForm1", "Поиск улицы"), 7},
};

// The form's fonts, given in pixels at 96 dots per inch, follow the system's font size.
QFont FormFont(int pixelsAt96) { return FormFontOf("MS Sans Serif", pixelsAt96); }

}  // namespace

TForm1::TForm1(TLoader& loader, TForm2& about, WorkerPool* workers)
    : loader_(loader), about_(about), display_(*this, workers), autosave_([this] { StoreView(); }) {
    display_.SetTrace(&trace_);
    InstallAccessibleInterfaces();
    // The view is stored a moment after each change of it, whoever made it.
    display_.SetObserver([this](MapDisplay::Change change) {
        if (change != MapDisplay::Change::View) return;
        autosave_.ViewChanged();
        DescribeMap();
    });
    setWindowTitle(TitleFor({}));
    setFont(FormFont(11));
    setAutoFillBackground(true);
    resize(747, 542);

    abcEdgePanel1 = new EdgePanel(this);
    ToolBar1 = new QWidget(abcEdgePanel1);
    ToolBar1->setGeometry(2, 2, 432, 53);
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    for (int i = 1; i <= 10; ++i) {
        const ButtonSettings& button = kButtons[i];
        if (!button.hint) continue;  // a separator: a gap of 8 pixels
        auto* b = new ToolbarButton(ToolBar1);
        b->setGeometry(button.left, 2, 52, 51);
        b->setIconSize(QSize(45, 45));
        b->setToolTip(tr(button.hint));
        b->setAutoRaise(true);
        if (button.check) {
            b->setCheckable(true);
            ToolGroup->addButton(b, i);
        }
        ToolButton[i] = b;
    }
    ToolButton[1]->setChecked(true);
    connect(ToolButton[1], &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ToolButton[2], &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton[3], &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(ToolButton[4], &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    connect(ToolButton[6], &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(ToolButton[7], &QToolButton::clicked, this, [this] { ToolButton7Click(); });
    connect(ToolButton[9], &QToolButton::clicked, this, [this] { ToolButton9Click(); });
    connect(ToolButton[10], &QToolButton::clicked, this, [this] { ToolButton10Click(); });

    Label1 = new QLabel(tr("Ул."), abcEdgePanel1);
    Label1->setGeometry(439, 2, 27, 24);
    Label1->setFont(FormFont(19));
    // A translated caption may need a pixel or two more, up to its list.
    Label1->resize(std::clamp(Label1->sizeHint().width(), 27, 468 - 439), 24);
    StreetName = new PickList(10, abcEdgePanel1);
    StreetName->setGeometry(468, 5, 159, 22);
    StreetName->setToolTip(tr("Названия улиц"));
    connect(StreetName, &QComboBox::activated, this, [this] { StreetNameChange(); });
    StreetName->OnEnter = [this] { StreetNameKeyUp(13); };
    Label2 = new QLabel(tr("№ дома"), abcEdgePanel1);
    Label2->setGeometry(435, 30, 71, 24);
    Label2->setFont(FormFont(19));
    HouseN = new PickList(16, abcEdgePanel1);
    HouseN->setGeometry(532, 30, 95, 22);
    HouseN->setToolTip(tr("Номера домов"));
    HouseN->OnEnter = [this] { HouseNKeyUp(13); };
    Search = new SearchField(abcEdgePanel1);
    // Between the lists and the banner, in the middle of the panel's height.
    Search->setGeometry(634, 17, 200, 22);
    Search->setPlaceholderText(tr("Улица и дом"));
    Search->setToolTip(tr("Поиск по адресу (Ctrl+F)"));
    Search->Find = [this](const QString& text) { return FindInMap(text); };
    Search->PlaceText = [this](size_t place) {
        return PlaceMatchText(display_.Map().Places(), place, InterfacePlaceLanguage());
    };
    Search->OnChosen = [this](const search::SearchMatch& m) { SearchChosen(m); };
    Search->OnMiss = [this] { ShowFindMiss(Search); };
    Banner = new PaintBox(abcEdgePanel1);
    Banner->setGeometry(838, 2, 105, 53);
    Banner->setToolTip(tr("Здесь может быть Ваша реклама"));

    Panel1 = new BevelPanel(this);
    Image1 = new MapImage(Panel1);
    Image1->SetPicture(&display_.ImagePicture());
    Image1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { Image1MouseUp(b, x, y); };
    Image1->OnWheel = [this](int steps, int x, int y) { Image1MouseWheel(steps, x, y); };
    Image1->OnKeyPress = [this](QKeyEvent* e) { Image1KeyDown(e); };
    // Over the picture, never into the buffers: picking sees the map alone.
    Image1->OnPaintOver = [this](QPainter& p) {
        DrawMapOverlays(p, Image1->size(), description_, display_.CurrentView(),
                        SButton->width() + 4);
    };
    SButton = new ShapeButton(Panel1);
    SButton->resize(45, 45);
    SButton->setToolTip(tr("Информация о программе"));
    connect(SButton, &QAbstractButton::clicked, this, [this] { SButtonClick(); });

    NameControls();
    OrderTabs();

    Timer1 = new QTimer(this);
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    loader_.OnEdgeScrollTick = [this] { EdgeScrollStep(); };
    setAcceptDrops(true);
    CreateShortcuts();
    SetSmallestSize();
    LayOut();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::LayOut() {
    const int w = width(), h = height();
    const int panelHeight = TopPanelHeight(FontScale(*this));
    abcEdgePanel1->setGeometry(0, 0, w, panelHeight);
    Panel1->setGeometry(0, panelHeight, w, std::max(0, h - panelHeight));
    Image1->setGeometry(1, 1, std::max(0, Panel1->width() - 2), std::max(0, Panel1->height() - 2));
}

void TForm1::InitMainWindow(OpenedMap opened, StartupObserver* observer) {
    observer_ = observer;
    StartupObserver::Trace(observer, "InitMainWindow");
    TakeMap(std::move(opened));
    // The About button is drawn over the map, not on the panel's background.
    SButton->setAttribute(Qt::WA_OpaquePaintEvent, false);
    BuildBannerStrip();
    QCoreApplication::processEvents();
    CreateInfoHint();
    display_.SetShift({0, 0});
    // The program's cursors fill their slots of the table at the device pixel
    // ratio of the window's screen.
    const qreal ratio = devicePixelRatioF();
    for (int n : kProgramCursors) SetCursorSlot(n, MonochromeCursor(n, ratio));
    // The system's pointing hand keeps its own size at any ratio: where the
    // others are drawn larger, the info tool's is drawn with them.
    if (ratio != 1)
        SetCursorSlot(crHandPoint, PointingHandCursor(ratio));
    else
        ClearCursorSlot(crHandPoint);
    Image1->SetCursorNumber(ToolCursor(MapTool::Pan));
    QCoreApplication::processEvents();
    // Lists not made yet are filled once the first map shows: it is drawn
    // while they are made.
    fillListsWhenShown_ =
        pendingLists_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    if (!fillListsWhenShown_) FillDirectories();
    QCoreApplication::processEvents();
    // Full-screen first, so that a first run's whole-map view fits the
    // screen-sized image.
    const QSize screen = ScreenSize();
    setGeometry(0, 0, screen.width(), screen.height());
    if (!isVisible()) FormResize();  // a hidden window gets its resize event only when shown
    StartupObserver::Trace(observer, "resized to the screen");
    LoadStoredView();
    StartupObserver::Trace(observer, "LoadView");
    QCoreApplication::processEvents();
    SetUpBuffers();
    StartupObserver::Trace(observer, "SetUpBuffers");
    move(0, 0);
    setWindowState(windowState() | Qt::WindowMaximized);
    for (int i = 1; i <= 10; ++i)
        if (ToolButton[i]) ToolButton[i]->setIcon(loader_.ToolbarIcon(kButtons[i].picture));
    SButton->SetPictures(loader_.ImageList2[0], loader_.ImageList2[0]);
    // The keyboard starts on the map: the arrows move it from the first key.
    Image1->setFocus();
    StartupObserver::Trace(observer, "InitMainWindow done");
}

void TForm1::SetUpBuffers() {
    const double ratio = devicePixelRatioF();
    display_.SetUpBuffers(ScreenColorDepth(), ScreenSize(), ScreenLogicalDpi(), ratio);
    Image1->SetPicture(&display_.ImagePicture(), ratio);
}

void TForm1::TakeMap(OpenedMap opened) {
    if (pendingLists_.valid()) pendingLists_.wait();  // of the map before
    // The lists need only the map: they are made on a thread of their own
    // until the street list takes them; at start-up meanwhile the window
    // builds its banner, balloon and cursors.
    std::shared_ptr<const TownMap> map = opened.Map ? opened.Map : std::make_shared<TownMap>();
    pendingLists_ = Workers().Start([map] { return BuildMapLists(*map); });
    lists_ = {};
    display_.SetMap(std::move(map));
    description_ = std::move(opened.Description);
    viewGroup_ = opened.ViewGroup;
    folder_ = std::move(opened.Folder);
    bundled_ = opened.Bundled;
    lastFoundStreet_.clear();
    about_.SetMapCredit(description_.Attribution, description_.Licence);
    // The lists and the field read the entries as this map's names read.
    const ShownText shown(display_.Map().Naming());
    StreetName->EntryText = [shown](std::string_view e) { return shown.Street(e); };
    HouseN->EntryText = [shown](std::string_view e) { return shown.House(e); };
    Search->MatchText = [shown](const search::AddressMatch& m) { return shown.Match(m); };
    setWindowTitle(TitleFor(description_.Name));
}

QString TForm1::TitleFor(const QString& mapName) {
    // A name is one line of a title bar, however map.ini spells it.
    const QString name = mapName.simplified().left(kLongestTitleName);
    return name.isEmpty() ? tr("Городская информационная система")
                          : tr("%1 — Городская информационная система").arg(name);
}

void TForm1::OpenMap(OpenedMap opened) {
    StoreView();  // the old map's view, in its own group
    if (InfoHint) InfoHint->ReleaseBalloon();
    TakeMap(std::move(opened));
    BuildBannerStrip();
    LayOutTopPanel();
    FillDirectories();
    display_.SetShift({0, 0});
    LoadStoredView();
    RenderAndShow();
}

void TForm1::LoadStoredView() {
    SettingsStore store(viewGroup_);
    display_.SetView(LoadView(store, display_.Map(), Image1->size(), RegionalDecimalSeparator()));
}

std::optional<std::filesystem::path> TForm1::DroppedPath(const QMimeData& mime) const {
    const QList<QUrl> urls = mime.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile() || !OnOpenFolder) return std::nullopt;
    return PathOfLocalUrl(urls.first());
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
    if (DroppedPath(*e->mimeData())) e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
    const std::optional<std::filesystem::path> dropped = DroppedPath(*e->mimeData());
    if (!dropped) return;
    e->acceptProposedAction();
    // Once the drop is over: the load runs its own splash and events.
    QMetaObject::invokeMethod(
        this, [this, named = *dropped] { OpenFolderOf(named); }, Qt::QueuedConnection);
}

void TForm1::OpenFolderOf(const std::filesystem::path& named) {
    if (!OnOpenFolder) return;
    RunWhenIdle([this, folder = MapFolderOf(named)] { OnOpenFolder(folder); });
}

void TForm1::StoreView() {
    SettingsStore store(viewGroup_);
    bool& reported = viewSaveFailureReported_;
    if (!SaveView(store, display_.CurrentView(), RegionalDecimalSeparator()) && !reported) {
        reported = true;
        fprintf(
            stderr, "Tarvelin: the view could not be saved to %s%s\n", qPrintable(store.Location()),
            qPrintable(store.Problem().isEmpty()
                           ? QString()
                           : ": " + store.Problem() + ", so the view is neither read nor saved"));
    }
}

void TForm1::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    StartupObserver::Trace(observer_, "FormDestroy");
    // The view goes to the store before anything is freed.
    StoreView();
    StartupObserver::Trace(observer_, "SaveView");
    delete InfoHint;
    InfoHint = nullptr;
    BannerBitmap = QImage();
    display_.FreeBuffers();
    if (pendingLists_.valid()) pendingLists_.wait();
    lists_ = {};
    display_.SetMap(nullptr);
}

void TForm1::resizeEvent(QResizeEvent*) { FormResize(); }

void TForm1::FormResize() {
    LayOut();
    LayOutTopPanel();
    SButton->move(Panel1->width() - SButton->width() - 4, Panel1->height() - SButton->height() - 4);
    SButton->raise();
    // A window moved to a screen of another pixel ratio draws at that ratio.
    if (display_.HasBuffers() && devicePixelRatioF() != display_.Ratio()) SetUpBuffers();
    display_.DiscardImagePicture();
    display_.SetImageSize(Image1->size());
    // Sizes the window has before it first shows are never seen.
    renderWhenShown_ = !isVisible();
    if (!renderWhenShown_) RenderAndShow();
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (renderWhenShown_) {
        renderWhenShown_ = false;
        RenderAndShow();
    }
    if (fillListsWhenShown_) {
        fillListsWhenShown_ = false;
        FillDirectories();
    }
}

void TForm1::WindowDisplay::RepaintImage() {
    form_.Image1->repaint();
    if (form_.trace_.Enabled())
        form_.trace_.Mark("map shown at scale " +
                          std::to_string(form_.display_.CurrentView().Scale));
}

void TForm1::SButtonClick() {
    // A dialog of the main window: it stays above it and goes with it.
    about_.winId();
    if (about_.windowHandle() && windowHandle())
        about_.windowHandle()->setTransientParent(windowHandle());
    TownApplication::RunModal(about_);
}

void TForm1::closeEvent(QCloseEvent* e) {
    e->ignore();
    TownApplication::Terminate();
}

void TForm1::changeEvent(QEvent* e) {
    // Minimising the main window takes every window of the program off the screen.
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() &&
                (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Tool))
                w->hide();
    if (e->type() == QEvent::WindowStateChange && isMinimized() && InfoHint)
        InfoHint->ReleaseBalloon();
    QWidget::changeEvent(e);
}

void TForm1::CreateInfoHint() {
    InfoHint = new TMyHint(this);
    // One activation gives the balloon the size every later one computes its shape from.
    InfoHint->ActivateHint(QRect(1, 1, -1, -1), " ");
    InfoHint->ReleaseBalloon();
}
