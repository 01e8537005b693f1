#pragma once

// An off-screen bitmap of a chosen pixel format with its drawing surface,
// after what the map needs of one: aliased solid drawing (every pixel one
// colour, so colours can be read back and compared), a pen with an
// inverting mode, solid and pattern brushes, rotated text, pixel reads.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

#include "platform/Colors.h"
#include "platform/LabelSprites.h"
#include "platform/ReservedMemory.h"

namespace tarvelin {

enum class PixelFormat {
    Halftone8,  // 8 bits with a halftone palette; held as 32 bits, colours snapped to the palette
    Rgb565,     // 16 bits: 5 red, 6 green, 5 blue
    Rgb24,      // 24-bit colour, held as 32 bits per pixel
};

// The colour a pixel of that format holds after being painted with c.
TColor QuantizeColor(TColor c, PixelFormat format);

enum class PenMode { Copy, Not };

class Bitmap;

class Canvas {
  public:
    explicit Canvas(Bitmap& owner) : owner_(owner) {}
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Width 0 or 1 draws one pixel; wider pens have round ends and joins.
    void SetPen(TColor color, int width);
    // A one-pixel line drawn `thickness` pixels thick: the line of a pen of
    // width 1, repeated one pixel further right and down, as a one-pixel
    // line looks at a larger pixel ratio. Far cheaper than a wide pen.
    void SetHairlinePen(TColor color, int thickness);
    TColor PenColor() const { return penColor_; }
    void SetPenMode(PenMode mode);
    PenMode GetPenMode() const { return penMode_; }

    void SetBrushColor(TColor color);
    // Polygons are outlined only; fills of rectangles are unaffected.
    void SetBrushNone();
    // Tiles `tile` from the surface's (0, 0).
    void SetBrushPattern(const QImage& tile);

    // Face and pixel height of the font, and its colour. Height 0 picks the default height.
    void SetFont(const QString& face, int pixelHeight, TColor color);
    // Returns the previous mode. Text is drawn without a background when transparent.
    bool SetTransparentBackground(bool transparent);

    // Filled with the brush, outlined with the pen, alternate fill rule.
    void Polygon(const QPoint* points, int count);
    void Polyline(const QPoint* points, int count);
    void FillRect(const QRect& rect);  // with the brush, no outline
    // (x, y) is the top-left of the first character cell; the text turns
    // counter-clockwise by angle tenths of a degree about that point.
    void TextOut(int x, int y, int angleTenths, const QString& text);
    // Copies src's rectangle to dst's top-left, pixel for pixel; parts of the
    // rectangle outside src get `outside`.
    void CopyRect(const QPoint& dst, const Bitmap& src, const QRect& srcRect, TColor outside);

    // Moves what is drawn so that logical point (x, y) lands on pixel (0, 0).
    // Pixel reads stay in pixels. Pattern tiles stay fixed to logical (0, 0).
    void SetOrigin(int x, int y);
    // Draws only into `rect` (logical coordinates) from now on; an empty
    // rectangle draws everywhere again. Lines and fills are stepped over the
    // whole surface as without it, so the pixels inside are the very ones
    // drawn without the clip.
    void SetClip(const QRect& rect);
    // The bitmap's pixels in logical coordinates.
    QRect LogicalBounds() const;

    // 0x00BBGGRR, or kInvalidColor outside the bitmap.
    TColor Pixel(int x, int y) const;
    // Puts `color` into pixel (x, y) (pixels, not logical coordinates) as it
    // is, not snapped to the format: a colour Pixel read from a bitmap of the
    // same format reads back the same. Outside the bitmap it does nothing.
    void SetPixel(int x, int y, TColor color);

    // Ends drawing, so the image can be resized or read as a whole.
    void End();
    QPainter& Painter();  // for drawing this class does not wrap

  private:
    void ApplyPen();
    void ApplyBrush();
    // Draws the rest of a hairline `hairline_` pixels thick, the line at
    // (0, 0) being drawn already.
    template <class Draw>
    void Thickened(const QPoint* points, int count, Draw draw);

    Bitmap& owner_;
    std::unique_ptr<QPainter> painter_;
    TColor penColor_ = 0;
    int penWidth_ = 1;
    int hairline_ = 1;  // the thickness of a hairline pen, 1 for any other
    std::vector<QPoint> moved_;
    PenMode penMode_ = PenMode::Copy;
    TColor brushColor_ = 0xFFFFFF;
    QImage brushTile_;  // null for a solid brush
    bool brushNone_ = false;
    bool penDirty_ = true, brushDirty_ = true;
    bool transparent_ = false;
    QPoint origin_;
    QRect clip_;  // empty: none
    QFont font_;
    int fontAscent_ = -1;  // of font_, -1 until measured
    TColor fontColor_ = 0;
};

class Bitmap {
  public:
    Bitmap() : canvas_(*this) {}
    Bitmap(int width, int height, PixelFormat format) : canvas_(*this) {
        SetPixelFormat(format);
        SetSize(width, height);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    // Bytes a pixel takes in the layout of `format`.
    static int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Rgb565 ? 2 : 4; }

    // Converts the picture; a scratch one is made anew in the format instead.
    void SetPixelFormat(PixelFormat format);
    PixelFormat Format() const { return format_; }
    // The picture is kept where it fits; new pixels are white.
    void SetSize(int width, int height);
    // For a picture drawn on only now and then and cleared each time (the
    // pick buffer): a new one of this size whose pixels take memory only
    // once drawn on, reading black before. GiveBackMemory returns what was
    // drawn on, which then reads black again. With `hugePages`, for a
    // picture drawn on whole each time (the map buffer): its memory comes in
    // huge pages, where the system gives them.
    void SetScratchSize(int width, int height, bool hugePages = false);
    void GiveBackMemory();
    // Draws on `other`'s pixels, in its format and size, until DropPixels: a
    // bitmap of its own (with its own canvas and labels) for one thread of
    // many that draw parts of one picture at once. `other` must not be
    // resized or freed meanwhile.
    void DrawOnPixelsOf(Bitmap& other);
    // Holds no pixels any more: frees its own, or leaves another's.
    void DropPixels();
    // Trades pixels, size and format with `other`; each keeps its labels.
    void SwapPixels(Bitmap& other);
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool IsEmpty() const { return image_.isNull(); }

    Canvas& GetCanvas() { return canvas_; }
    const Canvas& GetCanvas() const { return canvas_; }
    const QImage& Image() const { return image_; }
    // The pixels to write directly, row by row; ends any drawing first.
    uchar* Bits() {
        canvas_.End();
        return image_.bits();
    }
    // The labels drawn on this bitmap, kept for the next time they are drawn.
    const LabelSprites& Labels() const { return labels_; }
    void ForgetLabels() { labels_.Clear(); }
    // Before each drawing of the whole picture: the labels neither it nor the
    // drawing before used are freed. Returns the bytes freed.
    int64_t StartLabelDrawing() { return labels_.StartDrawing(); }
    // Labels kept elsewhere, looked in first (those of a picture drawn in
    // parts); null for none. They must outlive their use.
    void ShareLabels(const LabelSprites* labels) { sharedLabels_ = labels; }
    void SetLabelBudget(int64_t bytes) { labels_.SetBudget(bytes); }

  private:
    friend class Canvas;
    static QImage::Format QtFormat(PixelFormat f);

    PixelFormat format_ = PixelFormat::Rgb24;
    std::unique_ptr<ReservedMemory> reserved_;  // under image_ after SetScratchSize
    bool hugeScratch_ = false;
    QImage image_;
    LabelSprites labels_;
    const LabelSprites* sharedLabels_ = nullptr;
    Canvas canvas_;
};

}  // namespace tarvelin
