#include "ui/Load.h"

#include "resources/Pictures.h"

TLoader::TLoader(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle("Loader");
    resize(112, 81);
    for (int i = 0; i < 8; ++i) ImageList1.push_back(ToolbarPicture(i));
    ImageList2.push_back(AboutButtonPicture());
    Timer1 = new QTimer(this);
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormCreate();
}

void TLoader::FormCreate() {
    move(x(), 0);
    move(-200, 0);
}

void TLoader::FormShow() {
    if (ShowMainWindow) ShowMainWindow();
}

void TLoader::Timer1Timer() {
    if (OnEdgeScrollTick) OnEdgeScrollTick();
}
