#pragma once

// The street and house directories made from the map's names, and the
// rebuilding of a layer's name from the directories' entries. Names and
// entries are bytes in the map's encoding, compared byte for byte; the
// rules' fixed words are taken in that encoding, and where they count
// characters, UTF-8 counts code points.
//
// The convention: a building is "Street Number" ("пл." + name for a square),
// a road is "Kind Street". A street entry reads "Street Kind", a house entry
// is the number padded with blanks to at least 6 characters.

#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "model/TownMap.h"
#include "render/View.h"
#include "search/Selection.h"

namespace tarvelin {

// The first layer of the map with that name, or null.
const TLayer* FindLayer(const TownMap& map, const std::string& name);

// Every entry the lists offer leads somewhere: entries are made only from
// figures a find can show (polygons and polylines with points), a house is
// listed only under a street entry whose rebuilt name is its own, and a
// street entry that finds no road shows its buildings instead.

// The street entry a building's name makes ("Садовая 12" -> "Садовая
// Улица", "пл.Речная 3" -> "Речная Площадь"); empty for a name that makes none.
std::string StreetEntryOf(std::string_view buildingName, NameEncoding encoding);

// Entries the way the lists show them: sorted alphabetically for a Russian
// reader, letter case not distinguished, Ё beside Е; equal ones keep their
// order (DisplayOrder).
std::vector<std::string> SortedForDisplay(std::vector<std::string> entries, NameEncoding encoding);
// Street entries the same way, by the text the list shows for each
// (entry_forms::ShownStreet): where kinds are not shown, by the names alone.
std::vector<std::string> SortedStreets(std::vector<std::string> entries, const MapNaming& naming);
// The street entry of `streets` (in the list's order) that the list shows as
// that text: where kinds are not shown, the first whose name it is, or else
// the text itself; on any other map the text itself.
std::string StreetEntryShownAs(const std::vector<std::string>& streets, const MapNaming& naming,
                               const std::string& shown);

// The building's name for a street entry and a house entry; empty when the
// street entry holds no blank. A square's entry ends in "Площадь"; its
// buildings' names begin with "пл.".
std::string BuildingName(const std::string& street, const std::string& house,
                         NameEncoding encoding);
// The road's name for a street entry: its last word moved to the front.
std::string RoadName(const std::string& street);

// The first polygon or polyline with points of the layer with exactly this
// name, or null. Texts have no bounds, so a find never stops at one.
const TFigure* FindFigureByName(const std::string& name, const TLayer& layer);

// The view that shows a building (centred at scale 0.7) or a road (fitted,
// at most 3.6) on an image of that size, with the selection made. Nothing,
// changing nothing, when no polygon or polyline bears the name. The caller
// sets the view and renders.
std::optional<View> ShowBuildingView(const TownMap& map, const std::string& name, QSize image,
                                     FigureRefs& selection);
std::optional<View> ShowStreetView(const TownMap& map, const std::string& name, QSize image,
                                   FigureRefs& selection);
// The view find building sets for a building of these bounds: the scale of
// 0.7, the bounds in the middle of the image.
View BuildingFindView(const TMapRect& bounds, QSize image);

// Positions in the layer of the buildings whose name makes this street
// entry; none for an empty text, which is no entry (the names that make no
// entry would all match it).
std::vector<int> StreetBuildings(const std::string& street, const TLayer& homes);
// What find street showed for a street entry.
enum class StreetShown { None, Road, Buildings };
// Find street for a street entry: its road (ShowStreetView), or, where no
// road bears the name, its buildings, selected and fitted the same way; with
// `shown`, says which. An empty text finds nothing.
std::optional<View> ShowStreetEntryView(const TownMap& map, const std::string& street, QSize image,
                                        FigureRefs& selection, StreetShown* shown = nullptr);

}  // namespace tarvelin
