/*
 * Loads the toolbar and About pictures once, at the form's device pixel ratio, and passes show and
 * timer events on to callbacks set from outside. The timer is given its interval but not started
 * here.
 */
#include "ui/Load.h"

#include "resources/Pictures.h"

using namespace tarvelin;

TLoader::TLoader(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle("Loader");
    resize(112, 81);
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < 8; ++i) ImageList1.push_back(ToolbarPicture(i, ratio));
    ImageList2.push_back(AboutButtonPicture(ratio));
    Timer1 = new QTimer(this);
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormCreate();
}

QIcon TLoader::ToolbarIcon(int index) const {
    QIcon icon(QPixmap::fromImage(ToolbarPicture(index)));
    // The index must be within the eight loaded pictures; it is not checked.
    const QImage& picture = ImageList1[index];
    if (picture.devicePixelRatio() != 1) icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

void TLoader::FormCreate() {
    move(x(), 0);
    move(-200, 0);
}

void TLoader::FormShow() {
    if (ShowMainWindow) ShowMainWindow();
}

void TLoader::Timer1Timer() {
    // An unset callback is skipped, since calling an empty std::function throws.
    if (OnEdgeScrollTick) OnEdgeScrollTick();
}
