/*
 * Draws unsmoothed shapes, text and copies into a QImage through a QPainter that is opened by the
 * first drawing call and stays open between calls. The canvas setters record the wanted state; pen
 * and brush carry dirty flags and reach the painter only when a polygon or polyline needs them.
 * Code that replaces the image ends the painter first, since an open painter is bound to that
 * image, and a new painter is given the recorded state again. Pen, brush and font colours are
 * snapped to the pixel format when set, so pixels read back can be compared with them.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tarvelin {

namespace {

// The halftone palette: the 6 x 6 x 6 colour cube and a ramp of greys.
const std::array<QRgb, 256>& HalftonePalette() {
    static const std::array<QRgb, 256> palette = [] {
        std::array<QRgb, 256> p{};
        int n = 0;
        // The cube fills 216 entries, its channels stepping by 51 from 0 to 255; the remaining 40
        // are greys from 8 to 242.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) p[n++] = qRgb(r * 51, g * 51, b * 51);
        for (int k = 0; n < 256; ++k) {
            const int v = 8 + k * 6;  // greys between the cube's own
            p[n++] = qRgb(v, v, v);
        }
        return p;
    }();
    return palette;
}

// Takes the palette entry with the smallest squared distance over the three channels. The strict
// comparison lets the earlier entry win a tie: grey 11 is equally far from 8 and 14 and becomes 8.
TColor NearestHalftone(TColor c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    int best = 0, bestDistance = 1 << 30;
    for (QRgb p : HalftonePalette()) {
        const int dr = qRed(p) - r, dg = qGreen(p) - g, db = qBlue(p) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = FromRgb(p);
        }
    }
    return best;
}

}  // namespace

TColor QuantizeColor(TColor c, PixelFormat format) {
    c &= 0xFFFFFF;
    switch (format) {
        case PixelFormat::Halftone8:
            return NearestHalftone(c);
        case PixelFormat::Rgb565: {
            // A round trip through a one-pixel image leaves the 16-bit packing and unpacking to
            // Qt, so the result is what a stored pixel reads back as.
            QImage one(1, 1, QImage::Format_RGB16);
            one.setPixel(0, 0, ToQRgb(c));
            return FromRgb(one.pixel(0, 0));
        }
        case PixelFormat::Rgb24:
            return c;
    }
    return c;
}

// ---- Bitmap -----------------------------------------------------------------

QImage::Format Bitmap::QtFormat(PixelFormat f) {
    return f == PixelFormat::Rgb565 ? QImage::Format_RGB16 : QImage::Format_RGB32;
}

void Bitmap::SetPixelFormat(PixelFormat format) {
    if (format == format_ && !image_.isNull()) return;
    canvas_.End();
    // Set before the scratch is remade, because SetScratchSize works out its row length from
    // format_.
    format_ = format;
    // A scratch keeps no pixels worth converting: it starts again, unread.
    if (reserved_) return SetScratchSize(image_.width(), image_.height(), hugeScratch_);
    if (!image_.isNull()) image_ = image_.convertToFormat(QtFormat(format));
}

void Bitmap::SetSize(int width, int height) {
    if (!image_.isNull() && width == image_.width() && height == image_.height()) return;
    canvas_.End();
    QImage fresh(std::max(0, width), std::max(0, height), QtFormat(format_));
    fresh.fill(Qt::white);
    if (!image_.isNull() && !fresh.isNull()) {
        QPainter p(&fresh);
        // Source mode copies the old pixels over the white without blending; whatever lies beyond
        // a smaller new size is cut off.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    image_ = fresh;
    reserved_.reset();  // after image_ has left it
}

void Bitmap::SetScratchSize(int width, int height, bool hugePages) {
    canvas_.End();
    // The image only points into the reserved memory, so it is dropped before that memory is
    // freed.
    image_ = QImage();
    reserved_.reset();
    hugeScratch_ = hugePages;
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == 0 || height == 0) return;
    // Rows are packed without padding, and QImage is told so: a 101-pixel row in Rgb565 takes 202
    // bytes, not the 204 of a row padded to four bytes. Widening to qsizetype first keeps the
    // product from overflowing int.
    const qsizetype line = static_cast<qsizetype>(width) * BytesPerPixel(format_);
    reserved_ = std::make_unique<ReservedMemory>(static_cast<size_t>(line) * height, hugePages);
    image_ = QImage(reserved_->data(), width, height, line, QtFormat(format_));
}

void Bitmap::DrawOnPixelsOf(Bitmap& other) {
    canvas_.End();
    reserved_.reset();
    format_ = other.format_;
    // Bits ends drawing on `other` and detaches its pixels if another QImage shares them. The
    // image made here merely points at them, so it neither copies nor frees them.
    uchar* bits = other.Bits();
    image_ =
        QImage(bits, other.Width(), other.Height(), other.image_.bytesPerLine(), QtFormat(format_));
}

void Bitmap::DropPixels() {
    canvas_.End();
    image_ = QImage();
    reserved_.reset();
}

void Bitmap::SwapPixels(Bitmap& other) {
    // Both painters must end, as each is bound to its own bitmap's image_. The reserved memory and
    // its huge-page choice then travel with the image that lies on it.
    canvas_.End();
    other.canvas_.End();
    std::swap(format_, other.format_);
    std::swap(reserved_, other.reserved_);
    std::swap(hugeScratch_, other.hugeScratch_);
    image_.swap(other.image_);
}

void Bitmap::GiveBackMemory() {
    // Does nothing for a bitmap without scratch memory. image_ is not rebuilt, so it keeps its
    // size and goes on pointing at the same addresses.
    if (!reserved_) return;
    canvas_.End();
    reserved_->Release();
}

// ---- Canvas -----------------------------------------------------------------

Canvas::~Canvas() { End(); }

void Canvas::End() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    // A later painter starts with Qt's default pen and brush, so both must be applied again.
    penDirty_ = brushDirty_ = true;
}

QPainter& Canvas::Painter() {
    if (!painter_) {
        if (owner_.image_.isNull()) {
            // A bitmap without pixels: drawing on it is allowed and has no effect.
            static QImage nowhere(1, 1, QImage::Format_RGB32);
            painter_ = std::make_unique<QPainter>(&nowhere);
            painter_->setClipRect(QRect(0, 0, 0, 0));
            penDirty_ = brushDirty_ = true;
            return *painter_;
        }
        painter_ = std::make_unique<QPainter>(&owner_.image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setCompositionMode(penMode_ == PenMode::Not
                                         ? QPainter::RasterOp_NotDestination
                                         : QPainter::CompositionMode_SourceOver);
        // The shift comes before the clip because the clip is given in logical coordinates. With
        // origin (100, 50), logical point (100, 50) lands on pixel (0, 0).
        if (!origin_.isNull()) painter_->translate(-origin_);
        if (!clip_.isEmpty()) painter_->setClipRect(clip_);
        penDirty_ = brushDirty_ = true;
    }
    return *painter_;
}

void Canvas::SetOrigin(int x, int y) {
    if (QPoint(x, y) == origin_) return;
    origin_ = QPoint(x, y);
    if (painter_) {
        painter_->resetTransform();
        painter_->translate(-origin_);
        // QPainter keeps a clip on the pixels it was set for, so it is set again to follow the new
        // origin.
        if (!clip_.isEmpty()) painter_->setClipRect(clip_);
    }
}

void Canvas::SetClip(const QRect& rect) {
    if (rect == clip_ || (rect.isEmpty() && clip_.isEmpty())) return;
    // Every empty rectangle is stored as the same null one, which means no clip.
    clip_ = rect.isEmpty() ? QRect() : rect;
    if (!painter_) return;
    if (clip_.isEmpty())
        painter_->setClipping(false);
    else
        painter_->setClipRect(clip_);
}

// With origin (100, 50), a 640 x 480 bitmap covers logical x 100 to 739 and y 50 to 529.
QRect Canvas::LogicalBounds() const { return owner_.image_.rect().translated(origin_); }

void Canvas::SetPen(TColor color, int width) {
    color = QuantizeColor(color, owner_.format_);
    // The colour is compared after snapping, as penColor_ holds the snapped one. The hairline test
    // makes a plain pen replace a thick hairline of the same colour and width.
    if (color == penColor_ && width == penWidth_ && hairline_ == 1) return;
    penColor_ = color;
    penWidth_ = width;
    hairline_ = 1;
    penDirty_ = true;
}

void Canvas::SetHairlinePen(TColor color, int thickness) {
    if (thickness <= 1) return SetPen(color, 1);
    color = QuantizeColor(color, owner_.format_);
    if (color == penColor_ && hairline_ == thickness) return;
    penColor_ = color;
    penWidth_ = 1;
    hairline_ = thickness;
    penDirty_ = true;
}

void Canvas::SetPenMode(PenMode mode) {
    if (mode == penMode_) return;
    penMode_ = mode;
    if (painter_)
        painter_->setCompositionMode(mode == PenMode::Not ? QPainter::RasterOp_NotDestination
                                                          : QPainter::CompositionMode_SourceOver);
}

void Canvas::SetBrushColor(TColor color) {
    color = QuantizeColor(color, owner_.format_);
    if (brushTile_.isNull() && !brushNone_ && color == brushColor_) return;
    brushColor_ = color;
    brushTile_ = QImage();
    brushNone_ = false;
    brushDirty_ = true;
}

void Canvas::SetBrushNone() {
    if (brushNone_) return;
    brushNone_ = true;
    brushDirty_ = true;
}

void Canvas::SetBrushPattern(const QImage& tile) {
    // cacheKey identifies the pixel data rather than comparing it: copies of one QImage match,
    // while equal tiles built separately do not.
    if (!brushNone_ && brushTile_.cacheKey() == tile.cacheKey()) return;
    brushNone_ = false;
    brushTile_ = tile;
    brushDirty_ = true;
}

void Canvas::ApplyPen() {
    // Painter comes before the dirty test because opening a painter sets the flag. It also
    // guarantees that painter_ exists for the callers, which then use it directly.
    QPainter& p = Painter();
    if (!penDirty_) return;
    QPen pen(ToQColor(penColor_));
    if (penWidth_ <= 1) {
        pen.setWidth(0);  // cosmetic: exactly one pixel
    } else {
        // Wider than any surface is as good as that wide, and stays cheap to stroke.
        pen.setWidth(std::min(penWidth_, 1 << 16));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(pen);
    penDirty_ = false;
}

void Canvas::ApplyBrush() {
    QPainter& p = Painter();
    if (!brushDirty_) return;
    if (brushNone_)
        p.setBrush(Qt::NoBrush);
    else if (!brushTile_.isNull())
        p.setBrush(QBrush(brushTile_));
    else
        p.setBrush(ToQColor(brushColor_));
    p.setBrushOrigin(0, 0);
    brushDirty_ = false;
}

void Canvas::SetFont(const QString& face, int pixelHeight, TColor color) {
    // Height 0 leaves the choice to the font system; 12 pixels is its usual default.
    const int px = LabelPixelHeight(pixelHeight);
    // The strategy test also replaces a default-constructed font that happens to match in face and
    // size. The ascent is then measured again when text first needs it.
    if (font_.family() != face || font_.pixelSize() != px ||
        font_.styleStrategy() != QFont::NoAntialias) {
        font_ = LabelFont(face, px);
        fontAscent_ = -1;
    }
    fontColor_ = QuantizeColor(color, owner_.format_);
}

bool Canvas::SetTransparentBackground(bool transparent) {
    const bool previous = transparent_;
    transparent_ = transparent;
    return previous;
}

void Canvas::Polygon(const QPoint* points, int count) {
    if (count <= 0) return;
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(points, count, Qt::OddEvenFill);
    if (hairline_ == 1) return;
    // The outline again once for every further pixel of its thickness.
    const QBrush brush = painter_->brush();
    // Without a brush the moved copies add outline only; a fill would paint over the outlines
    // already drawn.
    painter_->setBrush(Qt::NoBrush);
    Thickened(points, count,
              [&](const QPoint* moved) { painter_->drawPolygon(moved, count, Qt::OddEvenFill); });
    painter_->setBrush(brush);
}

void Canvas::Polyline(const QPoint* points, int count) {
    if (count <= 0) return;
    ApplyPen();
    painter_->drawPolyline(points, count);
    if (hairline_ == 1) return;
    Thickened(points, count, [&](const QPoint* moved) { painter_->drawPolyline(moved, count); });
}

template <class Draw>
void Canvas::Thickened(const QPoint* points, int count, Draw draw) {
    // The buffer is a member so that its storage is reused between shapes. A thickness of 3 draws
    // eight moved copies, at offsets 0 to 2 each way except (0, 0).
    moved_.resize(static_cast<size_t>(count));
    for (int dy = 0; dy < hairline_; ++dy)
        for (int dx = 0; dx < hairline_; ++dx) {
            if (dx == 0 && dy == 0) continue;  // drawn already
            for (int i = 0; i < count; ++i) moved_[i] = points[i] + QPoint(dx, dy);
            draw(moved_.data());
        }
}

void Canvas::FillRect(const QRect& rect) {
    QPainter& p = Painter();
    // A tile takes precedence over the solid colour, and brushNone_ is not consulted. The direct
    // fill further down needs Copy mode, no clip and a rectangle covering the whole surface, since
    // QImage::fill knows nothing of modes or clips.
    if (!brushTile_.isNull()) {
        p.fillRect(rect, QBrush(brushTile_));
    } else if (penMode_ == PenMode::Copy && clip_.isEmpty() && rect.contains(LogicalBounds())) {
        p.end();  // a whole-surface fill is a plain memory fill
        painter_.reset();
        owner_.image_.fill(ToQColor(brushColor_));
        penDirty_ = brushDirty_ = true;
    } else {
        p.fillRect(rect, ToQColor(brushColor_));
    }
}

void Canvas::TextOut(int x, int y, int angleTenths, const QString& text) {
    QPainter& p = Painter();
    if (transparent_ && penMode_ == PenMode::Copy) {
        // Ready-made label images serve only transparent text in Copy mode, as they carry neither
        // a white background nor inversion. The key holds all that varies in their look: text,
        // face, size, angle and snapped colour.
        const LabelKey key{text, font_.family(), font_.pixelSize(), angleTenths, fontColor_};
        const LabelSprite* sprite =
            owner_.sharedLabels_ ? owner_.sharedLabels_->Find(key) : nullptr;
        if (!sprite) {
            if (fontAscent_ < 0) fontAscent_ = QFontMetrics(font_).ascent();
            sprite = owner_.labels_.Get(key, font_, fontAscent_);
        }
        // Without a sprite from either store, the text is drawn directly below.
        if (sprite) {
            p.drawImage(QPoint(x, y) + sprite->offset, sprite->image);
            return;
        }
    }
    p.setFont(font_);
    p.setPen(ToQColor(fontColor_));
    // The text colour has just replaced the painter's pen, so the next outline must apply its own
    // again.
    penDirty_ = true;
    if (fontAscent_ < 0) fontAscent_ = QFontMetrics(font_).ascent();
    if (!transparent_) {
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
    }
    if (angleTenths == 0) {
        // drawText expects the baseline, so the ascent is added to the cell's top: y = 100 with
        // ascent 9 draws at 109.
        p.drawText(x, y + fontAscent_, text);
    } else {
        p.save();
        p.translate(x, y);
        // Qt turns clockwise for positive degrees, hence the sign: 900 tenths become -90 degrees,
        // and the text runs upwards. The ascent is added after the turn, along the text's own
        // vertical.
        p.rotate(-angleTenths / 10.0);
        p.drawText(0, fontAscent_, text);
        p.restore();
    }
    if (!transparent_) p.setBackgroundMode(Qt::TransparentMode);
}

void Canvas::CopyRect(const QPoint& dst, const Bitmap& src, const QRect& srcRect, TColor outside) {
    const QRect inside = srcRect & src.image_.rect();
    if (inside != srcRect) {
        // This replaces the canvas's brush, pattern included, and does not restore it; a caller
        // that fills afterwards must set its own again.
        SetBrushColor(outside);
        FillRect(QRect(dst, srcRect.size()));
    }
    if (inside.isEmpty()) return;
    QPainter& p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The target moves by as much as was cut off at the left and top: for a source rectangle
    // starting at x = -10, the copy starts 10 pixels right of dst.
    p.drawImage(dst + (inside.topLeft() - srcRect.topLeft()), src.image_, inside);
    p.setCompositionMode(penMode_ == PenMode::Not ? QPainter::RasterOp_NotDestination
                                                  : QPainter::CompositionMode_SourceOver);
}

void Canvas::SetPixel(int x, int y, TColor color) {
    QPainter& p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Adding the origin cancels the painter's shift: with origin (100, 50), pixel (3, 4) is
    // addressed as logical (103, 54).
    p.fillRect(QRect(QPoint(x, y) + origin_, QSize(1, 1)), ToQColor(color));
    p.setCompositionMode(penMode_ == PenMode::Not ? QPainter::RasterOp_NotDestination
                                                  : QPainter::CompositionMode_SourceOver);
}

TColor Canvas::Pixel(int x, int y) const {
    const QImage& image = owner_.image_;
    // A bitmap without pixels has width and height 0, so every read from it ends here.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return kInvalidColor;
    return FromRgb(image.pixel(x, y));
}

}  // namespace tarvelin
