#include "platform/MapDescription.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::optional<double> Number(const QSettings& ini, const char* key) {
    if (!ini.contains(key)) return std::nullopt;
    bool ok = false;
    const double v = ini.value(key).toString().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

void Put(QSettings& ini, const char* key, const std::optional<double>& v) {
    // Seventeen digits give the very double back.
    if (v) ini.setValue(key, QString::number(*v, 'g', 17));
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

namespace {

// QSettings reads and writes INI files only by a name, and opens a name that
// holds a byte outside UTF-8 as another: it works on a file of its own in a
// scratch folder, and the folder's file is read and written as bytes. The
// writer's temporary and lock files stay in that scratch folder too.
class ScratchIni {
  public:
    bool IsValid() const { return scratch_.isValid(); }
    QString Path() const { return scratch_.filePath(kMapDescriptionFile); }

  private:
    QTemporaryDir scratch_;
};

}  // namespace

MapDescription ParseMapDescription(const std::string& text) {
    MapDescription d;
    const ScratchIni scratch;
    QFile file(scratch.Path());
    if (!scratch.IsValid() || !file.open(QIODevice::WriteOnly)) return d;
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    const QSettings ini(scratch.Path(), QSettings::IniFormat);
    d.Name = ini.value("Map/Name").toString();
    d.Banner = ini.value("Map/Banner").toString();
    d.Source = ini.value("Map/Source").toString();
    d.Attribution = ini.value("Map/Attribution").toString();
    d.Licence = ini.value("Map/Licence").toString();
    d.ExtractDate = ini.value("Map/ExtractDate").toString();
    d.BoxWest = Number(ini, "Box/West");
    d.BoxSouth = Number(ini, "Box/South");
    d.BoxEast = Number(ini, "Box/East");
    d.BoxNorth = Number(ini, "Box/North");
    d.MetresPerUnit = Number(ini, "Projection/MetresPerUnit");
    d.ProjectionWest = Number(ini, "Projection/West");
    d.ProjectionNorth = Number(ini, "Projection/North");
    d.MetresPerDegreeLon = Number(ini, "Projection/MetresPerDegreeLon");
    d.MetresPerDegreeLat = Number(ini, "Projection/MetresPerDegreeLat");
    return d;
}

std::optional<std::string> FormatMapDescription(const MapDescription& d) {
    const ScratchIni scratch;
    if (!scratch.IsValid()) return std::nullopt;
    {
        QSettings ini(scratch.Path(), QSettings::IniFormat);
        if (!d.Name.isEmpty()) ini.setValue("Map/Name", d.Name);
        if (!d.Banner.isEmpty()) ini.setValue("Map/Banner", d.Banner);
        ini.setValue("Map/Source", d.Source);
        if (!d.Attribution.isEmpty()) ini.setValue("Map/Attribution", d.Attribution);
        if (!d.Licence.isEmpty()) ini.setValue("Map/Licence", d.Licence);
        if (!d.ExtractDate.isEmpty()) ini.setValue("Map/ExtractDate", d.ExtractDate);
        Put(ini, "Box/West", d.BoxWest);
        Put(ini, "Box/South", d.BoxSouth);
        Put(ini, "Box/East", d.BoxEast);
        Put(ini, "Box/North", d.BoxNorth);
        Put(ini, "Projection/MetresPerUnit", d.MetresPerUnit);
        Put(ini, "Projection/West", d.ProjectionWest);
        Put(ini, "Projection/North", d.ProjectionNorth);
        Put(ini, "Projection/MetresPerDegreeLon", d.MetresPerDegreeLon);
        Put(ini, "Projection/MetresPerDegreeLat", d.MetresPerDegreeLat);
        ini.sync();
        if (ini.status() != QSettings::NoError) return std::nullopt;
    }
    QFile file(scratch.Path());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

MapDescription ReadMapDescription(const std::filesystem::path& folder) {
    std::ifstream in(folder / kMapDescriptionFile, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMapDescription(text.str());
}

bool WriteMapDescription(const MapDescription& d, const std::filesystem::path& folder) {
    const std::optional<std::string> text = FormatMapDescription(d);
    if (!text) return false;
    std::ofstream out(folder / kMapDescriptionFile, std::ios::binary | std::ios::trunc);
    out.write(text->data(), static_cast<std::streamsize>(text->size()));
    return static_cast<bool>(out.flush());
}
