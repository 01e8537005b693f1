#include "platform/MapDescription.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

#include "platform/PlainIni.h"
#include "platform/SmallFile.h"

namespace {

std::optional<double> Number(const PlainIni& ini, const char* group, const char* key) {
    const std::optional<QString> text = ini.Value(group, key);
    if (!text) return std::nullopt;
    bool ok = false;
    const double v = text->toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString Text(const PlainIni& ini, const char* group, const char* key) {
    return ini.Value(group, key).value_or(QString());
}

void Put(PlainIni& ini, const char* group, const char* key, const std::optional<double>& v) {
    // Seventeen digits give the very double back.
    if (v) ini.SetValue(group, key, QString::number(*v, 'g', 17));
}

void Put(PlainIni& ini, const char* group, const char* key, const QString& text) {
    if (!text.isEmpty()) ini.SetValue(group, key, text);
}

}  // namespace

bool MapDescription::IsGeoReferenced() const {
    return HasUnits() && ProjectionWest && ProjectionNorth && MetresPerDegreeLon &&
           MetresPerDegreeLat && *MetresPerDegreeLon > 0 && *MetresPerDegreeLat > 0;
}

std::optional<std::pair<double, double>> MapDescription::LonLat(double x, double y) const {
    if (!IsGeoReferenced()) return std::nullopt;
    return std::pair{*ProjectionWest + x * *MetresPerUnit / *MetresPerDegreeLon,
                     *ProjectionNorth - y * *MetresPerUnit / *MetresPerDegreeLat};
}

QString OneLineText(const QString& text, qsizetype maxCharacters) {
    QString out;
    out.reserve(std::min(text.size(), maxCharacters));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar::Category kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line ||
            kind == QChar::Separator_Paragraph)
            continue;
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (out.size() + (pair ? 2 : 1) > maxCharacters) break;
        out += c;
        if (pair) out += text[++i];
    }
    return out;
}

MapDescription ParseMapDescription(const QByteArray& text) {
    const PlainIni ini = PlainIni::Parse(text);
    MapDescription d;
    d.Source = Text(ini, "Map", "Source");
    d.Attribution = OneLineText(Text(ini, "Map", "Attribution"), kMapTextMaxCharacters);
    d.Licence = OneLineText(Text(ini, "Map", "Licence"), kMapTextMaxCharacters);
    d.ExtractDate = Text(ini, "Map", "ExtractDate");
    d.BoxWest = Number(ini, "Box", "West");
    d.BoxSouth = Number(ini, "Box", "South");
    d.BoxEast = Number(ini, "Box", "East");
    d.BoxNorth = Number(ini, "Box", "North");
    d.MetresPerUnit = Number(ini, "Projection", "MetresPerUnit");
    d.ProjectionWest = Number(ini, "Projection", "West");
    d.ProjectionNorth = Number(ini, "Projection", "North");
    d.MetresPerDegreeLon = Number(ini, "Projection", "MetresPerDegreeLon");
    d.MetresPerDegreeLat = Number(ini, "Projection", "MetresPerDegreeLat");
    return d;
}

MapDescription ReadMapDescription(const std::filesystem::path& folder, QString* problem) {
    const std::filesystem::path path = folder / kMapDescriptionFile;
    const SmallFile file = ReadSmallFile(path, kMapDescriptionMaxBytes);
    if (problem)
        *problem = file.status == SmallFile::Status::Refused
                       ? QFile::decodeName(path.c_str()) + ": " + file.problem +
                             "; the map is shown without its description"
                       : QString();
    return file.status == SmallFile::Status::Read ? ParseMapDescription(file.bytes)
                                                  : MapDescription{};
}

QByteArray MapDescriptionText(const MapDescription& d) {
    PlainIni ini;
    ini.SetValue("Map", "Source", d.Source);
    Put(ini, "Map", "Attribution", d.Attribution);
    Put(ini, "Map", "Licence", d.Licence);
    Put(ini, "Map", "ExtractDate", d.ExtractDate);
    Put(ini, "Box", "West", d.BoxWest);
    Put(ini, "Box", "South", d.BoxSouth);
    Put(ini, "Box", "East", d.BoxEast);
    Put(ini, "Box", "North", d.BoxNorth);
    Put(ini, "Projection", "MetresPerUnit", d.MetresPerUnit);
    Put(ini, "Projection", "West", d.ProjectionWest);
    Put(ini, "Projection", "North", d.ProjectionNorth);
    Put(ini, "Projection", "MetresPerDegreeLon", d.MetresPerDegreeLon);
    Put(ini, "Projection", "MetresPerDegreeLat", d.MetresPerDegreeLat);
    return ini.ToText();
}

bool WriteMapDescription(const MapDescription& d, const std::filesystem::path& folder) {
    QSaveFile file(QFile::decodeName((folder / kMapDescriptionFile).c_str()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = MapDescriptionText(d);
    return file.write(text) == text.size() && file.commit();
}
