/*
 * Turns the names in the map's layers into street and house lists, turns a picked entry back into
 * the name a figure carries, and centres the view on that figure. A street entry puts the name
 * first and the kind word last, and HouseEntries, BuildingName and RoadName all rely on that
 * order. Names stay byte strings in Windows-1251 and become QString only as sort keys. The two
 * Show functions work on the globals Scale, GlobalOffX, GlobalOffY and the selection, and leave
 * them alone when no figure is found.
 */
#include "render/Directory.h"

#include <QLocale>
#include <algorithm>
#include <unordered_set>

#include "model/Rounding.h"
#include "model/TownVars.h"
#include "platform/Cp1251.h"
#include "render/Selection.h"

using tarvelin::RoundToInt32;

namespace {

// "пл." in Windows-1251, and "Пл", as the directories look for them.
const std::string kSquarePrefix = "\xEF\xEB.";
const std::string kSquareTest = "\xCF\xEB";
const std::string kStreetKind = " \xD3\xEB\xE8\xF6\xE0";          // " Улица"
const std::string kSquareKind = " \xCF\xEB\xEE\xF9\xE0\xE4\xFC";  // " Площадь"

constexpr double kBuildingScale = 0.7;
constexpr int kStreetMargin = 60;
constexpr double kLargestStreetScale = 3.6;

// A list that adds a text only when no entry equals it, in constant time.
class EntryList {
  public:
    void Add(std::string text) {
        // The set takes a copy, so the text is still whole when it moves into the list, which
        // keeps the order of first appearance.
        if (seen_.insert(text).second) entries_.push_back(std::move(text));
    }
    std::vector<std::string> Take() { return std::move(entries_); }

  private:
    std::vector<std::string> entries_;
    std::unordered_set<std::string> seen_;
};

// The empty test must come first, since front() and back() need at least one character.
bool Skipped(const std::string& n) { return n.empty() || n.front() == ' ' || n.back() == '"'; }

}  // namespace

TLayer* FindLayer(const std::string& name) {
    for (auto& layer : Layers)
        if (layer->Name == name) return layer.get();
    return nullptr;
}

bool ListHasItem(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::vector<std::string> StreetEntries(const TLayer* homes, const TLayer* roads) {
    EntryList list;
    if (homes)
        for (const std::string& n : homes->Names) {
            // An empty name has no first or last character: it gives no entry.
            if (Skipped(n) || n.back() == ' ') continue;
            const size_t blank = n.rfind(' ');
            // Cuts off the house number, the last word: "Мира 5" gives "Мира Улица" and "пл.Мира
            // 5" gives "Мира Площадь".
            const std::string s = blank == std::string::npos ? n : n.substr(0, blank);
            if (s.compare(0, 3, kSquarePrefix) == 0)
                list.Add(s.substr(3) + kSquareKind);
            else
                list.Add(s + kStreetKind);
        }
    if (roads)
        for (const std::string& n : roads->Names) {
            if (Skipped(n)) continue;
            const size_t blank = n.find(' ');
            // A road name without a blank has no kind word to move behind the
            // street's name; find street could never rebuild it, so it is not listed.
            if (blank == std::string::npos) continue;
            // Splitting at the first blank leaves a kind of one word at the end, so RoadName can
            // split at the last blank and get the name back: "Улица Карла Маркса" becomes "Карла
            // Маркса Улица" and returns unchanged.
            list.Add(n.substr(blank + 1) + " " + n.substr(0, blank));
        }
    return list.Take();
}

std::vector<std::string> HouseEntries(const std::string& street, const TLayer* homes) {
    EntryList list;
    const size_t firstBlank = street.find(' ');
    if (firstBlank == std::string::npos || !homes) return {};
    // The blank is kept so that "Мира " does not match "Мираж 5". The text may stand anywhere in a
    // name, because a square's name begins with its prefix.
    const std::string p = street.substr(0, firstBlank + 1);
    for (const std::string& n : homes->Names) {
        if (Skipped(n)) continue;
        if (n.find(p) == std::string::npos) continue;
        std::string h = n.substr(n.rfind(' ') + 1);
        // Two blanks take the place of a slash and one digit, so the whole numbers line up: "12"
        // becomes "  12  " and "12/3" becomes "  12/3". BuildingName trims these blanks off again.
        if (h.find('/') == std::string::npos) h += "  ";
        if (h.size() < 6) h.insert(0, 6 - h.size(), ' ');
        list.Add(std::move(h));
    }
    return list.Take();
}

std::vector<std::string> SortedForDisplay(std::vector<std::string> entries) {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(entries.size());
    // std::move is only a cast here: the key is made before the pair takes the string.
    for (auto& e : entries) keyed.emplace_back(cp1251::ToQString(e), std::move(e));
    // Entries that compare equal, such as those differing only in case, keep their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    std::vector<std::string> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.second));
    return out;
}

std::string BuildingName(const std::string& t, const std::string& house) {
    const size_t p = t.rfind(' '), q = t.find(' ');
    if (p == std::string::npos) return {};
    // The house text without leading and trailing blanks and control characters.
    size_t a = 0, b = house.size();
    while (a < b && static_cast<unsigned char>(house[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(house[b - 1]) <= ' ') --b;
    // The blank at p is kept as the separator: "Мира Улица" with house "  12  " gives "Мира 12".
    std::string name = t.substr(0, p + 1) + house.substr(a, b - a);
    // The square test looks behind the first blank, not the last.
    if (t.compare(q + 1, 2, kSquareTest) == 0) name.insert(0, kSquarePrefix);
    return name;
}

std::string RoadName(const std::string& t) {
    const size_t p = t.rfind(' ');
    if (p == std::string::npos) return {};
    return t.substr(p + 1) + " " + t.substr(0, p);
}

TFigure* FindFigureByName(const std::string& name, TLayer& layer) {
    // Stops at the shorter list, as names and figures may differ in number. Texts are ruled out
    // before the cast to a shape, and a match without points is passed over for a later one of the
    // same name.
    for (size_t i = 0; i < layer.Names.size() && i < layer.Figures.size(); ++i)
        if (layer.Names[i] == name && layer.Figures[i]->Kind != KindText) {
            const auto& shape = static_cast<const TPoligon&>(*layer.Figures[i]);
            if (!shape.Points.empty()) return layer.Figures[i].get();
        }
    return nullptr;
}

bool ShowBuildingView(const std::string& name, int w, int h) {
    TLayer* layer = FindLayer(LayerNames[2]);
    TFigure* figure = layer ? FindFigureByName(name, *layer) : nullptr;
    if (!figure) return false;
    const TMapRect r = figure->GetBounds();
    Scale = kBuildingScale;
    // Uses the Scale just set. With edges 1000 and 1200 and w = 800 the offset is 700 + (140 -
    // 800) / 2 = 370, which puts the building at pixels 330 to 470, around the middle.
    GlobalOffX =
        RoundToInt32(r.Left * Scale + ((static_cast<double>(r.Right) - r.Left) * Scale - w) / 2);
    GlobalOffY =
        RoundToInt32(r.Top * Scale + ((static_cast<double>(r.Bottom) - r.Top) * Scale - h) / 2);
    SelectByName(*layer, figure->Index);
    return true;
}

bool ShowStreetView(const std::string& name, int w, int h) {
    TLayer* layer = FindLayer(LayerNames[0]);
    TFigure* figure = layer ? FindFigureByName(name, *layer) : nullptr;
    if (!figure) return false;
    // Must come before the loop, which measures the figures in Selection.
    SelectByName(*layer, figure->Index);
    bool any = false;
    TMapRect u;
    for (TFigure* f : Selection) {
        if (f->Kind == KindText || static_cast<const TPoligon&>(*f).Points.empty()) continue;
        const TMapRect r = f->GetBounds();
        // The first box starts the union, so the initial value of u never widens it.
        if (!any) u = r;
        u = {std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right),
             std::max(u.Bottom, r.Bottom)};
        any = true;
    }
    const double uw = static_cast<double>(u.Right) - u.Left,
                 uh = static_cast<double>(u.Bottom) - u.Top;
    // A street along one axis has no extent across it: the other side decides,
    // and a single point is shown at the largest scale.
    const double sx = uw > 0 ? (w - kStreetMargin) / uw : -1;
    const double sy = uh > 0 ? (h - kStreetMargin) / uh : -1;
    if (sx < 0 && sy < 0)
        Scale = kLargestStreetScale;
    else if (sx < 0)
        Scale = sy;
    else if (sy < 0)
        Scale = sx;
    else
        Scale = sy < sx ? sy : sx;
    // Keeps a short street from filling the window: a fit of 8 is held at 3.6.
    if (Scale > kLargestStreetScale) Scale = kLargestStreetScale;
    GlobalOffX = RoundToInt32(u.Left * Scale + (uw * Scale - w) / 2);
    GlobalOffY = RoundToInt32(u.Top * Scale + (uh * Scale - h) / 2);
    return true;
}
