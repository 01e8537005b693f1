#pragma once

#include <QColor>
#include <QWidget>

// A horizontal progress bar filled in blocks, on black, with a gradient from
// green at the start to lime at the end. Positions are kept within the range.
class GradientProgressBar : public QWidget {
  public:
    explicit GradientProgressBar(QWidget* parent = nullptr) : QWidget(parent) {}

    void SetRange(int min, int max);
    void SetPosition(int position);  // clamped to the range
    int Position() const { return position_; }
    // Colour of the block at a fraction 0..1 of the bar's length.
    static QColor BlockColor(double fraction);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int min_ = 0, max_ = 100, position_ = 0;
};
