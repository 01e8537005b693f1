/*
 * Saves a render by exchanging pixels between the caller's buffer and one spare bitmap. Draw
 * compares a key of the inputs: on a match it swaps the kept picture in if needed, otherwise it
 * first moves that picture out of the render's way. `inBuffer_` tells which bitmap holds it, so
 * calls must keep passing the same buffer until Forget.
 */
#include "render/KeptPicture.h"

namespace tarvelin {

KeptPicture::Key KeptPicture::KeyOf(const TownMap& map, const View& view, double ratio,
                                    const Bitmap& buffer) {
    Key key{view, QSize(buffer.Width(), buffer.Height()), buffer.Format(), ratio, {}};
    for (LayerRole role : kLayerRoles) {
        const TLayer& layer = map.Layer(role);
        key.layers[static_cast<size_t>(role)] = {layer.Figures.size(), layer.Visible,
                                                 layer.MinScale};
    }
    return key;
}

void KeptPicture::MoveKeptAside(Bitmap& buffer) {
    // A spare of the buffer's size, whose memory is taken only as it is drawn on.
    if (other_.IsEmpty() || other_.Width() != buffer.Width() ||
        other_.Height() != buffer.Height() || other_.Format() != buffer.Format()) {
        other_.SetPixelFormat(buffer.Format());
        other_.SetScratchSize(buffer.Width(), buffer.Height(), true);
    }
    buffer.SwapPixels(other_);
    inBuffer_ = false;
}

KeptPicture::Drawn KeptPicture::Draw(const TownMap& map, const View& view, double ratio, bool keep,
                                     Bitmap& buffer, const std::function<DrawnMap()>& render) {
    const Key key = KeyOf(map, view, ratio, buffer);
    if (key_ == key) {
        if (!inBuffer_) {
            buffer.SwapPixels(other_);
            inBuffer_ = true;
        }
        return drawn_;
    }
    if (inBuffer_) MoveKeptAside(buffer);
    Drawn drawn = std::make_shared<const DrawnMap>(render());
    // Without `keep` the old key stays, and the picture set aside can still be shown later.
    if (keep) {
        // What the other buffer held, if anything, is now the spare.
        key_ = KeyOf(map, view, ratio, buffer);
        drawn_ = drawn;
        inBuffer_ = true;
    }
    return drawn;
}

// With no key the next Draw has to render; results already handed out live on through their shared
// pointers.
void KeptPicture::Forget() {
    key_.reset();
    drawn_.reset();
    other_.DropPixels();
    inBuffer_ = false;
}

}  // namespace tarvelin
