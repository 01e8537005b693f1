#include <gtest/gtest.h>

#include <QPainter>

#include "platform/Bitmap.h"

using namespace tarvelin;

namespace {

TEST(Canvas, CachedLabelsLandOnTheSamePixelsAsDirectText) {
    const struct {
        int x, y, angle, px;
        const char* text;
    } cases[] = {{40, 50, 0, 13, "ул. Садовая"}, {300, 300, 900, 13, "просп. Мира"},
                 {200, 200, 450, 20, "Площадь"}, {151, 377, -300, 9, "12/1"},
                 {333, 222, 1799, 16, "Ёлки"},   {90, 400, 125, 0, "HHHH"}};
    for (const auto& c : cases) {
        Bitmap cached(500, 500, PixelFormat::Rgb24);
        cached.GetCanvas().SetBrushColor(0xFFFFFF);
        cached.GetCanvas().FillRect(QRect(0, 0, 500, 500));
        cached.GetCanvas().SetTransparentBackground(true);
        cached.GetCanvas().SetFont("Arial", c.px, 0x202080);
        const QString text = QString::fromUtf8(c.text);
        cached.GetCanvas().TextOut(c.x, c.y, c.angle, text);
        cached.GetCanvas().End();

        QImage direct(500, 500, QImage::Format_RGB32);
        direct.fill(Qt::white);
        QFont font("Arial");
        font.setPixelSize(c.px > 0 ? c.px : 12);
        font.setStyleStrategy(QFont::NoAntialias);
        {
            QPainter p(&direct);
            p.setFont(font);
            p.setPen(QColor(0x80, 0x20, 0x20));
            p.translate(c.x, c.y);
            p.rotate(-c.angle / 10.0);
            p.drawText(0, QFontMetrics(font).ascent(), text);
        }
        int ink = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) {
                ASSERT_EQ(cached.Image().pixel(x, y), direct.pixel(x, y))
                    << c.text << " at " << x << "," << y;
                ink += direct.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_GT(ink, 10) << c.text;
    }
}

TEST(Canvas, InvertingPenRestoresThePictureWhenDrawnTwice) {
    Bitmap b(200, 100, PixelFormat::Rgb24);
    Canvas& c = b.GetCanvas();
    c.SetBrushColor(0x3366CC);
    c.FillRect(QRect(0, 0, 200, 100));
    c.SetBrushColor(0x00FF00);
    c.FillRect(QRect(50, 20, 60, 50));
    c.End();
    const QImage before = b.Image().copy();
    c.SetPen(0, 1);
    c.SetPenMode(PenMode::Not);
    const QPoint band[] = {{10, 10}, {150, 10}, {150, 80}, {10, 80}, {10, 10}};
    c.Polyline(band, 5);
    EXPECT_EQ(c.Pixel(10, 10), 0xFFFFFF ^ 0x3366CC);
    EXPECT_EQ(c.Pixel(150, 50), 0xFFFFFF ^ 0x3366CC);
    EXPECT_EQ(c.Pixel(80, 40), 0x00FF00);
    c.Polyline(band, 5);
    c.End();
    EXPECT_EQ(b.Image(), before);
    EXPECT_EQ(c.GetPenMode(), PenMode::Not);
}

TEST(Canvas, PixelsOutsideReadAsNoColour) {
    Bitmap b(10, 10, PixelFormat::Rgb565);
    EXPECT_EQ(b.GetCanvas().Pixel(10, 0), kInvalidColor);
    EXPECT_EQ(b.GetCanvas().Pixel(0, -1), kInvalidColor);
    b.GetCanvas().SetBrushColor(11460846);
    b.GetCanvas().FillRect(QRect(0, 0, 10, 10));
    EXPECT_EQ(b.GetCanvas().Pixel(9, 9), QuantizeColor(11460846, PixelFormat::Rgb565));
    Bitmap empty;
    empty.GetCanvas().SetPen(0, 3);
    const QPoint line[] = {{0, 0}, {5, 5}};
    empty.GetCanvas().Polyline(line, 2);  // drawing on a bitmap without pixels does nothing
    EXPECT_EQ(empty.GetCanvas().Pixel(0, 0), kInvalidColor);
}

// A colour read from a pixel goes back into another as read, whatever the
// format would snap a brush to, wherever the origin stands and whatever the pen mode.
TEST(Canvas, PixelsWrittenAsReadReadTheSame) {
    for (PixelFormat f : {PixelFormat::Halftone8, PixelFormat::Rgb565, PixelFormat::Rgb24}) {
        Bitmap b(20, 10, f);
        Canvas& c = b.GetCanvas();
        c.SetBrushColor(0x123456);
        c.FillRect(QRect(0, 0, 20, 10));
        c.Painter().fillRect(QRect(0, 0, 1, 1), QColor(0x12, 0x34, 0x57));  // beside the palette
        const TColor read = c.Pixel(0, 0);
        c.SetOrigin(5, 3);
        c.SetPenMode(PenMode::Not);
        c.SetPixel(7, 4, read);
        c.SetPixel(-1, 4, 0xFFFFFF);  // outside: nothing
        EXPECT_EQ(c.Pixel(7, 4), read) << static_cast<int>(f);
        EXPECT_EQ(c.Pixel(8, 4), QuantizeColor(0x123456, f)) << static_cast<int>(f);
        EXPECT_EQ(c.Pixel(0, 4), QuantizeColor(0x123456, f)) << static_cast<int>(f);
        const QPoint dot[] = {{10, 8}, {14, 8}};
        c.SetPen(0, 1);
        c.Polyline(dot, 2);  // the inverting pen still inverts
        EXPECT_EQ(c.Pixel(7, 5), 0xFFFFFF ^ QuantizeColor(0x123456, f)) << static_cast<int>(f);
    }
}

TEST(Canvas, QuantizedColoursAreFixedPoints) {
    for (PixelFormat f : {PixelFormat::Halftone8, PixelFormat::Rgb565, PixelFormat::Rgb24})
        for (TColor c : {0, 0xFFFFFF, 11460846, 255, 0x123456, 15786668}) {
            const TColor q = QuantizeColor(c, f);
            EXPECT_EQ(QuantizeColor(q, f), q);
        }
    EXPECT_EQ(QuantizeColor(0x336699, PixelFormat::Halftone8), 0x336699);  // on the colour cube
    EXPECT_EQ(QuantizeColor(0x123456, PixelFormat::Rgb24), 0x123456);
}

}  // namespace

namespace {

// A long session zooms to ever new scales and places: the labels a bitmap
// keeps for the next time stay within their bound, and a label too large to
// keep is still drawn.
TEST(Canvas, KeptLabelsStayBounded) {
    Bitmap b(1200, 1200, PixelFormat::Rgb24);
    Canvas& c = b.GetCanvas();
    c.SetTransparentBackground(true);
    for (int i = 0; i < 1500; ++i) {
        c.SetFont("Arial", 20 + i % 60, 0);
        c.TextOut(100, 100 + i % 900, (i * 37) % 3600, QString("Улица номер %1").arg(i));
        ASSERT_LE(b.Labels().Bytes(), LabelSprites::kMaxBytes) << i;
    }
    EXPECT_GT(b.Labels().Bytes(), 0);
    b.GetCanvas().SetBrushColor(0xFFFFFF);
    b.GetCanvas().FillRect(QRect(0, 0, 1200, 1200));
    c.SetFont("Arial", 1100, 0);  // one glyph the size of the bitmap: drawn, not kept
    const int64_t before = b.Labels().Bytes();
    c.TextOut(10, 10, 0, "WWWW");
    EXPECT_EQ(b.Labels().Bytes(), before);
    int ink = 0;
    for (int y = 0; y < 1200; y += 10)
        for (int x = 0; x < 1200; x += 10) ink += c.Pixel(x, y) == 0;
    EXPECT_GT(ink, 100);
}

// A bitmap keeps the labels of its last two drawings only: a label neither
// used goes, one used again stays, so that a session of ever new scales holds
// only what its last views showed, far below the bound.
TEST(Canvas, KeptLabelsAreThoseOfTheLastTwoDrawings) {
    Bitmap b(600, 600, PixelFormat::Rgb24);
    Canvas& c = b.GetCanvas();
    c.SetTransparentBackground(true);
    auto draw = [&](int size, const char* text) {
        c.SetFont("Arial", size, 0);
        c.TextOut(50, 50, 300, text);
    };
    b.StartLabelDrawing();
    draw(20, "Садовая");
    draw(30, "Мира");
    const int64_t both = b.Labels().Bytes();
    b.StartLabelDrawing();
    draw(20, "Садовая");  // used again
    const int64_t kept = b.Labels().Bytes();
    EXPECT_EQ(kept, both);                // the first drawing's labels stay through the second
    EXPECT_GT(b.StartLabelDrawing(), 0);  // "Мира" goes: neither of the last two used it
    const int64_t one = b.Labels().Bytes();
    EXPECT_GT(one, 0);
    EXPECT_LT(one, both);
    draw(20, "Садовая");
    EXPECT_EQ(b.Labels().Bytes(), one);  // it was kept: nothing new
    for (int scale = 0; scale < 400; ++scale) {
        b.StartLabelDrawing();
        draw(10 + scale % 90, "Улица Садовая");
        draw(10 + scale % 90, "Проспект Мира");
    }
    int64_t lastTwo = 0;
    for (int size : {10 + 398 % 90, 10 + 399 % 90}) {
        Bitmap alone(600, 600, PixelFormat::Rgb24);
        alone.GetCanvas().SetTransparentBackground(true);
        alone.GetCanvas().SetFont("Arial", size, 0);
        alone.GetCanvas().TextOut(50, 50, 300, "Улица Садовая");
        alone.GetCanvas().TextOut(50, 50, 300, "Проспект Мира");
        lastTwo += alone.Labels().Bytes();
    }
    EXPECT_EQ(b.Labels().Bytes(), lastTwo);
}

}  // namespace

namespace {

// Everything the map draws, across a clip's edges: thin and wide lines,
// a solid and a patterned polygon, a label.
void DrawScene(Canvas& c) {
    c.SetBrushColor(0xEEE0AE);
    c.FillRect(QRect(0, 0, 400, 300));
    c.SetPen(0x404040, 1);
    const QPoint thin[] = {{3, 7}, {397, 291}, {20, 250}, {311, 2}};
    c.Polyline(thin, 4);
    c.SetPen(0x2060C0, 9);
    const QPoint wide[] = {{-30, 140}, {180, 97}, {420, 171}};
    c.Polyline(wide, 3);
    QImage tile(7, 5, QImage::Format_RGB32);
    tile.fill(0x306030);
    tile.setPixel(3, 2, 0x000000);
    c.SetPen(0x101010, 1);
    c.SetBrushPattern(tile);
    const QPoint area[] = {{40, 30}, {250, 60}, {200, 280}, {60, 200}};
    c.Polygon(area, 4);
    c.SetBrushColor(0xA2BACC);
    const QPoint house[] = {{260, 90}, {330, 95}, {325, 215}, {255, 210}};
    c.Polygon(house, 4);
    c.SetTransparentBackground(true);
    c.SetFont("Arial", 17, 0x202080);
    c.TextOut(120, 60, 300, "Садовая улица");
}

// Drawn clipped, a picture holds inside the clip the very pixels of the
// unclipped one, and outside it what it held before.
TEST(Canvas, AClippedDrawingIsTheWholeOneCut) {
    Bitmap whole(400, 300, PixelFormat::Rgb24);
    DrawScene(whole.GetCanvas());
    whole.GetCanvas().End();
    for (const QRect& clip :
         {QRect(0, 100, 400, 37), QRect(0, 0, 400, 1), QRect(50, 41, 200, 180)}) {
        Bitmap cut(400, 300, PixelFormat::Rgb24);
        cut.GetCanvas().SetBrushColor(0x000000);
        cut.GetCanvas().FillRect(QRect(0, 0, 400, 300));
        cut.GetCanvas().SetClip(clip);
        DrawScene(cut.GetCanvas());
        cut.GetCanvas().End();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                ASSERT_EQ(cut.Image().pixel(x, y),
                          clip.contains(x, y) ? whole.Image().pixel(x, y) : qRgb(0, 0, 0))
                    << x << "," << y;
    }
}

// A surface drawing on another bitmap's pixels draws on them, and leaves
// them when told to.
TEST(Canvas, DrawsOnAnotherBitmapsPixels) {
    Bitmap target(64, 48, PixelFormat::Rgb565);
    Bitmap surface;
    surface.DrawOnPixelsOf(target);
    EXPECT_EQ(surface.Format(), PixelFormat::Rgb565);
    surface.GetCanvas().SetBrushColor(0x3366CC);
    surface.GetCanvas().FillRect(QRect(0, 10, 64, 5));
    surface.DropPixels();
    EXPECT_TRUE(surface.IsEmpty());
    EXPECT_EQ(target.GetCanvas().Pixel(30, 12), QuantizeColor(0x3366CC, PixelFormat::Rgb565));
    EXPECT_EQ(target.GetCanvas().Pixel(30, 9), QuantizeColor(0xFFFFFF, PixelFormat::Rgb565));
}

}  // namespace

namespace {

// A label made apart, kept where several surfaces look, lands on the pixels
// a surface's own label does, and the surface makes none of its own.
TEST(Canvas, SharedLabelsDrawAsOwnOnes) {
    const struct {
        int x, y, angle, px;
        const char* text;
    } cases[] = {
        {40, 50, 0, 13, "ул. Садовая"}, {300, 300, 900, 13, "12/1"}, {151, 377, -300, 0, "Ёлки"}};
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const LabelKey key{text, "Arial", LabelPixelHeight(c.px), c.angle,
                           QuantizeColor(0x202080, PixelFormat::Rgb24)};
        LabelSprites shared;
        shared.Keep(key, *LabelSprites::Make(key));
        Bitmap own(500, 500, PixelFormat::Rgb24), sharing(500, 500, PixelFormat::Rgb24);
        sharing.ShareLabels(&shared);
        for (Bitmap* b : {&own, &sharing}) {
            Canvas& canvas = b->GetCanvas();
            canvas.SetBrushColor(0xFFFFFF);
            canvas.FillRect(QRect(0, 0, 500, 500));
            canvas.SetTransparentBackground(true);
            canvas.SetFont("Arial", c.px, 0x202080);
            canvas.TextOut(c.x, c.y, c.angle, text);
            canvas.End();
        }
        EXPECT_EQ(sharing.Image(), own.Image()) << c.text;
        EXPECT_GT(own.Labels().Bytes(), 0) << c.text;
        EXPECT_EQ(sharing.Labels().Bytes(), 0) << c.text;
    }
}

}  // namespace
