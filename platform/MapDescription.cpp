/*
 * Converts a map.ini to a MapDescription and back, and map points to degrees. Reading goes from a
 * size-limited file read through PlainIni into the fields; writing fills a PlainIni from the
 * fields and saves its text. Both directions walk the kNumbers table, so a number's group and key
 * are the same in each. A missing or unusable number leaves its field empty without spoiling the
 * rest.
 */
#include "platform/MapDescription.h"

#include <QFile>
#include <cmath>
#include <fstream>

#include "platform/PlainIni.h"
#include "platform/SmallFile.h"

namespace tarvelin {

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

// The numbers of a description, where map.ini keeps them.
constexpr struct {
    const char* group;
    const char* key;
    std::optional<double> MapDescription::*field;
} kNumbers[] = {
    {"Box", "West", &MapDescription::BoxWest},
    {"Box", "South", &MapDescription::BoxSouth},
    {"Box", "East", &MapDescription::BoxEast},
    {"Box", "North", &MapDescription::BoxNorth},
    {"Projection", "MetresPerUnit", &MapDescription::MetresPerUnit},
    {"Projection", "West", &MapDescription::ProjectionWest},
    {"Projection", "North", &MapDescription::ProjectionNorth},
    {"Projection", "MetresPerDegreeLon", &MapDescription::MetresPerDegreeLon},
    {"Projection", "MetresPerDegreeLat", &MapDescription::MetresPerDegreeLat},
};

// An empty text writes no line; Text gives an empty string for the missing key, so it reads back
// the same.
void Put(PlainIni& ini, const char* group, const char* key, const QString& text) {
    if (!text.isEmpty()) ini.SetValue(group, key, text);
}

}  // namespace

// LonLat divides by the two MetresPerDegree values, so they have to be above zero, not just given.
bool MapDescription::IsGeoReferenced() const {
    return HasUnits() && ProjectionWest && ProjectionNorth && MetresPerDegreeLon &&
           MetresPerDegreeLat && *MetresPerDegreeLon > 0 && *MetresPerDegreeLat > 0;
}

std::optional<std::pair<double, double>> MapDescription::LonLat(double x, double y) const {
    if (!IsGeoReferenced()) return std::nullopt;
    // Map y grows southwards, hence the minus: at 0.5 m per unit and 100000 m per degree, y = 2000
    // is 1000 m, or 0.01 degrees south of ProjectionNorth.
    return std::pair{*ProjectionWest + x * *MetresPerUnit / *MetresPerDegreeLon,
                     *ProjectionNorth - y * *MetresPerUnit / *MetresPerDegreeLat};
}

QString OneLineText(const QString& text, qsizetype maxCharacters) {
    QString out;
    out.reserve(std::min(text.size(), maxCharacters));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar::Category kind = c.category();
        // Dropped, not replaced by a space: "a", a line feed and "b" become "ab".
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line ||
            kind == QChar::Separator_Paragraph)
            continue;
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // The limit counts UTF-16 units: with 3 allowed and 2 written, a pair no longer fits and
        // the text ends there.
        if (out.size() + (pair ? 2 : 1) > maxCharacters) break;
        out += c;
        if (pair) out += text[++i];
    }
    return out;
}

MapDescription ParseMapDescription(const QByteArray& text) {
    const PlainIni ini = PlainIni::Parse(text);
    MapDescription d;
    d.Name = OneLineText(Text(ini, "Map", "Name"), kMapTextMaxCharacters);
    d.Banner = Text(ini, "Map", "Banner");
    d.Source = Text(ini, "Map", "Source");
    d.Attribution = OneLineText(Text(ini, "Map", "Attribution"), kMapTextMaxCharacters);
    d.Licence = OneLineText(Text(ini, "Map", "Licence"), kMapTextMaxCharacters);
    d.ExtractDate = Text(ini, "Map", "ExtractDate");
    // Ranges are not judged here: a MetresPerUnit of 0 is stored, and HasUnits turns it down.
    for (const auto& n : kNumbers) d.*n.field = Number(ini, n.group, n.key);
    return d;
}

MapDescription ReadMapDescription(const std::filesystem::path& folder, QString* problem) {
    const std::filesystem::path path = folder / kMapDescriptionFile;
    const SmallFile file = ReadSmallFile(path, kMapDescriptionMaxBytes);
    // Assigned on every outcome, so a caller's old text does not survive a good read. A status
    // that is neither Refused nor Read gives an empty description and no message.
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
    Put(ini, "Map", "Name", d.Name);
    Put(ini, "Map", "Banner", d.Banner);
    // Unlike the other texts, written even when empty, so the result always has a [Map] group.
    ini.SetValue("Map", "Source", d.Source);
    Put(ini, "Map", "Attribution", d.Attribution);
    Put(ini, "Map", "Licence", d.Licence);
    Put(ini, "Map", "ExtractDate", d.ExtractDate);
    for (const auto& n : kNumbers) Put(ini, n.group, n.key, d.*n.field);
    return ini.ToText();
}

bool WriteMapDescription(const MapDescription& d, const std::filesystem::path& folder) {
    // By the path's own bytes: Qt's file names cannot hold every folder's.
    const QByteArray text = MapDescriptionText(d);
    std::ofstream out(folder / kMapDescriptionFile, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The flush brings out write errors still waiting in the buffer; a failed open shows here too,
    // as the stream stays in its failed state.
    return static_cast<bool>(out.flush());
}

}  // namespace tarvelin
