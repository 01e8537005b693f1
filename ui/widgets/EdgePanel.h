#pragma once

#include <QWidget>

// A panel with a bevelled edge: a raised outer and a lowered inner bevel,
// one pixel each, as the main window's top panel has.
class EdgePanel : public QWidget {
  public:
    explicit EdgePanel(QWidget* parent = nullptr) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A plain panel with the default raised bevel of one pixel.
class BevelPanel : public QWidget {
  public:
    explicit BevelPanel(QWidget* parent = nullptr) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override;
};
