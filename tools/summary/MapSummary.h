#pragma once

#include <QSize>
#include <string>
#include <vector>

#include "model/MapLoader.h"

// The loaded map and its load report, as one JSON object:
// {"bounds":[minx,miny,maxx,maxy],"load_error":…,"data_check":[…],"style_warnings":[…],"layers":[…]},
// and, for a folder with a places layer, "places":{"figures":…,"min_scale":…,"kinds":{id:count},
// "warning":…}, the places per kind and why they are left out (null when they are not).
std::string MapSummaryJson(const tarvelin::TownMap& map, const tarvelin::MapLoadReport& report);

// The street list as the window shows it, in its order, UTF-8: on a map
// that does not show kinds, the entries without their kind.
std::vector<std::string> StreetLines(const tarvelin::TownMap& map);
// The house list of a street as StreetLines shows it (UTF-8; an entry
// itself is taken too), in the lists' order.
std::vector<std::string> HouseLines(const tarvelin::TownMap& map, const std::string& streetUtf8);
// What find building and find street do for a street as StreetLines shows
// it and a house as HouseLines does, on an image of that size:
// {"name","found","selected","scale","off_x","off_y","clamped":{...}}, the
// view before the render's clamping and, as "clamped", after it. "found" is
// true exactly when the viewer would show something. "name" is the name
// looked for (for find street the road's); find street adds after "found"
// what it showed, "shown": "road", "buildings" (no road bears the name) or
// "none".
std::string FindBuildingJson(const tarvelin::TownMap& map, const std::string& streetUtf8,
                             const std::string& houseUtf8, QSize image);
std::string FindStreetJson(const tarvelin::TownMap& map, const std::string& streetUtf8,
                           QSize image);
// The address search's ranked matches of typed text (UTF-8) among the lists'
// entries and the places: {"matches":[{"street":…,"house":…},{"place":…,"kind":…},…]},
// the entries as the field shows them (the street as StreetLines does), the
// house without its padding and empty for a street alone; a place by its
// name and its kind's id (empty for a kind the program does not know).
// Places nearer to (middleX, middleY), map units, come first among equals.
std::string SearchJson(const tarvelin::TownMap& map, const std::string& typedUtf8, double middleX,
                       double middleY);
