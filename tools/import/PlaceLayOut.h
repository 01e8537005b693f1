#pragma once

// The import's places: the named objects of the kinds of place read from the
// extract, on the map, in the places layer.

#include <unicode/uversion.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/PlaceLayer.h"
#include "platform/NameEncoding.h"
#include "tools/import/MapPlacement.h"
#include "tools/import/Naming.h"
#include "tools/import/OsmRead.h"

U_NAMESPACE_BEGIN
class Transliterator;
U_NAMESPACE_END

namespace osmimport {

// The places on the map of that extent, shown from a street-level scale on:
// a node at its point, an area at the pole of inaccessibility of its largest
// piece inside the map (InscribedCircle.h). What lies outside the map is
// left out, and so is a place of the kind and name of one kept less than
// 100 m from it (a station's node and its area, a stop's platform and its
// position), each counted in `skipped`. Names are cleaned as every name of
// the input is (CleanName) and written in `encoding`, the map's as its five
// layers chose it: on a Windows-1251 map a letter the code page lacks loses
// its marks ("Bô" as "Bo"), and a name that even so does not fit is left
// out, counted in `skipped`.
std::unique_ptr<tarvelin::PlaceLayer> LayOutPlaces(const std::vector<OsmPointOfInterest>& points,
                                                   const Box& extent,
                                                   tarvelin::NameEncoding encoding,
                                                   NameChanges& changes,
                                                   std::map<std::string, size_t>& skipped);

// Spells UTF-8 names in Windows-1251: each character the code page lacks in
// ASCII letters by ICU's Latin-ASCII ("Bô" as "Bo", "Łódź" as "Lodz");
// nothing for a name with one that has no such spelling ("東京"). Keeps its
// transform for the next name.
class Windows1251Speller {
  public:
    Windows1251Speller();
    ~Windows1251Speller();
    Windows1251Speller(const Windows1251Speller&) = delete;
    Windows1251Speller& operator=(const Windows1251Speller&) = delete;

    std::optional<std::string> Spell(const std::string& utf8);

  private:
    std::unique_ptr<icu::Transliterator> latin_;
};

}  // namespace osmimport
