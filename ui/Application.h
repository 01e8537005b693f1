#pragma once

// The application object: the start-up and shutdown order, the general error
// handler that shows any error escaping an event handler and goes on, modal
// boxes, and the request to terminate.

#include <QApplication>
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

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
    // Shows a dialog modally. Tests put a handler in place of the user.
    static int RunModal(QDialog& dialog);
    static void SetModalHandler(std::function<int(QDialog&)> handler);

    // Asks the application to end; taken up when window messages next run,
    // so a request during start-up ends the event loop as soon as it starts.
    static void Terminate();
    static bool Terminated();
    static void ResetTermination();
};

// Where the program finds its map: the folder "Tarvelin" beside the program file.
std::string DataFolder();
// Tests point the program at a fixture folder instead.
void SetDataFolderForTests(const std::string& folder);

// Records the start-up steps when a test gives a list to record them in.
void TraceStep(const std::string& step);
void SetStartupTrace(std::vector<std::string>* trace);
// Runs `handler` as the first thing of the event loop (tests drive the program from there).
void SetEventLoopStartHandler(std::function<void()> handler);

// The program: splash and load, the three lasting forms, the main window's
// set-up, the event loop, and the release of everything at the end.
int RunProgram(TownApplication& app);
