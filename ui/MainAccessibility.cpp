// The main window for the keyboard and as a screen reader presents it: the
// order Tab takes, each control's name, and what the map shows.

#include <QAbstractItemView>
#include <vector>

#include "search/ShownText.h"
#include "ui/Accessibility.h"
#include "ui/Main.h"

using namespace tarvelin;

void TForm1::NameControls() {
    // A control is named by its hint, less the key the hint teaches.
    for (QToolButton* b : ToolButton)
        if (b) b->setAccessibleName(NameOfHint(b->toolTip()));
    Label1->setBuddy(StreetName);
    Label2->setBuddy(HouseN);
    // The drop-downs' rows go by their list's name.
    StreetName->view()->setAccessibleName(Label1->text());
    HouseN->view()->setAccessibleName(Label2->text());
    Search->setAccessibleName(NameOfHint(Search->toolTip()));
    Image1->setAccessibleName(tr("Карта"));
    SButton->setAccessibleName(SButton->toolTip());
    MarkDecorative(*Banner);
}

void TForm1::OrderTabs() {
    // As they stand: the toolbar left to right, the lists, the address
    // field, the map below them, the About button in its corner.
    std::vector<QWidget*> order;
    for (QToolButton* b : ToolButton)
        if (b) order.push_back(b);
    for (QWidget* w : {static_cast<QWidget*>(StreetName), static_cast<QWidget*>(HouseN),
                       static_cast<QWidget*>(Search), static_cast<QWidget*>(Image1),
                       static_cast<QWidget*>(SButton)})
        order.push_back(w);
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::DescribeMap() {
    QString shown;
    if (display_.CurrentView() == WholeMapView())
        shown = tr("Вся карта");
    else if (!lastFoundStreet_.empty())
        shown = tr("Найденная улица: %1")
                    .arg(ShownText(display_.Map().Naming()).Street(lastFoundStreet_));
    else
        shown = tr("Часть карты");
    // Each change is announced: only a change of what it says.
    if (Image1->accessibleDescription() != shown) Image1->setAccessibleDescription(shown);
}
