#pragma once

// What is drawn over the map image, never into the buffers (so picking is
// unchanged): the map's credit, small in the lower right corner, and a scale
// bar in the lower left where the map's units are known. Drawn in logical
// pixels with any painter: the window's, a saved picture's, a printer's.

#include <QPainter>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/MapDescription.h"
#include "render/View.h"

namespace tarvelin {

struct ScaleBar {
    double metres;  // a round length: 10, 20, 50, 100, 200, 500 m, 1, 2, 5 km ...
    int pixels;     // its length on the image, logical pixels, 60 to 150
    QString label;  // "200 м", "1 км"
};

// The scale bar for a map of `metresPerUnit` at `scale` (logical pixels per
// map unit); nothing when the units are unknown or beyond reason.
std::optional<ScaleBar> ChooseScaleBar(double metresPerUnit, double scale);

// Draws the credit and the scale bar on an image of `size` logical pixels.
// `rightInset` keeps the credit clear of what sits in the lower right corner.
// The credit is one line, cut short with an ellipsis to the room the scale
// bar leaves it, and left out where not even a few characters fit.
void DrawMapOverlays(QPainter& painter, QSize size, const MapDescription& description,
                     const View& view, int rightInset = 0);

// The map image with its overlays, for saving, copying and printing: the
// picture (device pixels at `ratio`) and what is drawn over it.
QImage ComposeMapPicture(const QImage& picture, double ratio, const MapDescription& description,
                         const View& view);

}  // namespace tarvelin
