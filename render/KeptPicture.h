#pragma once

// The picture of the map's whole view, kept once drawn: the start view,
// "Вся карта", Home, or a zoom out that comes back to the fitted view show
// it again at once instead of drawing it anew, with what it drew. It lives
// in a second buffer beside the map buffer: whichever of the two the map
// buffer is, the other is the spare the next render draws on, so keeping
// a picture copies nothing.

#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "model/TownMap.h"
#include "platform/Bitmap.h"
#include "render/MapRender.h"
#include "render/View.h"

namespace tarvelin {

class KeptPicture {
  public:
    // What a render drew, shared by the picture kept and the display showing it.
    using Drawn = std::shared_ptr<const DrawnMap>;

    // Makes `buffer` show `map` at `view` and returns what was drawn there:
    // the kept picture when it is of this view, at the buffer's size and
    // format, the ratio, and the map's layers as they stand; otherwise what
    // `render` draws into the buffer, which is kept when `keep`.
    Drawn Draw(const TownMap& map, const View& view, double ratio, bool keep, Bitmap& buffer,
               const std::function<DrawnMap()>& render);
    // Nothing kept is of use any more (another map, other buffers); frees the spare.
    void Forget();
    // Whether a picture is kept.
    bool Holds() const { return key_.has_value(); }

  private:
    // What a layer draws depends on: a map changed in place draws anew.
    struct LayerState {
        size_t figures;
        bool visible;
        double minScale;
        friend bool operator==(const LayerState&, const LayerState&) = default;
    };
    struct Key {
        View view;
        QSize size;
        PixelFormat format;
        double ratio;
        std::array<LayerState, kLayerCount> layers;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key KeyOf(const TownMap& map, const View& view, double ratio, const Bitmap& buffer);
    // Puts the spare in the buffer's place, the kept picture going to the spare's.
    void MoveKeptAside(Bitmap& buffer);

    std::optional<Key> key_;
    Drawn drawn_;
    // The kept picture while the buffer shows another; the spare while the buffer shows it.
    Bitmap other_;
    bool inBuffer_ = false;  // the buffer holds the kept picture
};

}  // namespace tarvelin
