#pragma once

// The main window: toolbar, street and house lists, banner, and the map
// image. It owns one map display (the map, the view, the buffers, the
// selection) and one state machine of the map tools; its handlers hand the
// events on to them.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "platform/ProgramTrace.h"
#include "platform/WorkerPool.h"
#include "render/MapDisplay.h"
#include "search/MapLists.h"
#include "ui/MapTools.h"
#include "ui/OpenedMap.h"
#include "ui/ViewAutosave.h"
#include "ui/widgets/EdgePanel.h"
#include "ui/widgets/MapImage.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/SearchField.h"
#include "ui/widgets/ShapeButton.h"

class QMimeData;
class TLoader;
class TForm2;
class TMyHint;
class StartupObserver;

class TForm1 : public QWidget, private MapToolHost {
  public:
    // Draws and builds on `workers` (which outlives the window), or on a
    // pool of the display's own.
    TForm1(TLoader& loader, TForm2& about, WorkerPool* workers = nullptr);
    ~TForm1() override;  // runs FormDestroy

    // The one-time set-up, before the event loop starts, on the loaded map.
    // `observer`, when given, is told each step that start-up traces.
    void InitMainWindow(OpenedMap opened, StartupObserver* observer = nullptr);
    // Shows another map in place of this one: the old one's view is stored
    // and everything of it freed; the new one opens on its own stored view.
    void OpenMap(OpenedMap opened);
    // Asked to open the map of a folder dropped on the window.
    std::function<void(const std::filesystem::path&)> OnOpenFolder;
    // Saves the view, then frees everything the main window owns and the map.
    void FormDestroy();
    void FormResize();
    // The banner ticker's step (Timer1).
    void Timer1Timer();
    // One edge-scroll step: the tool form's Timer1Timer.
    void EdgeScrollStep();

    // What the window shows, and the state of its tools.
    const MapDisplay& Display() const { return display_; }
    const TMapTools& Tools() const { return tools_; }
    // The view is stored this long after it last changed.
    ViewAutosave& Autosave() { return autosave_; }
    // The helpers of the window's background work.
    WorkerPool& Workers() { return display_.Workers(); }
    // The folder's description of the map shown.
    const MapDescription& Description() const { return description_; }

    // Sharing the view: Ctrl+C copies the balloon's text while it shows and
    // the view's picture otherwise; Ctrl+S saves the picture as a PNG; Ctrl+P
    // prints it. The picture carries the credit and the scale bar.
    QImage MapPicture() const;
    void CopyView();
    void SaveViewPicture();
    void PrintView();
    // The file name Ctrl+S offers: after the street found last, or the folder.
    QString DefaultPictureName() const;

    // Controls, by their form names.
    EdgePanel* abcEdgePanel1;
    QWidget* ToolBar1;
    std::array<QToolButton*, 11> ToolButton{};  // 1..10; [0] unused
    QButtonGroup* ToolGroup;
    QLabel* Label1;
    PickList* StreetName;
    QLabel* Label2;
    PickList* HouseN;
    SearchField* Search;  // the address typed as one line
    PaintBox* Banner;
    BevelPanel* Panel1;
    MapImage* Image1;
    ShapeButton* SButton;
    QTimer* Timer1;
    TMyHint* InfoHint = nullptr;

    // The banner strip and its scroll position.
    QImage BannerBitmap;
    int Tag = 0;

  protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;

  private:
    // The display of the main window: shows each new picture at once.
    class WindowDisplay : public MapDisplay {
      public:
        WindowDisplay(TForm1& form, WorkerPool* workers) : MapDisplay(workers), form_(form) {}

      protected:
        void RepaintImage() override;

      private:
        TForm1& form_;
    };

    void LayOut();
    // The first local file or folder dropped, when a drop can open a map.
    std::optional<std::filesystem::path> DroppedPath(const QMimeData& data) const;
    // The buffers at the screen's colour depth and the window's pixel ratio.
    void SetUpBuffers();
    void SButtonClick();
    void BuildBannerStrip();
    void CreateInfoHint();
    void StoreView();
    // The map, its description and its stored view, shown in the window.
    void TakeMap(OpenedMap opened);
    // The view stored in the map's group, for the image's size.
    void LoadStoredView();
    void CreateShortcuts();
    // Runs a command now, or once the render under way is done: a command
    // from a key typed during a render would see half of its view.
    void RunWhenIdle(const std::function<void()>& command);

    // Tools and the mouse.
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);
    void Image1MouseWheel(int steps, int x, int y);
    void Image1KeyDown(QKeyEvent* e);
    // Renders with the hourglass showing, and lets pending events run once
    // the drawing (and `beforeEvents`) is done, before the cursor is restored:
    // clicks made meanwhile are dropped.
    void RenderMap(const std::function<void()>& beforeEvents = {}) override;
    void ShowView() override;
    void RenderAndShow();

    // The info click, the lists and the finds.
    void InfoClick(int x, int y) override;
    void FillDirectories();
    void FillStreetList();
    void FillHouseList();
    // A match of the address field: the lists set to it and its find run.
    void SearchChosen(const search::AddressMatch& match);
    void StreetNameChange();
    void StreetNameKeyUp(int key);
    void HouseNKeyUp(int key);
    // Shows the view a find gave (find building, or find street: a street
    // entry's road or its buildings) and keeps its street; with none, says so
    // by `list`, changing nothing.
    void ShowFound(const std::optional<View>& view, QWidget* list);
    // Says briefly, by the list, that a find found nothing.
    void ShowFindMiss(QWidget* list);
    // The balloon's text for the pick at image point (x, y): the name, and
    // on a second line the latitude and longitude of the point on a
    // geo-referenced map.
    QString BalloonText(const QString& name, int x, int y) const;

    // What the map tools ask of the window.
    MapTool ChosenTool() const override;
    View& CurrentView() override { return display_.CurrentView; }
    QSize ImageSize() const override { return display_.ImageSize(); }
    QSize BufferSize() const override;
    QPoint Shift() const override { return {display_.ShiftX, display_.ShiftY}; }
    void SetShift(QPoint shift) override;
    int ScreenCursor() const override;
    void SetScreenCursor(int number) override;
    int ImageCursor() const override;
    void SetImageCursor(int number) override;
    bool EdgeTimerActive() const override;
    void SetEdgeTimer(bool running) override;
    Canvas& ImageCanvas() override { return display_.ImagePicture().GetCanvas(); }
    double DevicePixelRatio() const override { return display_.Ratio(); }
    View WholeMapView() const override;
    void UpdateImage() override;

    TLoader& loader_;
    TForm2& about_;
    // With TOWNMAP_TRACE=1: the first figure drawn, and every map shown.
    ProgramTrace trace_{"townmap"};
    WindowDisplay display_;
    TMapTools tools_{*this};
    ViewAutosave autosave_;
    StartupObserver* observer_ = nullptr;
    MapDescription description_;
    QString viewGroup_ = kDefaultViewGroup;
    std::filesystem::path folder_;
    std::string lastFoundStreet_;  // of the last successful find, Windows-1251
    // The lists of the map shown, once made; made meanwhile on a thread of their own.
    MapLists lists_;
    std::future<MapLists> pendingLists_;
    bool destroyed_ = false;
    bool viewSaveFailureReported_ = false;
    bool rendering_ = false;
    // A resize while the window is hidden renders nothing: the render waits
    // for the window to show, at the size it shows at.
    bool renderWhenShown_ = false;
    bool fillListsWhenShown_ = false;
    // A render begun in the middle of a pan or a scroll lets events run:
    // moves and ticks among them wait for the next ones instead of starting
    // renders of their own inside it.
    bool midPanRender_ = false;
};
