// The main window's info click, street and house lists, and find commands.

#include <QCoreApplication>
#include <QToolTip>

#include "search/Directories.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "search/ShownText.h"
#include "ui/HintObj.h"
#include "ui/Main.h"

using namespace tarvelin;

namespace {
// Only marks the text for translators; ShowFindMiss translates it with tr() when it is needed.
constexpr const char* kNothingFound = QT_TRANSLATE_NOOP("TForm1", "Ничего не найдено");
constexpr int kEnter = 13;
}  // namespace

// A place under the pointer goes before a figure. Among figures only those of the Roads and Homes
// layers answer, and a click on anything else clears the selection. Nothing is redrawn here:
// TMapTools calls ShowView after its InfoClick, for the mouse and the keyboard alike.
void TForm1::InfoClick(int x, int y) {
    if (PlaceInfoClick(x, y)) return;
    const PickResult pick = display_.PickFigure(x, y);
    const TownMap& map = display_.Map();
    if (!pick.found || (pick.layer != &map.Layer(LayerRole::Roads) &&
                        pick.layer != &map.Layer(LayerRole::Homes))) {
        display_.SetSelection({});
        return;
    }
    const std::string_view name = pick.layer->NameOf(static_cast<size_t>(pick.index));
    if (name == " ") return;  // nothing to show, and the selection stays
    FigureRefs selection;
    SelectByName(selection, *pick.layer, pick.index);
    display_.SetSelection(std::move(selection));
    // Last, because OpenBalloon runs pending events: the selection is already set and the text
    // built by then.
    OpenBalloon(x, y, ShownText(map.Naming()).Name(*pick.layer, pick.index));
}

void TForm1::OpenBalloon(int x, int y, const QString& text) {
    const QPoint screen = Image1->mapToGlobal(QPoint(x, y));
    // Only the top left corner follows the click; the far one stays at screen point (10, 10). A
    // click at (300, 200) gives a width of -290 and a height of -190.
    InfoHint->ActivateHint(QRect(screen.x(), screen.y(), 10 - screen.x(), 10 - screen.y()),
                           BalloonText(text, x, y));
    QCoreApplication::processEvents();
}

// The name stands alone when the map has no geographic reference, the scale is not above zero or
// LonLat has no answer. Otherwise a second line gives the pair's second number, then its first,
// with five decimals each.
QString TForm1::BalloonText(const QString& name, int x, int y) const {
    const View& view = display_.CurrentView();
    if (!description_.IsGeoReferenced() || !(view.Scale > 0)) return name;
    // The middle of the clicked pixel, in map units.
    const double mapX = (x + 0.5 + view.GlobalOffX) / view.Scale;
    // With y = 100, an offset of 400 and a scale of 2 this is (100.5 + 400) / 2 = 250.25.
    const double mapY = (y + 0.5 + view.GlobalOffY) / view.Scale;
    const auto lonLat = description_.LonLat(mapX, mapY);
    if (!lonLat) return name;
    return name + "\n" + QString::number(lonLat->second, 'f', 5) + ", " +
           QString::number(lonLat->first, 'f', 5);
}

// The street is chosen before the houses are filled, since FillHouseList reads the street box's
// text. An empty street list gets index -1. No house is chosen, so ToolButton9Click does nothing
// until one is.
void TForm1::FillDirectories() {
    FillStreetList();
    StreetName->setCurrentIndex(StreetName->count() > 0 ? 0 : -1);
    FillHouseList();
    HouseN->setCurrentIndex(-1);
}

void TForm1::FillStreetList() {
    // Both lists and the address search come from one pass over the names,
    // begun when the map came: every map comes through TakeMap.
    lists_ = pendingLists_.get();
    // SearchChosen uses a match's streetIndex as a row number, so the rows must keep the order of
    // this list.
    StreetName->SetSortedEntries(lists_.directories.streets);
}

void TForm1::FillHouseList() {
    HouseN->SetSortedEntries(lists_.directories.HousesOf(StreetName->Text()));
}

void TForm1::SearchChosen(const search::AddressMatch& match) {
    // The lists show what was found, so that both ways agree.
    StreetName->setCurrentIndex(static_cast<int>(match.streetIndex));
    // Filled before houseIndex is used, which counts rows among the houses of the street just set.
    FillHouseList();
    if (match.houseIndex == search::kNoHouse) {
        HouseN->setCurrentIndex(-1);
        ToolButton10Click();
    } else {
        HouseN->setCurrentIndex(static_cast<int>(match.houseIndex));
        ToolButton9Click();
    }
}

// The house chosen before belonged to another street, so none stays chosen.
void TForm1::StreetNameChange() {
    FillHouseList();
    HouseN->setCurrentIndex(-1);
}

void TForm1::StreetNameKeyUp(int key) {
    if (key == kEnter) ToolButton10Click();
}

void TForm1::HouseNKeyUp(int key) {
    if (key == kEnter) ToolButton9Click();
}

// With no house chosen this returns without a word. A house whose building name comes out empty
// counts as a miss, and the tooltip appears under the house list.
void TForm1::ToolButton9Click() {
    if (HouseN->currentIndex() < 0) return;
    const std::string name =
        BuildingName(StreetName->Text(), HouseN->Text(), display_.Map().Encoding());
    FigureRefs selection;
    const std::optional<View> view =
        name.empty() ? std::nullopt
                     : ShowBuildingView(display_.Map(), name, display_.ImageSize(), selection);
    ShowFound(view, std::move(selection), HouseN);
}

void TForm1::ToolButton10Click() {
    FigureRefs selection;
    const std::optional<View> view =
        ShowStreetEntryView(display_.Map(), StreetName->Text(), display_.ImageSize(), selection);
    ShowFound(view, std::move(selection), StreetName);
}

// On a miss the map keeps its view and selection, and the selection passed in is dropped. On a hit
// both are set before the single render. The street is remembered for a house find too, and before
// DescribeMap, which reads it; the saved picture's name uses it later.
void TForm1::ShowFound(const std::optional<View>& view, FigureRefs selection, QWidget* list) {
    if (!view) {
        ShowFindMiss(list);
        return;
    }
    display_.SetSelection(std::move(selection));
    display_.SetView(*view);
    RenderAndShow();
    lastFoundStreet_ = StreetName->Text();
    DescribeMap();
}

void TForm1::ShowFindMiss(QWidget* list) {
    // Said where the user is looking, and gone by itself: not worth a box.
    QToolTip::showText(list->mapToGlobal(QPoint(0, list->height())), tr(kNothingFound), list,
                       QRect(), 2500);
}
