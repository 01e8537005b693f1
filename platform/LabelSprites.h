#pragma once

// Labels drawn once into transparent images of their own, for blitting at
// any integer position: text drawn at (x, y) through translate(x, y) and a
// rotation lands on the same pixels as the sprite drawn at its offset from
// (x, y), because only whole pixels separate the two transforms. Each bitmap
// keeps its own; what one keeps stays bounded.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/Colors.h"

namespace tarvelin {

struct LabelSprite {
    QImage image;
    QPoint offset;  // of the image's top-left from the label's anchor
};

struct LabelKey {
    QString text;
    QString family;
    int pixelSize;
    int angle;  // tenths of a degree, counter-clockwise
    TColor color;
    bool operator==(const LabelKey&) const = default;
};

// Readies the font system for labels in `face`: its list of fonts and the
// face itself, which the first label drawn would otherwise wait for. May run
// on any thread, beside other work (the load of a map).
void PrepareLabelFont(const QString& face);

// The font a label of that face and pixel height is drawn in: aliased.
QFont LabelFont(const QString& face, int pixelHeight);
// The pixel height a label asked for at `pixelHeight` gets: the font
// system's usual 12 for 0 or less.
inline int LabelPixelHeight(int pixelHeight) { return pixelHeight > 0 ? pixelHeight : 12; }

struct LabelKeyHash {
    size_t operator()(const LabelKey& k) const;
};

class LabelSprites {
  public:
    // The sprite, or null for a label too large to keep (drawn directly instead).
    const LabelSprite* Get(const LabelKey& key, const QFont& font, int ascent);
    // The sprite kept for `key`, or null; makes none, and leaves it unmarked.
    const LabelSprite* Find(const LabelKey& key) const;
    // Whether a sprite is kept for `key`, marking it used by this drawing.
    bool Touch(const LabelKey& key);
    // The sprite of the label `key` names, in LabelFont, made apart from any
    // bitmap (on any thread); none for one too large to keep.
    static std::optional<LabelSprite> Make(const LabelKey& key);
    // Keeps a sprite Make made, within the budget.
    void Keep(const LabelKey& key, LabelSprite sprite);
    // Bytes of pixels held.
    int64_t Bytes() const { return bytes_; }
    // The most bytes kept; a bitmap that is one of many drawing one picture
    // (a band) keeps its share.
    void SetBudget(int64_t bytes) {
        budget_ = std::min<int64_t>(bytes, kMaxBytes);
        if (bytes_ > budget_) Clear();
    }
    // Frees every sprite: the labels of another map will not come again.
    void Clear() {
        sprites_.clear();
        bytes_ = 0;
    }
    // A new drawing of the picture begins: the sprites the drawing before
    // the last one ended did not use are freed. Returns the bytes freed.
    int64_t StartDrawing();

    static constexpr int64_t kMaxSpriteBytes = 4 << 20;
    static constexpr int64_t kMaxBytes = 32 << 20;

  private:
    // Counts `bytes` in, emptying the store first when they would pass the budget.
    void MakeRoom(int64_t bytes);

    struct Kept {
        LabelSprite sprite;
        uint64_t drawing;  // the last drawing that used it
    };

    std::unordered_map<LabelKey, Kept, LabelKeyHash> sprites_;
    int64_t bytes_ = 0;
    uint64_t drawing_ = 0;
    int64_t budget_ = kMaxBytes;
};

}  // namespace tarvelin
