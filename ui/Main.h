#pragma once

// The main window: toolbar, street and house lists, banner, and the map
// image. It owns one map display (the map, the view, the buffers, the
// selection) and one state machine of the map tools; its handlers hand the
// events on to them.

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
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
#include "search/MapSearch.h"
#include "ui/BusyRender.h"
#include "ui/MapTools.h"
#include "ui/OpenedMap.h"
#include "ui/TopPanelLayout.h"
#include "ui/ViewAutosave.h"
#include "ui/widgets/EdgePanel.h"
#include "ui/widgets/MapImage.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/SearchField.h"
#include "ui/widgets/ShapeButton.h"
#include "ui/widgets/ToolbarButton.h"

class QMimeData;
class TLoader;
class TForm2;
class TMyHint;
class StartupObserver;

class TForm1 : public QWidget, private MapToolHost {
    Q_DECLARE_TR_FUNCTIONS(TForm1)

  public:
    // Draws and builds on `workers` (which outlives the window), or on a
    // pool of the display's own.
    TForm1(TLoader& loader, TForm2& about, tarvelin::WorkerPool* workers = nullptr);
    ~TForm1() override;  // runs FormDestroy

    // The one-time set-up, before the event loop starts, on the loaded map.
    // `observer`, when given, is told each step that start-up traces.
    void InitMainWindow(OpenedMap opened, StartupObserver* observer = nullptr);
    // Shows another map in place of this one: the old one's view is stored
    // and everything of it freed; the new one opens on its own stored view.
    void OpenMap(OpenedMap opened);
    // Asked to open the map of a folder dropped on the window or chosen with Ctrl+O.
    std::function<void(const std::filesystem::path&)> OnOpenFolder;
    // Ctrl+O: a map folder chosen in the open dialog opens as a dropped one does.
    void OpenMapFolder();
    // Saves the view, then frees everything the main window owns and the map.
    void FormDestroy();
    void FormResize();
    // The banner ticker's step (Timer1).
    void Timer1Timer();
    // Whether the map shown has a banner: the town's adverts beside the
    // program, a picture a folder names of its own, else none.
    bool HasBanner() const;
    // The window's title for a map of that name (none: the program's title alone).
    static QString TitleFor(const QString& mapName);
    // One edge-scroll step: the tool form's Timer1Timer.
    void EdgeScrollStep();

    // What the window shows.
    const tarvelin::MapDisplay& Display() const { return display_; }
    // The view is stored this long after it last changed.
    ViewAutosave& Autosave() { return autosave_; }
    // The helpers of the window's background work.
    tarvelin::WorkerPool& Workers() { return display_.Workers(); }
    // The folder's description of the map shown.
    const tarvelin::MapDescription& Description() const { return description_; }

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
    class WindowDisplay : public tarvelin::MapDisplay {
      public:
        WindowDisplay(TForm1& form, tarvelin::WorkerPool* workers)
            : tarvelin::MapDisplay(workers), form_(form) {}

      protected:
        void RepaintImage() override;

      private:
        TForm1& form_;
    };

    void LayOut();
    // The names a screen reader gives the controls.
    void NameControls();
    // Tab goes through the controls in the order they stand.
    void OrderTabs();
    // Tells a screen reader what the map shows: the whole map, or about the
    // street found last.
    void DescribeMap();
    // The first local file or folder dropped, when a drop can open a map.
    std::optional<std::filesystem::path> DroppedPath(const QMimeData& mime) const;
    // Opens the map of a folder, or of the folder that holds a file, once no render is under way.
    void OpenFolderOf(const std::filesystem::path& named);
    // The buffers at the screen's colour depth and the window's pixel ratio.
    void SetUpBuffers();
    void SButtonClick();
    // The strip of the map's banner; none for a map without one.
    void BuildBannerStrip();
    // Where the top panel's controls stand now (ui/TopPanelLayout.h).
    TopPanelLayout TopPanel() const;
    // The banner beside the lists and the address field, where a whole card
    // of it fits; without one, they take its room.
    void LayOutTopPanel();
    // The window keeps the toolbar, the lists and the address field whole.
    void SetSmallestSize();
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
    // The image's cursor and marks for the tool chosen.
    void ShowTool(MapTool tool);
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
    // the drawing (and `beforeEvents`) is done (RenderBusily).
    void RenderMap(const std::function<void()>& beforeEvents = {}) override;
    void ShowView() override;
    void RenderAndShow();

    // The info click, the lists and the finds.
    void InfoClick(int x, int y) override;
    void FillDirectories();
    void FillStreetList();
    void FillHouseList();
    // A match of the address field: the lists set to it and its find run.
    void SearchChosen(const tarvelin::search::AddressMatch& match);
    // A match of the address field: an address as above, or a place shown.
    void SearchChosen(const tarvelin::search::SearchMatch& match);
    // What the address field finds, the places nearest the middle of the view first.
    std::vector<tarvelin::search::SearchMatch> FindInMap(const QString& typed) const;
    // Shows a place as find building shows a building, the building that
    // holds it selected and the place highlighted.
    void ShowPlace(size_t place);
    // The info click on a place's symbol: the place highlighted and named, with
    // its kind, in the balloon. False, doing nothing, where no symbol is.
    bool PlaceInfoClick(int x, int y);
    // Opens the balloon at image point (x, y) with the text, and the point's
    // latitude and longitude on a geo-referenced map.
    void OpenBalloon(int x, int y, const QString& text);
    void StreetNameChange();
    void StreetNameKeyUp(int key);
    void HouseNKeyUp(int key);
    // Shows the view and the selection a find gave (find building, or find
    // street: a street entry's road or its buildings) and keeps its street;
    // with no view, says so by `list`, changing nothing.
    void ShowFound(const std::optional<tarvelin::View>& view, tarvelin::FigureRefs selection,
                   QWidget* list);
    // Says briefly, by the list, that a find found nothing.
    void ShowFindMiss(QWidget* list);
    // The balloon's text for the pick at image point (x, y): the name, and
    // on a second line the latitude and longitude of the point on a
    // geo-referenced map.
    QString BalloonText(const QString& name, int x, int y) const;

    // What the map tools ask of the window.
    MapTool ChosenTool() const override;
    const tarvelin::View& CurrentView() const override { return display_.CurrentView(); }
    void SetView(const tarvelin::View& view) override { display_.SetView(view); }
    QSize ImageSize() const override { return display_.ImageSize(); }
    QSize BufferSize() const override { return display_.BufferSize(); }
    QPoint Shift() const override { return display_.Shift(); }
    void SetShift(QPoint shift) override { display_.SetShift(shift); }
    int ScreenCursor() const override;
    void SetScreenCursor(int number) override;
    void SetImageCursor(int number) override;
    void SetEdgeTimer(bool running) override;
    tarvelin::Canvas& ImageCanvas() override { return display_.ImagePicture().GetCanvas(); }
    double DevicePixelRatio() const override { return display_.Ratio(); }
    tarvelin::View WholeMapView() const override;
    void UpdateImage() override;

    TLoader& loader_;
    TForm2& about_;
    // With TOWNMAP_TRACE=1: the first figure drawn, and every map shown.
    tarvelin::ProgramTrace trace_{"townmap"};
    WindowDisplay display_;
    TMapTools tools_{*this};
    ViewAutosave autosave_;
    StartupObserver* observer_ = nullptr;
    tarvelin::MapDescription description_;
    QString viewGroup_ = tarvelin::kDefaultViewGroup;
    std::filesystem::path folder_;
    bool bundled_ = true;
    bool bannerBuilt_ = false;
    static constexpr int kLongestTitleName = 200;  // characters
    std::string lastFoundStreet_;  // of the last successful find, in the map's encoding
    // The lists of the map shown, once made; made meanwhile on a thread of their own.
    tarvelin::MapLists lists_;
    std::future<tarvelin::MapLists> pendingLists_;
    bool destroyed_ = false;
    bool viewSaveFailureReported_ = false;
    RenderState render_;  // of the render under way, if any
    // A resize while the window is hidden renders nothing: the render waits
    // for the window to show, at the size it shows at.
    bool renderWhenShown_ = false;
    bool fillListsWhenShown_ = false;
};
