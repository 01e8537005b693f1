#pragma once

// The application object: the start-up and shutdown order, the general error
// handler that shows any error escaping an event handler and goes on, modal
// boxes, and the request to terminate.

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

// The program's icon as the desktop's icon theme holds it (installed with the
// desktop entry), else as the program draws it.
QIcon ProgramWindowIcon();

class TownApplication : public QApplication {
  public:
    TownApplication(int& argc, char** argv);

    // Every event goes through here: an exception escaping a handler is
    // shown in a message box and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
    // Runs a step; an exception escaping it is shown like one escaping a handler.
    static void RunGuarded(const std::function<void()>& step);

    static QString Title();
    // A message box with the error icon and the application's title.
    static void ShowError(const QString& message);
    // Shows a dialog modally, through the runner of dialogs if one is set.
    static int RunModal(QDialog& dialog);
    // Who answers the program's modal dialogs: the user (none set) or, for
    // a scripted run, a function.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { dialogRunner_ = std::move(runner); }

    // Asks the application to end; taken up when window messages next run,
    // so a request during start-up ends the event loop as soon as it starts.
    static void Terminate();
    bool Terminated() const { return terminated_; }
    void ResetTermination() { terminated_ = false; }

  private:
    static TownApplication* Instance();

    bool terminated_ = false;
    std::function<int(QDialog&)> dialogRunner_;
};

// Told each step of start-up and shutdown, by name, as it happens.
class StartupObserver {
  public:
    virtual ~StartupObserver() = default;
    virtual void Step(const std::string& name) = 0;
    // Tells `observer` the step, if there is one watching.
    static void Trace(StartupObserver* observer, const std::string& name) {
        if (observer) observer->Step(name);
    }
};

// How the program runs: where its map is, and who watches.
struct ProgramOptions {
    // The data folder; by default "Tarvelin" beside the program file.
    std::filesystem::path dataFolder;
    StartupObserver* observer = nullptr;
    // Runs as the first thing of the event loop.
    std::function<void()> whenRunning;
    // Answers the modal dialogs instead of the user.
    std::function<int(QDialog&)> dialogRunner;
};

// Where the program finds its map: the folder "Tarvelin" beside the program file.
std::filesystem::path DefaultDataFolder();

// The program: splash and load, the three lasting forms, the main window's
// set-up, the event loop, and the release of everything at the end.
int RunProgram(TownApplication& app, const ProgramOptions& options = {});
