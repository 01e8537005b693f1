#include "ui/About.h"

#include <qdrawutil.h>

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "model/Rounding.h"
#include "resources/Pictures.h"
#include "ui/FontScale.h"

using namespace tarvelin;

namespace {

constexpr int kFrameWidth = 3;  // a raised two-pixel edge and one pixel of face
constexpr int kCaptionHeight = 18;
constexpr QSize kClientSize(369, 302);
constexpr int kCreditHeight = 32;      // the map's credit, between the panel and the button
constexpr QPoint kButtonAt(147, 272);  // in the client area, with no credit shown

// The box's outer size at a font scale, with its client area `extra` pixels
// taller than the plain one.
QSize BoxSize(double scale, int extra) {
    return {Scaled(kClientSize.width(), scale) + 2 * kFrameWidth,
            Scaled(kClientSize.height(), scale) + extra + Scaled(kCaptionHeight, scale) +
                2 * kFrameWidth};
}

// The text as much as fits the label's word-wrapped lines: whole, or cut
// short with an ellipsis.
QString FittedText(const QLabel& label, const QString& text) {
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    const int flags = Qt::TextWordWrap | static_cast<int>(label.alignment().toInt());
    auto fits = [&](const QString& t) {
        return metrics.boundingRect(room, flags, t).height() <= room.height();
    };
    if (fits(text)) return text;
    qsizetype shortest = 0, longest = text.size();  // fits, does not
    while (longest - shortest > 1) {
        const qsizetype middle = (shortest + longest) / 2;
        (fits(text.first(middle) + QChar(0x2026)) ? shortest : longest) = middle;
    }
    if (shortest > 0 && text[shortest - 1].isHighSurrogate()) --shortest;
    return text.first(shortest) + QChar(0x2026);
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), scale_(FontScale(*this)) {
    setWindowTitle(tr("О программе"));
    setFixedSize(BoxSize(scale_, 0));
    // The box grows with the system's font size, its picture drawn larger too.
    setFont(FormFontOf("MS Sans Serif", 11));
    const auto scaled = [this](QRect designed) { return Scaled(designed, scale_); };
    Caption = new CaptionBar(this);
    Caption->setGeometry(kFrameWidth, kFrameWidth, Scaled(kClientSize.width(), scale_),
                         Scaled(kCaptionHeight, scale_));
    Client = new QWidget(this);
    Client->setGeometry(QRect(QPoint(kFrameWidth, kFrameWidth + Caption->height()),
                              Scaled(QRect(QPoint(0, 0), kClientSize), scale_).size()));
    Panel1 = new BevelPanel(Client);
    Panel1->setGeometry(scaled({0, 0, 369, 265}));
    // The picture is drawn transparent: its bottom-left pixel's colour lets
    // the panel show. It is drawn at the screen's device pixels.
    const qreal ratio = devicePixelRatioF();
    QImage picture = AboutPicture(ratio * scale_);
    picture.setDevicePixelRatio(ratio);
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(
        QBitmap::fromImage(picture.createMaskFromColor(picture.pixel(0, picture.height() - 1))));
    Image1 = new QLabel(Panel1);
    Image1->setGeometry(scaled({8, 8, 349, 244}));
    Image1->setPixmap(pixmap);
    auto label = [&](QRect r, const QString& text, bool centredWrapped) {
        auto* l = new QLabel(text, Panel1);
        l->setGeometry(scaled(r));
        if (centredWrapped) {
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            l->setWordWrap(true);
        } else {
            // One line: text does not grow exactly in proportion, so it takes what it needs.
            l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        }
        return l;
    };
    Label1 = label(QRect(160, 16, 191, 33), tr("Городская информационная система города Тарвелина"),
                   true);
    Label2 = label(QRect(224, 56, 64, 13), tr("Версия %1").arg(TARVELIN_VERSION), false);
    Label3 = label(
        QRect(112, 176, 217, 41),
        tr("Карта и её электронная версия: бюро «Бревант», Тарвелин. Все права защищены."), true);
    Label4 = label(QRect(112, 232, 169, 17), tr("© Бревант, 1998–2026"), false);
    Button1 = new QPushButton("OK", Client);
    Button1->setGeometry(scaled(QRect(kButtonAt, QSize(75, 25))));
    Label5 = new QLabel(Client);
    Label5->setGeometry(scaled({8, 268, 353, kCreditHeight - 2}));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    Label5->hide();
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TForm2::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QSize outer = frameGeometry().size();
    move(tarvelin::RoundToInt32((screen.width() - outer.width()) / 2.0),
         tarvelin::RoundToInt32((screen.height() - outer.height()) / 2.0));
}

void TForm2::FormActivate() { FormCreate(); }

void TForm2::SetMapCredit(const QString& attribution, const QString& licence) {
    QString text;
    if (!attribution.isEmpty())
        text = licence.isEmpty() ? tr("Данные карты: %1").arg(attribution)
                                 : tr("Данные карты: %1, %2").arg(attribution, licence);
    Label5->setText(FittedText(*Label5, text));
    Label5->setToolTip(text);
    Label5->setVisible(!text.isEmpty());
    // The box grows by the credit's line and keeps its size without one.
    const int extra = text.isEmpty() ? 0 : Scaled(kCreditHeight, scale_);
    Client->resize(Scaled(kClientSize.width(), scale_),
                   Scaled(kClientSize.height(), scale_) + extra);
    Button1->move(Scaled(kButtonAt.x(), scale_), Scaled(kButtonAt.y(), scale_) + extra);
    setFixedSize(BoxSize(scale_, extra));
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), false, &palette().brush(QPalette::Button));
}

void TForm2::showEvent(QShowEvent* e) {
    FormActivate();
    QDialog::showEvent(e);
}
