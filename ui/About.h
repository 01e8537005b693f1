#pragma once

// The About box.

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/CaptionBar.h"
#include "ui/widgets/EdgePanel.h"

class TForm2 : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TForm2)

  public:
    explicit TForm2(QWidget* parent = nullptr);

    // Both centre the box on the screen; it opens in the middle every time.
    void FormCreate();
    void FormActivate();
    // The credit the shown map's licence asks for; none when `attribution` is empty.
    void SetMapCredit(const QString& attribution, const QString& licence);

    // The box draws its own frame and title bar, so no window manager adds
    // buttons to it and its outer size is known before it is first shown.
    CaptionBar* Caption;
    QWidget* Client;  // 369 x 302, below the title bar; holds the controls
    BevelPanel* Panel1;
    QLabel* Image1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLabel* Label5;  // the map's credit, shown when it has one
    QPushButton* Button1;

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
