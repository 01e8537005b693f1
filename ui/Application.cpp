#include "ui/Application.h"

#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "platform/FreeMemory.h"
#include "platform/MapDescription.h"
#include "platform/NativePath.h"
#include "render/StoredView.h"
#include "resources/Pictures.h"
#include "ui/About.h"
#include "ui/Load.h"
#include "ui/Main.h"
#include "ui/RecentMaps.h"
#include "ui/Splash.h"

using namespace tarvelin;

QIcon ProgramWindowIcon() {
    if (QIcon::hasThemeIcon("townmap")) return QIcon::fromTheme("townmap");
    QIcon drawn;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        drawn.addPixmap(QPixmap::fromImage(ProgramIcon(size)));
    return drawn;
}

TownApplication::TownApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The application's name is also the window's class, which the desktop
    // entry names (StartupWMClass); the entry's own name is the id.
    setApplicationName("Tarvelin");
    setOrganizationName("Brevant");
    setDesktopFileName(TARVELIN_APP_ID);
    setWindowIcon(ProgramWindowIcon());
    // The forms' fonts, on a system that lacks them.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

namespace {

// Shows the exception being handled; called only from a catch block.
void ShowCaughtError() {
    try {
        throw;
    } catch (const std::exception& e) {
        TownApplication::ShowError(QString::fromStdString(e.what()));
    } catch (...) {
        TownApplication::ShowError(
            QCoreApplication::translate("TownApplication", "Неизвестная ошибка"));
    }
}

}  // namespace

bool TownApplication::notify(QObject* receiver, QEvent* event) {
    // No step object here: this runs for every event.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtError();
        return false;
    }
}

void TownApplication::RunGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        ShowCaughtError();
    }
}

QString TownApplication::Title() { return "Tarvelin"; }

namespace {

// The widest line of an error box, logical pixels: a longer one (a deep
// path) is cut in its middle, so that both its start and its end show.
constexpr int kWidestErrorLine = 640;

QString ElidedLines(const QString& text, const QFontMetrics& metrics) {
    QStringList lines = text.split('\n');
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideMiddle, kWidestErrorLine);
    return lines.join('\n');
}

}  // namespace

void TownApplication::ShowError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok);
    const QString shown = ElidedLines(message, QFontMetrics(box.font()));
    // The whole text stays at hand, under the box's details.
    if (shown != message) {
        box.setText(shown);
        box.setDetailedText(message);
    }
    RunModal(box);
}

TownApplication* TownApplication::Instance() {
    return dynamic_cast<TownApplication*>(QCoreApplication::instance());
}

int TownApplication::RunModal(QDialog& dialog) {
    TownApplication* app = Instance();
    if (app && app->dialogRunner_) return app->dialogRunner_(dialog);
    return dialog.exec();
}

void TownApplication::Terminate() {
    if (TownApplication* app = Instance()) app->terminated_ = true;
    QCoreApplication::quit();  // ends a running event loop; before it runs, the flag does
}

std::filesystem::path DefaultDataFolder() { return ProgramFolder() / "Tarvelin" / ""; }

namespace {

// The map of a folder as the window opens it; the splash's load reads the layers.
OpenedMap OpenedFolder(std::shared_ptr<const TownMap> map, const std::filesystem::path& folder) {
    OpenedMap opened(std::move(map));
    QString problem;
    opened.Description = ReadMapDescription(folder, &problem);
    if (!problem.isEmpty()) std::fprintf(stderr, "Tarvelin: %s\n", qPrintable(problem));
    opened.ViewGroup = StoredViewGroup(folder, DefaultDataFolder());
    opened.Bundled = opened.ViewGroup == kDefaultViewGroup;  // however the folder is named
    opened.Folder = folder;
    return opened;
}

// A dropped folder's load, with the splash over the window, which takes no
// input meanwhile. A load that fails keeps the map shown.
void ReopenWithSplash(TForm1& window, const std::filesystem::path& folder) {
    window.setEnabled(false);
    std::shared_ptr<const TownMap> map;
    bool failed = true;
    {
        TSplashScreen splash;
        splash.SetReplacingMap(true);
        splash.show();
        splash.repaint();
        TownApplication::RunGuarded([&] {
            map = splash.FormActivate(folder, JobsOn(window.Workers()));
            failed = splash.LoadFailed();
        });
    }
    window.setEnabled(true);
    if (!failed) {
        window.OpenMap(OpenedFolder(std::move(map), folder));
        RememberOpenedMap(folder);
    }
    map.reset();
    ReturnFreeMemory();  // the old map's, and the load's
}

}  // namespace

int RunProgram(TownApplication& app, const ProgramOptions& options) {
    // The program's one set of helpers: the load, the lists, the index, the bands.
    WorkerPool workers(WorkerPool::DefaultThreads());
    app.ResetTermination();
    app.SetDialogRunner(options.dialogRunner);
    const std::filesystem::path folder =
        options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder;
    // The splash; its first activation loads the map.
    auto* splash = new TSplashScreen();
    StartupObserver::Trace(options.observer, "splash");
    splash->show();
    splash->repaint();
    // Start-up runs outside the event loop's handler: its steps are guarded
    // alike, so an error is shown and start-up goes on.
    std::shared_ptr<const TownMap> map;
    TownApplication::RunGuarded([&] { map = splash->FormActivate(folder, JobsOn(workers)); });
    if (!splash->LoadFailed()) RememberOpenedMap(folder);
    StartupObserver::Trace(options.observer, "load");
    // The tool form, the About box, the main window.
    auto* loader = new TLoader();
    StartupObserver::Trace(options.observer, "loader");
    auto* about = new TForm2();
    StartupObserver::Trace(options.observer, "about");
    auto* form1 = new TForm1(*loader, *about, &workers);
    StartupObserver::Trace(options.observer, "form1");
    QCoreApplication::processEvents();
    TownApplication::RunGuarded(
        [&] { form1->InitMainWindow(OpenedFolder(std::move(map), folder), options.observer); });
    form1->OnOpenFolder = [form1](const std::filesystem::path& dropped) {
        ReopenWithSplash(*form1, dropped);
    };
    splash->hide();
    delete splash;
    StartupObserver::Trace(options.observer, "splash freed");
    // The event loop: showing the tool form shows the main window.
    loader->ShowMainWindow = [form1] { form1->show(); };
    TownApplication::RunGuarded([&] { loader->FormShow(); });
    ReturnFreeMemory();  // what the load and the first render no longer need
    StartupObserver::Trace(options.observer, "event loop");
    int code = 0;
    if (app.Terminated()) {
        QCoreApplication::processEvents();  // the main window shows for a moment
    } else {
        if (options.whenRunning) QTimer::singleShot(0, &app, options.whenRunning);
        code = app.exec();
    }
    StartupObserver::Trace(options.observer, "shutdown");
    TownApplication::RunGuarded([&] { form1->FormDestroy(); });  // saves the view first
    delete form1;
    delete about;
    delete loader;
    app.SetDialogRunner(nullptr);
    return code;
}
