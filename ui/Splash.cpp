/*
 * Shows a picture and a progress bar while a map loads, and reports what went wrong. The window
 * passes itself to the loader as its observer: the loader's calls move the bar, let pending events
 * run and announce a failed data check. Once the loader returns, errors and milder faults are
 * shown in turn, and the map is handed over even after an error. The failure flag covers one load
 * and is to be read after it.
 */
#include "ui/Splash.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "model/Rounding.h"
#include "model/TownMap.h"
#include "resources/Resources.h"
#include "ui/Application.h"
#include "ui/LoadErrorMessage.h"

using namespace tarvelin;

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setWindowTitle("SplashScreen");
    setFixedSize(459, 328);
    setAutoFillBackground(true);
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 458, 305);
    Image1->setPixmap(QPixmap::fromImage(LoadBitmapResource("SPLASH", devicePixelRatioF())));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgressBar1 = new GradientProgressBar(this);
    ProgressBar1->setGeometry(2, 306, 453, 20);
    ProgressBar1->SetRange(0, 100);
    ProgressBar1->SetPosition(100);  // full until the first layer is loaded
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    // Comes after setFixedSize, because the centring uses the window's width and height.
    FormCreate();
}

void TSplashScreen::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // An odd difference leaves half a pixel: on a screen 1920 wide, (1920 - 459) / 2 is 730.5,
    // hence the rounding.
    move(tarvelin::RoundToInt32((screen.width() - width()) / 2.0),
         tarvelin::RoundToInt32((screen.height() - height()) / 2.0));
}

std::shared_ptr<const TownMap> TSplashScreen::FormActivate(const std::filesystem::path& dataFolder,
                                                           const StartJob& start) {
    // Cleared before the load, since ShowDataCheckMessage may set it while LoadMap runs.
    loadFailed_ = false;
    MapLoad load = LoadMap(dataFolder, this, start);
    const MapLoadReport& report = load.Report;
    if (report.LoadError) {
        loadFailed_ = true;
        // A negative FailedLayer means that no layer is to blame, and the message then gets an
        // empty layer name instead of an index outside LayerNames.
        TownApplication::ShowError(LoadErrorMessage(
            LoadErrorText(report.Fault, *report.LoadError), dataFolder,
            report.FailedLayer >= 0 ? LayerNames[static_cast<size_t>(report.FailedLayer)] : ""));
    }
    // Once, not per render: the map is drawn all the same.
    if (!report.StyleFaults.empty() || report.PlacesProblem) {
        // Style and places faults share one box, a line for each style fault, and leave
        // loadFailed_ alone. Trimming drops the line break after the last one.
        QString text;
        for (const StyleFault& fault : report.StyleFaults) text += StyleFaultText(fault) + "\n";
        if (report.PlacesProblem)
            text += PlacesFaultText(*report.PlacesProblem, report.PlacesWarning.value_or(""));
        QMessageBox box(QMessageBox::Warning, TownApplication::Title(), text.trimmed(),
                        QMessageBox::Ok, this);
        TownApplication::RunModal(box);
    }
    // The map is moved out last, when the report held in the same object has been used.
    return std::make_shared<const TownMap>(std::move(load.Map));
}

// The timer ticks only while events are processed, so during a load the creeping depends on
// ProcessPendingEvents or a modal box.
void TSplashScreen::Timer1Timer() { ProgressBar1->SetPosition(ProgressBar1->Position() + 1); }

void TSplashScreen::SetProgress(int position) { ProgressBar1->SetPosition(position); }

void TSplashScreen::ShowDataCheckMessage(int layerIndex, const std::string&) {
    QMessageBox box(QMessageBox::NoIcon, TownApplication::Title(), DataCheckText(layerIndex),
                    QMessageBox::Ok, this);
    TownApplication::RunModal(box);
    loadFailed_ = true;
    // Reached once the box is closed; with a map to go back to, the flag alone tells the caller of
    // the failure.
    if (!replacingMap_) TownApplication::Terminate();
}

void TSplashScreen::ProcessPendingEvents() { QCoreApplication::processEvents(); }
