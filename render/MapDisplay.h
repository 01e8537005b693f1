#pragma once

// The map's off-screen buffers and their composition onto the map image.
// RenderMap draws every shown layer into MapBuffer, which reaches 1000
// pixels beyond the image on every side, so that a pan only moves the window
// that ShowView copies. The main window is one of these; tools use it alone.

#include <QSize>
#include <vector>

#include "model/Entities.h"
#include "platform/Bitmap.h"
#include "render/Picking.h"

// The figures the last render drew, in drawing order; not owned.
extern std::vector<TFigure*> DrawnFigures;

class MapDisplay {
  public:
    MapDisplay();
    virtual ~MapDisplay() = default;

    // Pixel format of both buffers from the screen's colour depth (below 16:
    // 8-bit halftone, to 23: 16-bit 5-6-5, else 24-bit); MapBuffer large enough
    // for a 1000-pixel margin around a full-screen image (at least 3000 x 3000);
    // below 24 bits the layers' fill colours are brought into that format.
    void SetUpBuffers(int screenColorDepth, QSize screenSize);
    // Rewrites each fill colour of the layer as a pixel painted with it reads back.
    void ResolveLayerColors(TLayer& layer);

    // Redraws the whole map at the current view (clamped first) into
    // MapBuffer and refills DrawnFigures. Shows the hourglass meanwhile.
    void RenderMap();
    // Copies the visible window of MapBuffer, moved by the shift, onto the
    // map image and paints the selection over it.
    void ShowView();
    void PaintSelection();
    // The figure under image point (x, y), found by its colour.
    PickResult PickFigure(int x, int y);

    // The map image ("Image1"): its size, and its picture.
    void SetImageSize(QSize size) { imageSize_ = size; }
    QSize ImageSize() const { return imageSize_; }
    int ImageWidth() const { return imageSize_.width(); }
    int ImageHeight() const { return imageSize_.height(); }
    // Drops the picture; the next ShowView starts one of the image's current size.
    void DiscardImagePicture() { imagePicture_.SetSize(0, 0); }
    Bitmap& ImagePicture() { return imagePicture_; }

    Bitmap MapBuffer;
    Bitmap PickBuffer;
    TColor BackgroundColor = 11460846;
    // How far the shown window of MapBuffer has moved since the last render.
    int32_t ShiftX = 0;
    int32_t ShiftY = 0;
    FastPicker Picker;

  protected:
    // Shows the new picture of the map image on the screen at once.
    virtual void RepaintImage() {}
    // Lets pending window messages run (once at the end of each render).
    virtual void ProcessPendingEvents();

  private:
    QSize imageSize_;
    Bitmap imagePicture_;
};
