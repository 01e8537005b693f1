#pragma once

// The main window: toolbar, street and house lists, banner, and the map
// image with its tools. It is the map's display (buffers, render, view).

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "platform/Bitmap.h"
#include "render/MapDisplay.h"
#include "ui/ViewAutosave.h"
#include "ui/widgets/EdgePanel.h"
#include "ui/widgets/MapImage.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/ShapeButton.h"

class TLoader;
class TForm2;
class TMyHint;

enum class MapTool { Pan, ZoomIn, ZoomOut, Info };

class TForm1 : public QWidget, public MapDisplay {
  public:
    TForm1(TLoader& loader, TForm2& about);
    ~TForm1() override;  // runs FormDestroy

    // The one-time set-up, before the event loop starts.
    void InitMainWindow();
    // Saves the view, then frees everything the main window owns and the layers.
    void FormDestroy();
    void FormResize();
    void SButtonClick();

    // Banner ticker.
    void BuildBannerStrip();
    void Timer1Timer();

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
    // The mouse wheel zooms about the pointer, one zoom step a notch.
    void Image1MouseWheel(int steps, int x, int y);
    void BeginEdgeScroll();
    void EdgeScrollStep();  // the tool form's Timer1Timer
    MapTool ChosenTool() const;
    void ZoomInAt(int x, int y);
    void ZoomOutAt(int x, int y);
    void ZoomToRect(int a, int b);

    // Filled by the identification and directory work: the info click, the
    // balloon's first activation and the street and house lists.
    void InfoClick(int x, int y);
    void CreateInfoHint();
    void FillDirectories();
    // The street and house lists, and the find commands.
    void FillStreetList();
    void FillHouseList();
    void StreetNameChange();
    void StreetNameKeyUp(int key);
    void HouseNKeyUp(int key);
    // False, changing nothing, when there is nothing to show.
    bool ShowBuilding(const std::string& name);
    // Find street for a street entry: its road, or its buildings.
    bool ShowStreet(const std::string& street);
    // Says briefly, by the list, that a find found nothing.
    void ShowFindMiss(QWidget* list);

    // Controls, by their form names.
    EdgePanel* abcEdgePanel1;
    QWidget* ToolBar1;
    std::array<QToolButton*, 11> ToolButton{};  // 1..10; [0] unused
    QButtonGroup* ToolGroup;
    QLabel* Label1;
    PickList* StreetName;
    QLabel* Label2;
    PickList* HouseN;
    PaintBox* Banner;
    BevelPanel* Panel1;
    MapImage* Image1;
    ShapeButton* SButton;
    QTimer* Timer1;
    TMyHint* InfoHint = nullptr;

    // The banner strip and its scroll position.
    QImage BannerBitmap;
    int Tag = 0;

    // Mouse state.
    int32_t DragOriginX = 0, DragOriginY = 0;
    int32_t AnchorX = -1, AnchorY = -1;
    int32_t BandCornerX = 0, BandCornerY = 0;
    int SavedCursor = 0;
    bool EdgeScrollMode = false;
    bool EdgeZoneHit = false;
    bool BandValid = false;
    bool BandDrawn = false;
    bool ButtonHeld = false;
    PenMode SavedPenMode = PenMode::Copy;
    // A pan drag is under way. AnchorX alone cannot tell: a drag that ran
    // past the buffer moves its anchor with it, possibly outside the image.
    bool PanDragging = false;

    // Stores the view a moment after each change, besides at the close.
    ViewAutosave Autosave{StoreView};

    // Counts renders, for tests and diagnostics.
    int RenderCount = 0;

    void RenderMapCounted();

  protected:
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void RepaintImage() override;

  private:
    void LayOut();
    void DrawBand(int cornerX, int cornerY);
    bool WindowLeavesBuffer() const;
    // Renders when a pan or scroll carried the window out of MapBuffer; true if it did.
    bool RenderWhenLeavingBuffer();

    TLoader& loader_;
    TForm2& about_;
    bool destroyed_ = false;
    bool earlyRendering_ = false;  // a pan or scroll renders before it ends
};
