/*
 * Turns a position within a range into a row of coloured blocks. The setters keep the position in
 * range and ask for a repaint when it changes. The paint handler works out the filled length and
 * cuts it into blocks.
 */
#include "ui/widgets/GradientProgressBar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kBlockWidth = 7, kBlockGap = 2;
}

void GradientProgressBar::SetRange(int min, int max) {
    min_ = min;
    // std::clamp in SetPosition needs a low bound no greater than the high one.
    max_ = std::max(min, max);
    SetPosition(position_);
}

void GradientProgressBar::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    update();
}

QColor GradientProgressBar::BlockColor(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    return QColor(0, static_cast<int>(std::lround(128 + 127 * fraction)), 0);
}

void GradientProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (max_ == min_) return;
    const int inner = width() - 2;
    const int filled =
        static_cast<int>(std::lround(inner * double(position_ - min_) / (max_ - min_)));
    // With 50 pixels filled, blocks start at 0, 9, 18, 27, 36 and 45, the last cut to 5.
    for (int x = 0; x < filled; x += kBlockWidth + kBlockGap) {
        const int w = std::min(kBlockWidth, filled - x);
        p.fillRect(QRect(1 + x, 2, w, height() - 4),
                   BlockColor(double(x) / std::max(1, inner - kBlockWidth)));
    }
}
