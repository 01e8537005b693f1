#include "tools/import/MapDescriptionFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tools/import/Geometry.h"
#include "tools/import/OsmImport.h"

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
    // The writer's own temporary and lock files stay in a scratch folder of
    // its own: in the map's new folder an interrupted run would leave them as
    // files that are no map's, and the folder would not be cleaned up.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw ImportError(std::string("cannot make a scratch folder for ") + kMapDescriptionFile +
                          ": " + scratch.errorString().toStdString());
    const std::filesystem::path folder = scratch.path().toStdString();
    QFile file(QString::fromStdString((folder / kMapDescriptionFile).string()));
    if (!WriteMapDescription(description, folder) || !file.open(QIODevice::ReadOnly))
        throw ImportError(file.fileName().toStdString() + ": cannot be written");
    // The names' section after the description's: a map that needs none has
    // the very file it had before.
    std::string text = file.readAll().toStdString();
    if (const std::string names = MapNamingSection(naming); !names.empty()) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += "\n" + names;
    }
    return {kMapDescriptionFile, text};
}

}  // namespace osmimport
