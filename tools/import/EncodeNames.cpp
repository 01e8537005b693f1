/*
 * Settles how the finished map's names are stored and shown. A first pass over the roads and
 * layers only counts; the counts then fix the naming, and the layers are rewritten only if
 * Windows-1251 is chosen.
 */
#include "tools/import/EncodeNames.h"

#include "platform/Cp1251.h"
#include "tools/import/Naming.h"

using namespace tarvelin;

namespace osmimport {

NamesChoice EncodeNames(TownMap& map, const PlacedMap& placed) {
    NamesChoice choice;
    for (const PlacedRoad& road : placed.roads) {
        if (road.osmName.empty()) continue;
        ++choice.namedRoads;
        choice.roadsWithKind += HasKindWord(road.osmName);
    }
    for (const auto& layer : map.Layers())
        for (const std::string_view name : layer->Names) {
            size_t lacking = 0;
            cp1251::FromUtf8(name, &lacking);
            choice.unfitting += lacking > 0;
        }

    MapNaming naming;
    // Half is enough: 3 of 6 gives 6 >= 6 and shows kinds, 2 of 6 does not; with no named roads 0
    // >= 0 shows them too.
    naming.ShowKinds = 2 * choice.roadsWithKind >= choice.namedRoads;
    naming.Encoding = choice.unfitting > 0 ? NameEncoding::Utf8 : NameEncoding::Windows1251;
    if (naming.Encoding == NameEncoding::Windows1251)
        for (const auto& layer : map.Layers()) {
            NameList encoded;
            for (const std::string_view name : layer->Names)
                encoded.push_back(cp1251::FromUtf8(name));
            layer->Names = std::move(encoded);
        }
    map.SetNaming(naming);
    return choice;
}

}  // namespace osmimport
