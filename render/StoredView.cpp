/*
 * Keeps the map view in the settings store as text and turns it back into a view. SaveView writes
 * the offsets and the scale; LoadView reads the same three keys and hands them to
 * ViewFromStoredText, which replaces unreadable values and limits the scale. The separator used
 * for saving has to be the one used for loading, or a scale with a fraction is not read back.
 * FolderKey and StoredViewGroup derive the group's name from the map folder.
 */
#include "render/StoredView.h"

#include <QCryptographicHash>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/Rounding.h"
#include "platform/SettingsStore.h"

namespace tarvelin {

std::string FolderKey(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path p =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder), ec);
    // When links cannot be resolved, the path is tidied as text alone, so two routes through a
    // link may then give different keys.
    if (ec) p = std::filesystem::absolute(folder, ec).lexically_normal();
    std::string key = p.string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

QString StoredViewGroup(const std::filesystem::path& folder,
                        const std::filesystem::path& defaultFolder) {
    const std::string key = FolderKey(folder);
    if (key == FolderKey(defaultFolder)) return kDefaultViewGroup;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha256);
    // The first 32 hex digits are 128 bits of the hash. Changing this or FolderKey would leave
    // stored views under names that are no longer looked up.
    return kDefaultViewGroup + "/" + QString::fromLatin1(hash.toHex().left(32));
}

QChar RegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar('.') : point[0];
}

QString FormatScale(double value, QChar sep) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == 0) return "0";
    // 15 significant digits, correctly rounded: d.dddddddddddddde±x, whatever the C locale
    char buf[40] = {};
    // Precision 14 gives one digit before the point and 14 after: 1234.5 becomes
    // 1.23450000000000e+03, so the digits are 12345 after trimming, the exponent is 3, and four
    // digits go before the separator.
    std::to_chars(buf, buf + sizeof buf - 1, std::abs(value), std::chars_format::scientific, 14);
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    const std::string point(1, static_cast<char>(sep.unicode()));
    if (std::abs(value) < 0.00001 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) out += point + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + point + digits.substr(intDigits);
        }
    } else {
        // For 0.025 the exponent is -2 and the digits are 25, so one zero goes in between.
        out += "0" + point + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return QString::fromStdString(out);
}

std::optional<double> ParseScale(const QString& text, QChar sep) {
    std::string s = text.toStdString();
    if (s.empty()) return std::nullopt;
    const char sepChar = static_cast<char>(sep.unicode());
    if (sep.unicode() > 127) return std::nullopt;
    if (sepChar != '.') {
        // With another separator a point is refused, not read as a fraction or a thousands mark;
        // the separator is then turned into the point that from_chars expects.
        if (s.find('.') != std::string::npos) return std::nullopt;
        for (char& c : s)
            if (c == sepChar) c = '.';
    }
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return std::nullopt;  // no "nan", "inf" or blanks
    double v = 0;
    // from_chars does not take a leading plus, so it is skipped.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int32_t> ParseOffset(const QString& text) {
    const std::string s = text.toStdString();
    if (s.empty()) return std::nullopt;
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    int32_t v = 0;
    // 12.5 stops at the point and a number beyond 32 bits gives an error; both count as no offset.
    const auto r = std::from_chars(begin, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

View LoadView(const SettingsStore& store, const MapBounds& map, QSize image, QChar sep) {
    return ViewFromStoredText(store.ReadString("GlobalOffX"), store.ReadString("GlobalOffY"),
                              store.ReadString("Scale"), map, image, sep);
}

View ViewFromStoredText(const std::optional<QString>& offX, const std::optional<QString>& offY,
                        const std::optional<QString>& scaleText, const MapBounds& map, QSize image,
                        QChar sep) {
    auto offset = [](const std::optional<QString>& text) -> int32_t {
        if (!text || text->isEmpty()) return 0;
        return ParseOffset(*text).value_or(0);
    };
    View view;
    view.GlobalOffX = offset(offX);
    view.GlobalOffY = offset(offY);
    const auto scale = scaleText ? ParseScale(*scaleText, sep) : std::nullopt;
    if (!scale) return FitWholeMap(view, map, image);
    view.Scale = *scale;
    if (*scale > kLargestScale) {
        // Brought down about the image's middle: the map point shown there stays there.
        const double k = kLargestScale / *scale;
        const double midX = image.width() / 2.0, midY = image.height() / 2.0;
        view.Scale = kLargestScale;
        // With offset 1000, image width 800 and scale 7.2, k is 0.5 and the offset becomes (1000 +
        // 400) * 0.5 - 400 = 300; the middle shows map x 194.4 both before and after.
        view.GlobalOffX = tarvelin::RoundToInt32((view.GlobalOffX + midX) * k - midX);
        view.GlobalOffY = tarvelin::RoundToInt32((view.GlobalOffY + midY) * k - midY);
    }
    return view;
}

bool SaveView(SettingsStore& store, const View& view, QChar sep) {
    store.WriteString("GlobalOffX", QString::number(view.GlobalOffX));
    store.WriteString("GlobalOffY", QString::number(view.GlobalOffY));
    store.WriteString("Scale", FormatScale(view.Scale, sep));
    return store.Flush();
}

}  // namespace tarvelin
