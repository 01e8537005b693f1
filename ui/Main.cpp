#include "ui/Main.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "model/StyleCheck.h"
#include "model/TownVars.h"
#include "platform/Screen.h"
#include "platform/ScreenCursor.h"
#include "platform/SettingsStore.h"
#include "render/Directory.h"
#include "render/FigureDrawing.h"
#include "render/Selection.h"
#include "render/View.h"
#include "resources/Resources.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/HintObj.h"
#include "ui/Load.h"
#include "ui/MonochromeCursor.h"
#include "ui/ViewAutosave.h"

namespace {

constexpr int kPanelHeight = 57;
constexpr int kBannerMinWindowWidth = 700;
constexpr const char* kNothingFound = "Ничего не найдено";

struct ToolbarButton {
    int left;
    bool check;
    const char* hint;
    int picture;
};
// Buttons 1-10; 5 and 8 are separators.
const ToolbarButton kButtons[11] = {
    {},
    {0, true, "Передвинуть карту", 0},
    {52, true, "Увеличить изображение", 1},
    {104, true, "Уменьшить изображение", 2},
    {156, true, "Получить информацию", 3},
    {208, false, nullptr, -1},
    {216, false, "Вся карта", 4},
    {268, false, "Снять выделение", 5},
    {320, false, nullptr, -1},
    {328, false, "Поиск здания", 6},
    {380, false, "Поиск улицы", 7},
};

QFont FormFont(int pixelHeight) {
    QFont f("MS Sans Serif");
    f.setPixelSize(pixelHeight);
    return f;
}

}  // namespace

TForm1::TForm1(TLoader& loader, TForm2& about) : loader_(loader), about_(about) {
    setWindowTitle(QString::fromUtf8("Городская информационная система"));
    setFont(FormFont(11));
    setAutoFillBackground(true);
    resize(747, 542);

    abcEdgePanel1 = new EdgePanel(this);
    ToolBar1 = new QWidget(abcEdgePanel1);
    ToolBar1->setGeometry(2, 2, 432, 53);
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    for (int i = 1; i <= 10; ++i) {
        const ToolbarButton& button = kButtons[i];
        if (!button.hint) continue;  // a separator: a gap of 8 pixels
        auto* b = new QToolButton(ToolBar1);
        b->setGeometry(button.left, 2, 52, 51);
        b->setIconSize(QSize(45, 45));
        b->setToolTip(QString::fromUtf8(button.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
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

    Label1 = new QLabel(QString::fromUtf8("Ул."), abcEdgePanel1);
    Label1->setGeometry(439, 2, 27, 24);
    Label1->setFont(FormFont(19));
    StreetName = new PickList(10, abcEdgePanel1);
    StreetName->setGeometry(468, 5, 159, 22);
    StreetName->setToolTip(QString::fromUtf8("Названия улиц"));
    connect(StreetName, &QComboBox::activated, this, [this] { StreetNameChange(); });
    StreetName->OnEnter = [this] { StreetNameKeyUp(13); };
    Label2 = new QLabel(QString::fromUtf8("№ дома"), abcEdgePanel1);
    Label2->setGeometry(435, 30, 71, 24);
    Label2->setFont(FormFont(19));
    HouseN = new PickList(16, abcEdgePanel1);
    HouseN->setGeometry(532, 30, 95, 22);
    HouseN->setToolTip(QString::fromUtf8("Номера домов"));
    HouseN->OnEnter = [this] { HouseNKeyUp(13); };
    Banner = new PaintBox(abcEdgePanel1);
    Banner->setGeometry(632, 2, 105, 53);
    Banner->setToolTip(QString::fromUtf8("Здесь может быть Ваша реклама"));

    Panel1 = new BevelPanel(this);
    Image1 = new MapImage(Panel1);
    Image1->SetPicture(&ImagePicture());
    Image1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { Image1MouseUp(b, x, y); };
    Image1->OnWheel = [this](int steps, int x, int y) { Image1MouseWheel(steps, x, y); };
    SButton = new ShapeButton(Panel1);
    SButton->resize(45, 45);
    SButton->setToolTip(QString::fromUtf8("Информация о программе"));
    connect(SButton, &QAbstractButton::clicked, this, [this] { SButtonClick(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    loader_.OnEdgeScrollTick = [this] { EdgeScrollStep(); };
    LayOut();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::LayOut() {
    const int w = width(), h = height();
    abcEdgePanel1->setGeometry(0, 0, w, kPanelHeight);
    Panel1->setGeometry(0, kPanelHeight, w, std::max(0, h - kPanelHeight));
    Image1->setGeometry(1, 1, std::max(0, Panel1->width() - 2), std::max(0, Panel1->height() - 2));
}

void TForm1::InitMainWindow() {
    TraceStep("InitMainWindow");
    SButton->setAttribute(Qt::WA_OpaquePaintEvent, false);  // 1
    BuildBannerStrip();                                     // 2
    QCoreApplication::processEvents();                      // 3
    CreateInfoHint();                                       // 4
    ButtonHeld = false;                                     // 5
    BackgroundColor = LoadStringResource(1).toInt();        // 6
    ShiftX = ShiftY = 0;                                    // 7
    MapBuffer.SetSize(0, 0);                                // 8: both buffers exist, empty
    PickBuffer.SetSize(0, 0);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13})  // 9
        SetCursorSlot(n, MonochromeCursor(n));
    Image1->SetCursorNumber(1);  // 10
    AnchorX = AnchorY = -1;      // 11
    DrawnFigures.clear();        // 12
    ClearSelection();
    Patterns.clear();
    QCoreApplication::processEvents();            // 13
    for (int n = 1; n <= kFillPatternCount; ++n)  // 14
        Patterns.push_back(LoadBitmapResource(QString("BITMAP%1").arg(n)));
    PatternBrush = QImage();            // 15
    QCoreApplication::processEvents();  // 16
    FillDirectories();                  // 17-19
    QCoreApplication::processEvents();  // 20
    const QSize screen = ScreenSize();  // 21
    setGeometry(0, 0, screen.width(), screen.height());
    if (!isVisible()) FormResize();  // a hidden window gets its resize event only when shown
    TraceStep("resized to the screen");
    LabelDpi = ScreenLogicalDpi();
    SettingsStore store("Town/Map");  // 22
    LoadView(store, Image1->width(), Image1->height(), RegionalDecimalSeparator());
    TraceStep("LoadView");
    QCoreApplication::processEvents();               // 23
    SetUpBuffers(ScreenColorDepth(), ScreenSize());  // 24
    TraceStep("SetUpBuffers");
    move(0, 0);                                           // 25
    setWindowState(windowState() | Qt::WindowMaximized);  // 26
    for (int i = 1; i <= 10; ++i)                         // 27
        if (ToolButton[i])
            ToolButton[i]->setIcon(
                QIcon(QPixmap::fromImage(loader_.ImageList1[kButtons[i].picture])));
    SButton->SetPictures(loader_.ImageList2[0], loader_.ImageList2[0]);
    TraceStep("InitMainWindow done");
}

void TForm1::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    TraceStep("FormDestroy");
    StoreView();
    TraceStep("SaveView");
    delete InfoHint;
    InfoHint = nullptr;
    BannerBitmap = QImage();
    MapBuffer.SetSize(0, 0);
    PickBuffer.SetSize(0, 0);
    PatternBrush = QImage();
    DrawnFigures.clear();
    FreeLayers();
    Patterns.clear();
    ClearSelection();
}

void TForm1::resizeEvent(QResizeEvent*) { FormResize(); }

void TForm1::FormResize() {
    LayOut();
    const bool wide = frameGeometry().width() >= kBannerMinWindowWidth;  // 1
    Banner->setVisible(wide);
    if (wide)
        Timer1->start();
    else
        Timer1->stop();
    if (wide) Banner->resize(width() - Banner->x() - 4, Banner->height());  // 2
    SButton->move(Panel1->width() - SButton->width() - 4,
                  Panel1->height() - SButton->height() - 4);  // 3
    SButton->raise();
    DiscardImagePicture();  // 4
    SetImageSize(Image1->size());
    RenderMapCounted();  // 5
    ShowView();
}

void TForm1::RenderMapCounted() {
    ++RenderCount;
    RenderMap();
}

void TForm1::RepaintImage() {
    Image1->repaint();
    Autosave.Notice();  // every change of the view ends in showing it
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

// ---- banner -------------------------------------------------------------------

void TForm1::BuildBannerStrip() {
    const QImage picture = LoadBitmapResource("BANNER");
    BannerBitmap = QImage(picture.width() + 2, picture.height(), QImage::Format_RGB32);
    BannerBitmap.fill(palette().color(QPalette::Button));
    QPainter p(&BannerBitmap);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
}

void TForm1::Timer1Timer() {
    if (BannerBitmap.isNull()) return;
    const int l = BannerBitmap.width();
    if (Tag == l) Tag = 0;
    ++Tag;
    QImage& box = Banner->Canvas();
    const int cw = box.width(), ch = box.height();
    QPainter p(&box);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Box column c shows strip column (Tag + c) modulo the strip's width.
    p.drawImage(QPoint(0, 0), BannerBitmap, QRect(Tag, 0, cw, ch));
    if (Tag > l - Banner->width())
        p.drawImage(QPoint(l - Tag, 0), BannerBitmap, QRect(0, 0, cw - l + Tag, ch));
    p.end();
    Banner->update();
}

// ---- hooks filled by later work -------------------------------------------------

void TForm1::CreateInfoHint() {
    InfoHint = new TMyHint(this);
    // One activation gives the balloon the size every later one computes its shape from.
    InfoHint->ActivateHint(QRect(1, 1, -1, -1), " ");
    InfoHint->ReleaseBalloon();
}

void TForm1::InfoClick(int x, int y) {
    const PickResult pick = PickFigure(x, y);
    if (!pick.found || (pick.layer->Name != LayerNames[0] && pick.layer->Name != LayerNames[2])) {
        ClearSelection();
        return;
    }
    const std::string& name = pick.layer->Names.at(static_cast<size_t>(pick.index));
    if (name == " ") return;  // nothing to show, and the selection stays
    SelectByName(*pick.layer, pick.index);
    const QPoint screen = Image1->mapToGlobal(QPoint(x, y));
    InfoHint->ActivateHint(QRect(screen.x(), screen.y(), 10 - screen.x(), 10 - screen.y()),
                           DisplayName(*pick.layer, pick.index));
    QCoreApplication::processEvents();
}

// ---- directories and find ------------------------------------------------------

void TForm1::FillDirectories() {
    FillStreetList();
    StreetName->setCurrentIndex(StreetName->count() > 0 ? 0 : -1);
    FillHouseList();
    HouseN->setCurrentIndex(-1);
}

void TForm1::FillStreetList() {
    StreetName->SetEntries(StreetEntries(FindLayer(LayerNames[2]), FindLayer(LayerNames[0])));
}

void TForm1::FillHouseList() {
    HouseN->SetEntries(HouseEntries(StreetName->Text(), FindLayer(LayerNames[2])));
}

void TForm1::StreetNameChange() {
    FillHouseList();
    HouseN->setCurrentIndex(-1);
}

void TForm1::StreetNameKeyUp(int key) {
    if (key == 13) ToolButton10Click();
}

void TForm1::HouseNKeyUp(int key) {
    if (key == 13) ToolButton9Click();
}

void TForm1::ToolButton9Click() {
    if (HouseN->currentIndex() < 0) return;
    const std::string name = BuildingName(StreetName->Text(), HouseN->Text());
    if (name.empty() || !ShowBuilding(name)) ShowFindMiss(HouseN);
}

void TForm1::ToolButton10Click() {
    if (!ShowStreet(StreetName->Text())) ShowFindMiss(StreetName);
}

bool TForm1::ShowBuilding(const std::string& name) {
    if (!ShowBuildingView(name, ImageWidth(), ImageHeight())) return false;
    RenderMapCounted();
    ShowView();
    return true;
}

bool TForm1::ShowStreet(const std::string& street) {
    if (!ShowStreetEntryView(street, ImageWidth(), ImageHeight())) return false;
    RenderMapCounted();
    ShowView();
    return true;
}

void TForm1::ShowFindMiss(QWidget* list) {
    // Said where the user is looking, and gone by itself: not worth a box.
    QToolTip::showText(list->mapToGlobal(QPoint(0, list->height())),
                       QString::fromUtf8(kNothingFound), list, QRect(), 2500);
}
