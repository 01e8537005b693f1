#include "ui/Application.h"

#include <QFont>
#include <QMessageBox>
#include <QTimer>
#include <exception>

#include "resources/Pictures.h"
#include "ui/About.h"
#include "ui/Load.h"
#include "ui/Main.h"
#include "ui/Splash.h"

namespace {

bool terminated = false;
std::function<int(QDialog&)> modalHandler;
std::vector<std::string>* startupTrace = nullptr;
std::string dataFolderForTests;
std::function<void()> eventLoopStartHandler;

}  // namespace

TownApplication::TownApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Tarvelin");
    setOrganizationName("Brevant");
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon(64))));
    // The forms' fonts, on a system that lacks them.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

bool TownApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TownApplication::RunGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    } catch (...) {
        ShowError("Unknown error");
    }
}

QString TownApplication::Title() { return "Tarvelin"; }

void TownApplication::ShowError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok);
    RunModal(box);
}

int TownApplication::RunModal(QDialog& dialog) {
    if (modalHandler) return modalHandler(dialog);
    return dialog.exec();
}

void TownApplication::SetModalHandler(std::function<int(QDialog&)> handler) {
    modalHandler = std::move(handler);
}

void TownApplication::Terminate() {
    terminated = true;
    QCoreApplication::quit();  // ends a running event loop; before it runs, the flag does
}

bool TownApplication::Terminated() { return terminated; }
void TownApplication::ResetTermination() { terminated = false; }

std::string DataFolder() {
    if (!dataFolderForTests.empty()) return dataFolderForTests;
    return (QCoreApplication::applicationDirPath() + "/Tarvelin/").toStdString();
}

void SetDataFolderForTests(const std::string& folder) { dataFolderForTests = folder; }

void TraceStep(const std::string& step) {
    if (startupTrace) startupTrace->push_back(step);
}

void SetStartupTrace(std::vector<std::string>* trace) { startupTrace = trace; }

void SetEventLoopStartHandler(std::function<void()> handler) {
    eventLoopStartHandler = std::move(handler);
}

int RunProgram(TownApplication& app) {
    TownApplication::ResetTermination();
    // 1. The splash; its first activation loads the map.
    auto* splash = new TSplashScreen();
    TraceStep("splash");
    splash->show();
    splash->repaint();
    // Start-up runs outside the event loop's handler: its steps are guarded
    // alike, so an error is shown and start-up goes on.
    TownApplication::RunGuarded([&] { splash->FormActivate(DataFolder()); });
    TraceStep("load");
    // 2-4. The tool form, the About box, the main window.
    auto* loader = new TLoader();
    TraceStep("loader");
    auto* about = new TForm2();
    TraceStep("about");
    auto* form1 = new TForm1(*loader, *about);
    TraceStep("form1");
    QCoreApplication::processEvents();
    TownApplication::RunGuarded([&] { form1->InitMainWindow(); });
    splash->hide();
    delete splash;
    TraceStep("splash freed");
    // The event loop: showing the tool form shows the main window.
    loader->ShowMainWindow = [form1] { form1->show(); };
    TownApplication::RunGuarded([&] { loader->FormShow(); });
    TraceStep("event loop");
    int code = 0;
    if (TownApplication::Terminated()) {
        QCoreApplication::processEvents();  // the main window shows for a moment
    } else {
        if (eventLoopStartHandler) QTimer::singleShot(0, &app, eventLoopStartHandler);
        code = app.exec();
    }
    TraceStep("shutdown");
    TownApplication::RunGuarded([&] { form1->FormDestroy(); });  // saves the view first
    delete form1;
    delete about;
    delete loader;
    return code;
}
