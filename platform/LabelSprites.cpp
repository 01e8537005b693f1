/*
 * Draws text labels into transparent images and keeps them in a store bounded by a byte budget.
 * Get looks up, measures and paints in one call, while Make and Keep split the painting from the
 * storing. Each kept sprite carries the number of the drawing that last used it, by which
 * StartDrawing frees the stale ones. bytes_ has to equal the summed width x height x 4 of the
 * sprites held, so whatever adds or removes one must adjust it.
 */
#include "platform/LabelSprites.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

namespace tarvelin {

namespace {

QRect SpriteBox(const LabelKey& key, const QFont& font, int ascent) {
    QTransform turn;
    // Key angles run counter-clockwise in tenths of a degree, Qt's clockwise in degrees: 900
    // becomes -90.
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
    // Qt applies the later call to the points first: the text turns about its anchor, then shifts
    // so that the box's corner lands on the image's (0, 0).
    p.translate(-box.left(), -box.top());
    p.rotate(-key.angle / 10.0);
    p.drawText(0, ascent, key.text);
    return sprite;
}

}  // namespace

QFont LabelFont(const QString& face, int pixelHeight) {
    QFont font;
    font.setFamily(face);
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void PrepareLabelFont(const QString& face) {
    QFontMetrics(LabelFont(face, 12)).boundingRect(QStringLiteral("0"));
}

size_t LabelKeyHash::operator()(const LabelKey& k) const {
    return qHash(k.text) ^ (qHash(k.family) << 1) ^
           (static_cast<size_t>(k.pixelSize) * 0x9E3779B1u) ^ (static_cast<size_t>(k.angle) << 20) ^
           (static_cast<size_t>(k.color) << 7);
}

int64_t LabelSprites::StartDrawing() {
    ++drawing_;
    const int64_t before = bytes_;
    std::erase_if(sprites_, [&](const auto& entry) {
        // With drawing_ just raised to 5, a sprite last used in drawing 4 stays and one from 3
        // goes.
        if (entry.second.drawing + 1 >= drawing_) return false;
        const QImage& image = entry.second.sprite.image;
        bytes_ -= static_cast<int64_t>(image.width()) * image.height() * 4;
        return true;
    });
    return before - bytes_;
}

// A hit ignores font and ascent, so they must fit the key. The pointer holds until the sprite is
// freed, which a later Get may do through MakeRoom.
const LabelSprite* LabelSprites::Get(const LabelKey& key, const QFont& font, int ascent) {
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.drawing = drawing_;
        return &it->second.sprite;
    }
    const QRect box = SpriteBox(key, font, ascent);
    const int64_t bytes = static_cast<int64_t>(box.width()) * box.height() * 4;
    // Checked before MakeRoom, so that an oversized label does not empty the store for nothing.
    if (bytes > kMaxSpriteBytes || bytes > budget_) return nullptr;
    MakeRoom(bytes);
    return &sprites_.emplace(key, Kept{MakeSprite(key, font, ascent, box), drawing_})
                .first->second.sprite;
}

const LabelSprite* LabelSprites::Find(const LabelKey& key) const {
    const auto it = sprites_.find(key);
    return it == sprites_.end() ? nullptr : &it->second.sprite;
}

bool LabelSprites::Touch(const LabelKey& key) {
    const auto it = sprites_.find(key);
    if (it == sprites_.end()) return false;
    it->second.drawing = drawing_;
    return true;
}

std::optional<LabelSprite> LabelSprites::Make(const LabelKey& key) {
    const QFont font = LabelFont(key.family, key.pixelSize);
    const int ascent = QFontMetrics(font).ascent();
    const QRect box = SpriteBox(key, font, ascent);
    if (static_cast<int64_t>(box.width()) * box.height() * 4 > kMaxSpriteBytes) return {};
    return MakeSprite(key, font, ascent, box);
}

void LabelSprites::Keep(const LabelKey& key, LabelSprite sprite) {
    const int64_t bytes = static_cast<int64_t>(sprite.image.width()) * sprite.image.height() * 4;
    // A key already kept must not reach MakeRoom: emplace would insert nothing, yet the bytes
    // would be counted.
    if (bytes > budget_ || sprites_.count(key)) return;
    MakeRoom(bytes);
    sprites_.emplace(key, Kept{std::move(sprite), drawing_});
}

void LabelSprites::MakeRoom(int64_t bytes) {
    // A new view's labels refill it.
    if (bytes_ + bytes > budget_) {
        sprites_.clear();
        bytes_ = 0;
    }
    // Counted before the caller inserts. With 31 MiB held of 32 and 2 MiB asked for, the store was
    // emptied above and the count becomes 2 MiB.
    bytes_ += bytes;
}

}  // namespace tarvelin
