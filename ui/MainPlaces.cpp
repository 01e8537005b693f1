// The main window's places: found by the address field and shown, and
// named by the info click.

#include "search/PlaceFind.h"
#include "ui/Main.h"
#include "ui/PlaceTexts.h"

using namespace tarvelin;

// The search is given the middle of the image in map units, halved in whole pixels: a width of 801
// gives pixel 400. Without a positive scale the middle is taken as (0, 0).
std::vector<search::SearchMatch> TForm1::FindInMap(const QString& typed) const {
    const View& view = display_.CurrentView();
    const QSize image = display_.ImageSize();
    const double middleX = view.Scale > 0 ? view.ImageToMapX(image.width() / 2) : 0;
    const double middleY = view.Scale > 0 ? view.ImageToMapY(image.height() / 2) : 0;
    return search::FindInMap(lists_, typed, middleX, middleY);
}

// A match that is no place must hold an address, as it is dereferenced unchecked.
void TForm1::SearchChosen(const search::SearchMatch& match) {
    if (match.IsPlace())
        ShowPlace(match.place);
    else
        SearchChosen(*match.address);
}

// Figures, place and view are all set before the one render. Unlike ShowFound, this leaves the two
// lists and lastFoundStreet_ alone.
void TForm1::ShowPlace(size_t place) {
    FigureRefs selection;
    const View view = ShowPlaceView(display_.Map(), place, display_.ImageSize(), selection);
    display_.SetSelection(std::move(selection));
    display_.SelectPlace(static_cast<int>(place));
    display_.SetView(view);
    RenderAndShow();
}

// False means that nothing was changed, and InfoClick goes on to look for a figure. A hit replaces
// the selected figures with the place and leaves the view where it is.
bool TForm1::PlaceInfoClick(int x, int y) {
    const int place = display_.PlaceAt(x, y);
    if (place < 0) return false;
    display_.SetSelection({});
    display_.SelectPlace(place);
    OpenBalloon(x, y,
                PlaceBalloonText(display_.Map().Places(), static_cast<size_t>(place),
                                 InterfacePlaceLanguage()));
    return true;
}
