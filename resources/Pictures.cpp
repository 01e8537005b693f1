/*
 * Paints the toolbar, About, splash, banner, cursor and icon pictures with QPainter. Each picture
 * starts from a fresh canvas whose device pixel ratio lets the same logical coordinates serve at
 * different ratios; the icon instead scales a 64-unit drawing to the size asked for. The toolbar
 * and the cursors share the path builders for the hands, but the cursors draw them without
 * antialiasing. Shapes are painted back to front, so the order of the drawing calls decides what
 * covers what. No state is kept between calls, and the text needs a running QGuiApplication for
 * its fonts.
 */
#include "resources/Pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "platform/DevicePixels.h"
#include "resources/CursorSlots.h"

namespace tarvelin {

namespace {

// A picture of w x h logical pixels drawn at `ratio` device pixels to the
// pixel: each side is rounded to whole device pixels, and the image
// carries the ratio, so that a painter on it works in logical pixels.
QImage Canvas(int w, int h, qreal ratio, QImage::Format format) {
    // QImage leaves new pixels uninitialised, so a caller has to cover the whole area before it
    // draws details.
    QImage image(DeviceLength(w, ratio), DeviceLength(h, ratio), format);
    // Set before a painter opens on the image, because QPainter takes its logical scale from the
    // ratio when it begins.
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage Transparent(int w, int h, qreal ratio) {
    QImage image = Canvas(w, h, ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A hand seen from its back: a palm and four fingers of the given lengths,
// a thumb to the left. Unit is 1/45 of the picture.
QPainterPath Hand(const double fingers[4], bool thumbOut) {
    QPainterPath path;
    // The parts overlap. With the default odd-even rule the overlaps would count as outside and
    // show as holes; winding fill makes them one solid hand.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(11, 20, 24, 19), 7, 7);
    const double xs[4] = {11.5, 17.5, 23.5, 29.5};
    // Each finger ends at y = 28, well inside the palm, which starts at 20. Length 14 gives a
    // finger from 10 to 28; length 3 starts at 21, already below the palm's top, which makes a
    // fist.
    for (int i = 0; i < 4; ++i)
        path.addRoundedRect(QRectF(xs[i], 24 - fingers[i], 5.5, fingers[i] + 4), 2.7, 2.7);
    QPainterPath thumb;
    if (thumbOut) {
        thumb.addRoundedRect(QRectF(-3, -2.8, 15, 5.6), 2.8, 2.8);
        // QTransform applies the latest call first: the thumb turns 35 degrees counterclockwise
        // about its own origin and then moves to (10, 31). Its end at x = 12 lands near (19.8,
        // 24.1), inside the palm, so it joins the hand.
        QTransform t;
        t.translate(10, 31);
        t.rotate(-35);
        path.addPath(t.map(thumb));
    } else {
        path.addRoundedRect(QRectF(8, 26, 8, 9), 3, 3);
    }
    return path;
}

void DrawHand(QPainter& p, const QPainterPath& hand, double scale, QPointF at) {
    // The shift, scale, pen and brush set here are undone by restore(), so the caller's painter
    // comes back as it was.
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(70, 45, 20), 1.6));
    QLinearGradient skin(0, 5, 0, 40);
    skin.setColorAt(0, QColor(255, 226, 190));
    skin.setColorAt(1, QColor(232, 178, 128));
    p.setBrush(skin);
    // simplified() merges the overlapping parts into one outline; otherwise the pen would also
    // draw the edges of fingers and thumb across the palm.
    p.drawPath(hand.simplified());
    p.restore();
}

// The index finger spans x = 14 to 20 with its tip at y = 3. PointingHandCursorPicture derives its
// shift and hot spot from these numbers, so moving the finger means adjusting that function too.
QPainterPath PointingHand() {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(12, 22, 22, 18), 7, 7);
    path.addRoundedRect(QRectF(14, 3, 6, 24), 3, 3);  // the index finger
    for (double x : {19.5, 24.5, 29.0}) path.addRoundedRect(QRectF(x, 19, 5.5, 9), 2.7, 2.7);
    path.addRoundedRect(QRectF(7, 25, 9, 7), 3, 3);
    return path;
}

void DrawMagnifier(QPainter& p, int sign) {
    // The handle goes first. Its round cap reaches to about 12 units from the lens centre, and the
    // lens of radius 13 painted afterwards hides that end.
    p.setPen(QPen(QColor(60, 40, 20), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(29, 29), QPointF(41, 41));
    // The gradient's centre lies up and left of the lens centre at (18, 18), which gives the glass
    // its highlight.
    QRadialGradient glass(QPointF(15, 14), 16);
    glass.setColorAt(0, QColor(235, 248, 255));
    glass.setColorAt(1, QColor(150, 200, 235));
    p.setBrush(glass);
    p.setPen(QPen(QColor(40, 60, 90), 3.5));
    p.drawEllipse(QPointF(18, 18), 13, 13);
    p.setPen(QPen(QColor(20, 60, 140), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 18), QPointF(24, 18));
    // The horizontal bar is common to both signs; a positive sign adds the upright that turns the
    // minus into a plus.
    if (sign > 0) p.drawLine(QPointF(18, 12), QPointF(18, 24));
}

void DrawHouse(QPainter& p, QRectF body, QColor wall, QColor roof) {
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.setBrush(wall);
    p.drawRect(body);
    // The roof reaches outside `body`: 2 units past each side and 0.45 of the width above it. A
    // body 19 wide with its top at 24 has its ridge at 15.45, so leave that room above it.
    QPolygonF top({QPointF(body.left() - 2, body.top()),
                   QPointF(body.center().x(), body.top() - body.width() * 0.45),
                   QPointF(body.right() + 2, body.top())});
    p.setBrush(roof);
    p.drawPolygon(top);
    p.setBrush(QColor(255, 240, 160));
    // Windows are squares a quarter of the wall's width, inset 0.6 of their own size. For a wall
    // 14 wide they measure 3.5 and stand 2.1 from either side.
    const double w = body.width() / 4;
    p.drawRect(QRectF(body.left() + w * 0.6, body.top() + body.height() * 0.25, w, w));
    p.drawRect(QRectF(body.right() - w * 1.6, body.top() + body.height() * 0.25, w, w));
}

// Call this before drawing the foreground: the red house spans x = 13 to 32 and has to cover the
// inner edges of both of these.
void DrawBackHouses(QPainter& p) {
    DrawHouse(p, QRectF(4, 14, 14, 14), QColor(200, 190, 170), QColor(120, 110, 100));
    DrawHouse(p, QRectF(27, 12, 14, 16), QColor(200, 190, 170), QColor(120, 110, 100));
}

// An index outside 0 to 7 falls to the default and gives a fully transparent picture of the usual
// size, not a null image.
QImage Toolbar(int index, qreal ratio) {
    QImage image = Transparent(45, 45, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0: {
            const double f[4] = {11, 14, 13, 10};
            DrawHand(p, Hand(f, true), 1.0, QPointF(0, 2));
            break;
        }
        case 1:
            DrawMagnifier(p, +1);
            break;
        case 2:
            DrawMagnifier(p, -1);
            break;
        case 3:
            DrawHand(p, PointingHand(), 1.0, QPointF(0, 2));
            break;
        case 4: {  // the whole map: a sun whose rays are arrows
            p.setPen(QPen(QColor(200, 120, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (int k = 0; k < 8; ++k) {
                // Steps of 45 degrees. Since y grows downwards, k = 0 points right and k = 2
                // points down. The rays run from 11 to 20 units from the centre, clear of the
                // sun's radius of 8.5.
                const double a = k * std::numbers::pi / 4;
                const QPointF dir(std::cos(a), std::sin(a));
                const QPointF from = QPointF(22.5, 22.5) + dir * 11,
                              to = QPointF(22.5, 22.5) + dir * 20;
                p.drawLine(from, to);
                // The unit vector at right angles to the ray; each barb goes 4.5 back from the tip
                // and 3.5 to one side.
                const QPointF side(-dir.y(), dir.x());
                p.drawLine(to, to - dir * 4.5 + side * 3.5);
                p.drawLine(to, to - dir * 4.5 - side * 3.5);
            }
            QRadialGradient sun(QPointF(20, 20), 10);
            sun.setColorAt(0, QColor(255, 250, 150));
            sun.setColorAt(1, QColor(255, 190, 0));
            p.setBrush(sun);
            p.setPen(QPen(QColor(200, 120, 0), 1.5));
            p.drawEllipse(QPointF(22.5, 22.5), 8.5, 8.5);
            break;
        }
        case 5: {  // clear the selection: a broom
            p.setPen(QPen(QColor(110, 70, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(36, 4), QPointF(20, 27));
            QPolygonF bristles({QPointF(16, 23), QPointF(26, 30), QPointF(18, 42), QPointF(3, 36)});
            p.setPen(QPen(QColor(150, 110, 20), 1));
            p.setBrush(QColor(230, 190, 70));
            p.drawPolygon(bristles);
            p.setPen(QPen(QColor(160, 120, 30), 1));
            // Four strands fan out from handle to floor: their upper ends are 2.2 apart in x,
            // their lower ends 3.5. The first runs from (18.2, 26) to (6.5, 37.2).
            for (int k = 1; k < 5; ++k)
                p.drawLine(QPointF(16 + k * 2.2, 24.5 + k * 1.5),
                           QPointF(3 + k * 3.5, 36 + k * 1.2));
            p.setBrush(QColor(190, 40, 40));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(18, 23, 6, 3).translated(-1, 0));
            break;
        }
        case 6: {  // find a building
            DrawBackHouses(p);
            DrawHouse(p, QRectF(13, 24, 19, 17), QColor(220, 40, 30), QColor(140, 20, 20));
            break;
        }
        case 7: {  // find a street
            DrawBackHouses(p);
            QPolygonF road({QPointF(0, 45), QPointF(45, 45), QPointF(45, 33), QPointF(0, 37)});
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 40, 30));
            p.drawPolygon(road);
            p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
            // Follows the road's middle: 41 is halfway between its edges 37 and 45 on the left, 39
            // halfway between 33 and 45 on the right.
            p.drawLine(QPointF(2, 41), QPointF(43, 39));
            break;
        }
        default:
            break;
    }
    return image;
}

// A font of `face` `pixels` high, or smaller until `text` fits `width` on `device`.
QFont FittingFont(const char* face, int pixels, bool bold, const QString& text, int width,
                  const QPaintDevice* device) {
    QFont font(face);
    font.setBold(bold);
    // Tries one pixel less each time, down to 7. If even 7 is too wide, the font stays at 7 and
    // the text overruns `width`. `pixels` has to start above 6, or no size is set at all.
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font, device).horizontalAdvance(text) <= width) break;
    }
    return font;
}

// One advertisement of the banner: a coloured board with a name and a line,
// each within the board.
void Advert(QPainter& p, int x, QColor board, QColor ink, const char* name, const char* line) {
    constexpr int w = kBannerCardWidth;
    QLinearGradient g(0, 0, 0, 53);
    g.setColorAt(0, board.lighter(125));
    g.setColorAt(1, board);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Inset 2 from each side of the card, so neighbouring boards are 4 apart and the banner's
    // background shows between them.
    p.drawRoundedRect(QRectF(x + 2, 2, w - 4, 49), 6, 6);
    p.setPen(ink);
    // At a card width of 242 both boxes are 234 wide, while the fonts are fitted to 228, which
    // leaves centred text at least 3 clear on each side when it fits.
    const QRect title(x + 4, 3, w - 8, 26), subtitle(x + 4, 29, w - 8, 20);
    const QString nameText = QString::fromUtf8(name), lineText = QString::fromUtf8(line);
    // Clear of the board's rounded corners.
    p.setFont(FittingFont("Liberation Sans", 19, true, nameText, title.width() - 6, p.device()));
    p.drawText(title, Qt::AlignCenter, nameText);
    p.setFont(
        FittingFont("Liberation Sans", 12, false, lineText, subtitle.width() - 6, p.device()));
    p.drawText(subtitle, Qt::AlignCenter, lineText);
}

// A cursor's square: 32 logical pixels, see-through.
QImage CursorCanvas(qreal ratio) { return Transparent(32, 32, ratio); }

// A cursor's shape: white, outlined in black one logical pixel wide.
void DrawOutlined(QPainter& p, const QPainterPath& path) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(path.simplified());
}

}  // namespace

QImage ToolbarPicture(int index, qreal ratio) { return Toolbar(index, ratio); }

QImage AboutButtonPicture(qreal ratio) {
    QImage image = Transparent(45, 45, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred up and left of the ball's middle at 22.5, so that the light seems to fall from there
    // and the far rim is darkest.
    QRadialGradient sphere(QPointF(16, 14), 30);
    sphere.setColorAt(0, QColor(150, 200, 255));
    sphere.setColorAt(0.5, QColor(30, 90, 210));
    sphere.setColorAt(1, QColor(10, 30, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(sphere);
    p.drawEllipse(QRectF(1, 1, 43, 43));
    QFont f("Liberation Serif");
    f.setPixelSize(32);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(255, 220, 0));
    p.drawText(QRect(0, 0, 45, 45), Qt::AlignCenter, "i");
    return image;
}

QImage AboutPicture(qreal ratio) {
    QImage image = Canvas(349, 244, ratio, QImage::Format_RGB32);
    // The bottom-left pixel's colour is the transparent one: the panel shows there.
    image.fill(QColor(212, 208, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A narrow strip of the town plan on the left, clear of the texts.
    const QRectF plan(6, 8, 90, 226);
    p.setPen(QPen(QColor(150, 130, 100), 1));
    p.setBrush(QColor(238, 224, 174));
    p.drawRoundedRect(plan, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 224, 208));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2; ++c) {
            // Row 3 would start at 14 + 3 * 36 = 122, exactly where the river band is painted
            // below.
            if (r == 3) continue;
            p.drawRect(QRectF(12 + c * 42, 14 + r * 36, 36, 30));
        }
    p.setBrush(QColor(164, 202, 236));
    p.drawRect(QRectF(6, 122, 90, 24));
    p.setBrush(QColor(204, 186, 162));
    for (int k = 0; k < 10; ++k) {
        // The comparison adds 1 from the fourth pair on, which jumps over the river: k = 4 gives
        // row 2, k = 6 gives 3 + 1 = 4, and k = 9 gives row 5, the last.
        const int row = k / 2 + (k / 2 >= 3);  // the fourth row is the river
        p.drawRect(QRectF(14 + (k % 2) * 42, 16 + row * 36, 12, 8));
    }
    p.setBrush(QColor(220, 30, 30));
    QPainterPath pin;
    // The outline starts and ends at the pin's point, (52, 104): one curve climbs the left side to
    // (52, 66), the other comes down the right.
    pin.moveTo(52, 104);
    pin.cubicTo(36, 84, 38, 66, 52, 66);
    pin.cubicTo(66, 66, 68, 84, 52, 104);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(52, 78), 5, 5);
    // A compass rose between the title and the credits.
    const QPointF c(250, 115);
    p.setPen(QPen(QColor(90, 80, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 38, 38);
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        // Even k are the four main points, 44 long; odd k are the short diagonals between them.
        const double len = k % 2 ? 24 : 44;
        // With (sin, -cos) the angle runs clockwise from the top: k = 0 is north, the one painted
        // red, and k = 2 is east. `side` is at right angles to it and gives the ray its base.
        const QPointF tip = c + QPointF(std::sin(a), -std::cos(a)) * len;
        const QPointF side = QPointF(std::cos(a), std::sin(a)) * (k % 2 ? 4.0 : 7.0);
        QPolygonF ray({c + side, tip, c - side});
        p.setBrush(k == 0 ? QColor(200, 40, 30)
                          : (k % 2 ? QColor(150, 140, 120) : QColor(90, 80, 60)));
        p.drawPolygon(ray);
    }
    return image;
}

QImage SplashPicture(qreal ratio) {
    QImage image = Canvas(457, 305, ratio, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 305);
    sky.setColorAt(0, QColor(40, 70, 130));
    sky.setColorAt(0.55, QColor(120, 160, 210));
    sky.setColorAt(1, QColor(238, 224, 174));
    // Also serves as the initial fill: the canvas starts with undefined pixels and this covers its
    // whole logical area.
    p.fillRect(QRect(0, 0, 457, 305), sky);
    // A skyline of the old town.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 55, 70));
    QPolygonF skyline;
    // The outline starts at the bottom left corner, takes two points per house for a flat roof,
    // and returns to the bottom right. The 18 houses at a pitch of 25.4 take up 457.2, the
    // picture's width; adding or removing a height means changing the pitch here and in the window
    // loop.
    skyline << QPointF(0, 305);
    const int heights[] = {60, 85, 70,  120, 95, 65,  150, 80, 100,
                           72, 90, 130, 75,  60, 110, 84,  66, 96};
    double x = 0;
    for (int h : heights) {
        skyline << QPointF(x, 305 - h) << QPointF(x + 25, 305 - h);
        x += 25.4;
    }
    skyline << QPointF(457, 305);
    p.drawPolygon(skyline);
    // A church dome and spire.
    p.setBrush(QColor(200, 160, 60));
    // Stands on the tallest house, the seventh, whose roof runs from x = 152.4 to 177.4 at y = 305
    // - 150 = 155.
    p.drawEllipse(QPointF(163, 150), 14, 16);
    p.drawRect(QRectF(161.5, 118, 3, 20));
    // Lit windows in rows on every house, some of them dark.
    p.setBrush(QColor(255, 230, 140));
    // A fixed seed makes the pattern of lit windows the same on every run and at every ratio. The
    // unsigned arithmetic wraps around by definition, which the generator relies on.
    unsigned lcg = 12345;
    x = 0;
    for (int h : heights) {
        // Rows start 8 below the roof and repeat every 12; the inner loop gives three windows a
        // row, at x + 4, x + 11 and x + 18.
        for (double wy = 305 - h + 8; wy < 300; wy += 12)
            for (double wx = x + 4; wx < x + 22; wx += 7) {
                lcg = lcg * 1103515245u + 12345u;
                // Uses the upper bits because the low bits of such a generator repeat after short
                // cycles. About one window in three is lit.
                if ((lcg >> 16) % 3 == 0) p.drawRect(QRectF(wx, wy, 3, 5));
            }
        x += 25.4;
    }
    p.setPen(QColor(255, 255, 255));
    QFont title("Liberation Serif");
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 20, 457, 60), Qt::AlignCenter, QString::fromUtf8("Тарвелин"));
    QFont sub("Liberation Sans");
    sub.setPixelSize(17);
    p.setFont(sub);
    p.drawText(QRect(0, 78, 457, 30), Qt::AlignCenter,
               QString::fromUtf8("Городская информационная система"));
    return image;
}

QImage BannerPicture(qreal ratio) {
    QImage image = Canvas(5 * kBannerCardWidth, 53, ratio, QImage::Format_RGB888);
    // This colour remains visible between the boards and around their rounded corners.
    image.fill(QColor(250, 250, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    constexpr int w = kBannerCardWidth;
    Advert(p, 0, QColor(200, 60, 40), Qt::white, "Булочная «Колобок»",
           "свежий хлеб с шести утра · ул. Садовая, 12");
    Advert(p, w, QColor(40, 120, 70), Qt::white, "Аптека «Подорожник»",
           "круглосуточно · пл.Речная, 3");
    Advert(p, 2 * w, QColor(240, 190, 40), QColor(60, 30, 0), "Кафе «Тарва»",
           "блины, пироги, вид на реку");
    Advert(p, 3 * w, QColor(40, 80, 160), Qt::white, "Такси «Мост»", "по городу за 15 минут");
    Advert(p, 4 * w, QColor(120, 50, 130), Qt::white, "Книги на Никольской",
           "атласы, карты, путеводители");
    return image;
}

// Only the edge arrows move the hot spot; other slots leave it at (0, 0). A slot without a
// picture, such as 5, gives a transparent square. `hotspot` is written unconditionally, so it must
// not be null.
QImage CursorPicture(int slot, QPoint* hotspot, qreal ratio) {
    QImage image = CursorCanvas(ratio);
    QPainter p(&image);
    // Without antialiasing no blended edge pixels arise, so the picture keeps to black, white and
    // fully transparent.
    p.setRenderHint(QPainter::Antialiasing, false);
    *hotspot = QPoint(0, 0);
    auto outlined = [&](const QPainterPath& path) { DrawOutlined(p, path); };
    if (slot == crPanHand || slot == crGrabHand) {
        const double open[4] = {10, 12, 11, 9}, closed[4] = {3, 3, 3, 3};
        QTransform t;
        // The scale goes into the path, not the painter, so the outline stays one logical pixel
        // wide instead of shrinking to 0.7. It brings the 45-unit hand to 31.5, within the square
        // of 32.
        t.scale(0.7, 0.7);
        const bool isOpen = slot == crPanHand;
        outlined(t.map(Hand(isOpen ? open : closed, isOpen)));
    } else if (slot == crZoomInLens || slot == crZoomOutLens) {
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(21, 20, 29, 28);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(14, 13), 9, 9);  // the lens is centred at (14, 13)
        p.drawLine(10, 13, 18, 13);
        // Both lenses have the horizontal bar; the upright makes the plus.
        if (slot == crZoomInLens) p.drawLine(14, 9, 14, 17);
    } else if (slot >= crEdgeLeft && slot <= crEdgeDownLeft) {
        // Hollow arrows; the first points left, and each next slot turns 45 degrees clockwise.
        const double angle = (slot - crEdgeLeft) * 45.0;
        QPainterPath arrow;
        arrow.moveTo(0, 0);
        arrow.lineTo(11, -9);
        arrow.lineTo(11, -4);
        arrow.lineTo(24, -4);
        arrow.lineTo(24, 4);
        arrow.lineTo(11, 4);
        arrow.lineTo(11, 9);
        arrow.closeSubpath();
        QTransform t;
        t.rotate(angle);  // the tip at the origin, the body behind it
        // This first transform only measures the turned arrow; the drawing uses `place`.
        const QRectF box = t.map(arrow).boundingRect();
        // Moves the box's left and top edges to about 1, leaving room for the outline. The tip is
        // at the origin, so it ends up at (dx, dy), the hot spot; rounding puts it on whole
        // logical pixels. Slot 6 has its box at (0, -9) and its tip at (1, 10); slot 10 has its
        // box at (-24, -9) and its tip at (25, 10).
        const double dx = std::round(1 - box.left()), dy = std::round(1 - box.top());
        QTransform place;
        place.translate(dx, dy);
        place.rotate(angle);
        outlined(place.map(arrow));
        *hotspot = DevicePixel(QPoint(static_cast<int>(dx), static_cast<int>(dy)), ratio);
    }
    return image;
}

QImage PointingHandCursorPicture(QPoint* hotspot, qreal ratio) {
    QImage image = CursorCanvas(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The toolbar's hand at the size of the grabbing hands, its finger's
    // middle at x = 12.5 and its tip's outline on the top row.
    QTransform t;
    // The scale is applied first, then the shift: the finger's middle at 17 becomes 17 * 0.7 + 0.6
    // = 12.5, and its tip at 3 becomes 3 * 0.7 - 1.6 = 0.5, whose one-pixel outline covers row 0.
    t.translate(0.6, -1.6);
    t.scale(0.7, 0.7);
    DrawOutlined(p, t.map(PointingHand()));
    *hotspot = DevicePixel(QPoint(12, 0), ratio);
    return image;
}

QImage ProgramIcon(int size) {
    // The ratio is 1, so `size` counts device pixels. It has to be positive, since a QImage of
    // zero size is null and cannot be painted on.
    QImage image = Transparent(size, size, 1);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a 64 x 64 grid; a size of 128 doubles it, pen widths
    // included.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(QPen(QColor(90, 80, 60), 2));
    p.setBrush(QColor(238, 224, 174));
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 22, 58, 6));
    p.drawRect(QRectF(24, 3, 6, 58));
    // Painted after the white streets, so the river cuts across the upright one.
    p.setBrush(QColor(164, 202, 236));
    p.drawRect(QRectF(3, 42, 58, 8));
    p.setBrush(QColor(204, 186, 162));
    for (QRectF r : {QRectF(8, 8, 12, 10), QRectF(35, 8, 20, 10), QRectF(8, 31, 12, 8),
                     QRectF(35, 31, 9, 8), QRectF(47, 31, 9, 8)})
        p.drawRect(r);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(40, 35), 4, 4);
    return image;
}

}  // namespace tarvelin
