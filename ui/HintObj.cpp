#include "ui/HintObj.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTransform>
#include <algorithm>

#include "platform/DevicePixels.h"
#include "platform/Screen.h"
#include "ui/FontScale.h"

using namespace tarvelin;

namespace {

constexpr int kWidth = 250, kHeight = 100;
constexpr int kBand = 20;     // above the body
constexpr int kLowBand = 19;  // below it

// The outline of a region, `width` pixels thick: its pixels that have one
// outside the region less than about width + 1/2 pixels away, centre to
// centre (the square of the distance below width x (width + 1)). Measured
// round, the band is as thick on the tail's slant and the rounded corners as
// on a straight edge, whatever steps the edge takes there; a width of 1 takes
// the pixels beside the outside, across or along.
QRegion Outline(const QRegion& r, int width) {
    QRegion inner = r;
    for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy < width * (width + 1))
                inner &= r.translated(dx, dy);
    return r - inner;
}

// A window shape in device pixels, scaled as Qt scales the shape it hands
// to the window system: each rectangle's corners rounded to the nearest pixel.
QRegion DeviceRegion(const QRegion& r, qreal ratio) {
    return QTransform::fromScale(ratio, ratio).map(r);
}

QRegion RoundRectRegion(QRect r, int ellipse) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r), ellipse / 2.0, ellipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill);
}

}  // namespace

int BalloonPlacement(QPoint p, QSize screen, double scale) {
    int placement = screen.height() < p.y() + Scaled(kHeight, scale) ? 3 : 2;
    if (screen.width() < p.x() + Scaled(kWidth, scale)) placement *= 2;
    return placement;
}

QRect BalloonRect(int placement, QPoint p, double scale) {
    const auto s = [scale](int length) { return Scaled(length, scale); };
    const int left = placement == 2 || placement == 3 ? p.x() - s(15) : p.x() - s(235);
    const int top = placement == 2 || placement == 4 ? p.y() : p.y() - s(kHeight);
    return QRect(QPoint(left, top), QSize(s(kWidth), s(kHeight)));
}

QPolygon BalloonTail(int placement, QSize window, double scale) {
    const int w = window.width(), h = window.height();
    const int in = Scaled(15, scale), band = Scaled(kBand, scale), far = Scaled(60, scale);
    switch (placement) {
        case 2:
            return QPolygon({{in, band}, {in, 0}, {far, band}, {in, band}});
        case 3:
            return QPolygon({{in, h - band}, {in, h}, {far, h - band}, {in, h - band}});
        case 4:
            return QPolygon({{w - in, band}, {w - in, 0}, {w - far, band}, {w - in, band}});
        default:
            return QPolygon(
                {{w - in, h - band}, {w - in, h}, {w - far, h - band}, {w - in, h - band}});
    }
}

int TMyHint::Scaled(int length) const { return ::Scaled(length, scale_); }

TMyHint::TMyHint(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      scale_(FontScale(*owner)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Название дома или улицы"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kBalloonColor));
    setPalette(pal);
    setAutoFillBackground(true);
    BalloonFont = QFont("Arial");
    BalloonFont.setPointSize(10);
    setFont(BalloonFont);
    CloseTimer = new QTimer(this);
    CloseTimer->setInterval(300);
    connect(CloseTimer, &QTimer::timeout, this, [this] { CloseTimerTick(); });
    resize(Scaled(kWidth), Scaled(kHeight) + 4);
}

TMyHint::~TMyHint() {
    FreeRegions();
    clearMask();
}

void TMyHint::FreeRegions() {
    FrameRegion = QRegion();
    BalloonRegion = QRegion();
}

void TMyHint::ActivateHint(const QRect& rect, const QString& text) {
    const QPoint p(rect.left(), rect.top());
    BalloonText = text;
    // A screen reader reads it as the balloon shows; a blank one (the first,
    // at start-up) leaves the name it had.
    if (!text.trimmed().isEmpty()) setAccessibleName(text);
    Placement = BalloonPlacement(p, ScreenSize(), scale_);
    FreeRegions();
    // The shapes follow the size the window has now: every activation leaves it 250 x 104.
    const int w = width(), h = height();
    const QRect bounds = BalloonRect(Placement, p, scale_);
    const QRegion tail(BalloonTail(Placement, QSize(w, h), scale_), Qt::OddEvenFill);
    const QRegion body = RoundRectRegion(
        QRect(QPoint(0, Scaled(kBand)), QPoint(w - 1, h - Scaled(kLowBand) - 1)), Scaled(25));
    BalloonRegion = body | tail;
    FrameRegion = BalloonRegion;
    setMask(BalloonRegion);
    QCursor::setPos(bounds.left() + Scaled(20), bounds.top() + Scaled(40));
    CloseTimer->start();
    ShowAt(bounds.adjusted(0, 0, 0, 4));
}

void TMyHint::ShowAt(QRect rect) {
    const QRect desktop(QPoint(0, 0), ScreenSize());
    if (rect.bottom() > desktop.bottom()) rect.moveBottom(desktop.bottom());
    if (rect.right() > desktop.right()) rect.moveRight(desktop.right());
    if (rect.left() < desktop.left()) rect.moveLeft(desktop.left());
    setGeometry(rect);
    show();
    raise();
    update();
}

void TMyHint::ReleaseBalloon() {
    clearMask();
    hide();
}

QImage TMyHint::Picture(qreal ratio) const {
    QImage image(DeviceSize(size(), ratio), QImage::Format_RGB32);
    image.fill(ToQColor(kBalloonColor));
    {
        QPainter device(&image);  // in device pixels while the image carries no ratio
        const QRegion outline =
            Outline(DeviceRegion(FrameRegion, ratio), std::max(1, qRound(ratio)));
        for (const QRect& r : outline) device.fillRect(r, Qt::black);
    }
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setFont(BalloonFont);
    p.setPen(Qt::black);
    // The name, and under it what more is known of the point.
    const QFontMetrics metrics(BalloonFont);
    const QStringList lines = BalloonText.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(Scaled(20), Scaled(30) + metrics.ascent() + i * metrics.lineSpacing(), lines[i]);
    return image;
}

void TMyHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Picture(devicePixelRatioF()));
}

TColor TMyHint::ColorAt(QPoint client) const {
    if (!BalloonRegion.contains(client)) return kInvalidColor;
    const qreal ratio = devicePixelRatioF();
    return FromRgb(Picture(ratio).pixel(DevicePixel(client, ratio, 0.5)));
}

bool TMyHint::ClosesAt(QPoint at) const {
    const int x = at.x(), y = at.y(), w = width(), h = height();
    if (x < 0 || x > w || y < 0 || y > h) return true;
    // Only in the top and bottom bands does the colour under the pointer
    // count; finding it draws the balloon, so not on every tick.
    const int band = Scaled(kBand), lowBand = Scaled(kLowBand);
    const bool inBand = 0 < x && x < w && ((0 < y && y < band) || (h - lowBand < y && y < h));
    return inBand && ColorAt(at) != kBalloonColor;
}

void TMyHint::CloseTimerTick() {
    if (!ClosesAt(mapFromGlobal(QCursor::pos()))) return;
    CloseTimer->stop();
    ReleaseBalloon();
}
