#pragma once

// The About box.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/EdgePanel.h"

class TForm2 : public QDialog {
  public:
    explicit TForm2(QWidget* parent = nullptr);

    // Both centre the box on the screen; it opens in the middle every time.
    void FormCreate();
    void FormActivate();

    BevelPanel* Panel1;
    QLabel* Image1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton* Button1;

  protected:
    void showEvent(QShowEvent* e) override;
};
