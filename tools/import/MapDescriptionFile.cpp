#include "tools/import/MapDescriptionFile.h"

#include <QDateTime>
#include <QFileInfo>

#include "tools/import/Geometry.h"

using namespace tarvelin;

namespace osmimport {

MapDescription DescribeImportedMap(const Box& extent, const std::string& extractTimestamp,
                                   const std::string& input) {
    const auto [west, south, east, north] = extent;
    const LocalProjection projection(west, south, east, north);
    MapDescription d;
    d.Source = "OpenStreetMap";
    d.Attribution = "© OpenStreetMap contributors";
    d.Licence = "ODbL 1.0";
    d.ExtractDate =
        !extractTimestamp.empty()
            ? QString::fromStdString(extractTimestamp)
            : QFileInfo(QString::fromStdString(input)).lastModified().toUTC().toString(Qt::ISODate);
    d.BoxWest = west;
    d.BoxSouth = south;
    d.BoxEast = east;
    d.BoxNorth = north;
    // As the layers were placed: x from the west edge, y from the north edge, in metres.
    d.MetresPerUnit = 1;
    d.ProjectionWest = west;
    d.ProjectionNorth = north;
    d.MetresPerDegreeLon = projection.MetresPerDegreeLon();
    d.MetresPerDegreeLat = projection.MetresPerDegreeLat();
    return d;
}

FolderFile MapDescriptionFile(const MapDescription& description, const MapNaming& naming) {
    std::string text = MapDescriptionText(description).toStdString();
    // The names' section after the description's: a map that needs none has
    // the very file it had before.
    if (const std::string names = MapNamingSection(naming); !names.empty()) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += "\n" + names;
    }
    return {kMapDescriptionFile, std::move(text)};
}

}  // namespace osmimport
