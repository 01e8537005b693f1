#include "platform/LabelSprites.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

namespace {

QRect SpriteBox(const LabelKey& key, const QFont& font, int ascent) {
    QTransform turn;
    turn.rotate(-key.angle / 10.0);
    const QRect local = QFontMetrics(font).boundingRect(key.text).translated(0, ascent);
    // Generous on every side: the metrics' box may miss a pixel of a glyph.
    return turn.mapRect(QRectF(local.adjusted(-2, -2, 2, 2)))
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2);
}

LabelSprite MakeSprite(const LabelKey& key, const QFont& font, int ascent, const QRect& box) {
    LabelSprite sprite{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    sprite.image.fill(Qt::transparent);
    QPainter p(&sprite.image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(ToQColor(key.color));
    p.translate(-box.left(), -box.top());
    p.rotate(-key.angle / 10.0);
    p.drawText(0, ascent, key.text);
    return sprite;
}

}  // namespace

void PrepareLabelFont(const QString& face) {
    QFont font(face);
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    QFontMetrics(font).boundingRect(QStringLiteral("0"));
}

size_t LabelSprites::KeyHash::operator()(const LabelKey& k) const {
    return qHash(k.text) ^ (qHash(k.family) << 1) ^
           (static_cast<size_t>(k.pixelSize) * 0x9E3779B1u) ^ (static_cast<size_t>(k.angle) << 20) ^
           (static_cast<size_t>(k.color) << 7);
}

const LabelSprite* LabelSprites::Get(const LabelKey& key, const QFont& font, int ascent) {
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return &it->second;
    const QRect box = SpriteBox(key, font, ascent);
    const int64_t bytes = static_cast<int64_t>(box.width()) * box.height() * 4;
    if (bytes > kMaxSpriteBytes || bytes > budget_) return nullptr;
    // A new view's labels refill it.
    if (bytes_ + bytes > budget_) {
        sprites_.clear();
        bytes_ = 0;
    }
    bytes_ += bytes;
    return &sprites_.emplace(key, MakeSprite(key, font, ascent, box)).first->second;
}
