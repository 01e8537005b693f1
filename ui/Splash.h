#pragma once

// The splash screen: shows a picture and a progress bar while the map loads.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "model/MapLoader.h"
#include "ui/widgets/GradientProgressBar.h"

class TSplashScreen : public QWidget, private tarvelin::MapLoadObserver {
  public:
    explicit TSplashScreen(QWidget* parent = nullptr);

    // Centres the form on the screen.
    void FormCreate();
    // The load: the five layers from `dataFolder`, the progress after each, the
    // data check. A load error goes to the application's error handler; the
    // map is returned as far as it loaded. With `start`, the layers are read
    // at once by jobs it starts, the splash painting meanwhile.
    std::shared_ptr<const tarvelin::TownMap> FormActivate(const std::filesystem::path& dataFolder,
                                                          const tarvelin::StartJob& start = {});
    // Every 100 ms: the bar creeps on by one.
    void Timer1Timer();
    // A load that replaces a shown map: a failed data check is reported and
    // the program goes on with the map it has, instead of ending.
    void SetReplacingMap(bool replacing) { replacingMap_ = replacing; }
    // Whether the last load failed: an error or a failed data check.
    bool LoadFailed() const { return loadFailed_; }

    GradientProgressBar* ProgressBar1;
    QLabel* Image1;
    QTimer* Timer1;

  private:
    void SetProgress(int position) override;
    void ShowDataCheckMessage(int layerIndex, const std::string& message) override;
    void ProcessPendingEvents() override;

    bool replacingMap_ = false;
    bool loadFailed_ = false;
};
