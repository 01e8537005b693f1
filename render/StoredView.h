#pragma once

// The view kept in the settings store between runs, as three strings:
// "GlobalOffX", "GlobalOffY" and "Scale", the scale written with the user's
// regional decimal separator.

#include <QChar>
#include <QSize>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "render/View.h"

namespace tarvelin {

class SettingsStore;

// The same folder however it is named: its absolute path, with links and
// ".." resolved as far as it exists, without a trailing '/'.
std::string FolderKey(const std::filesystem::path& folder);

// The group of the store that keeps the view of a map folder: "Town/Map" for
// the folder beside the program, and for any other folder a subgroup of it
// named by a hash of the folder's absolute path ('/' would split a group).
QString StoredViewGroup(const std::filesystem::path& folder,
                        const std::filesystem::path& defaultFolder);
inline const QString kDefaultViewGroup = "Town/Map";

// The stored view; an absent, empty or unconvertible value counts as not
// stored (offsets 0, scale fitted to the image). A stored scale above
// kLargestScale is brought down to it: no tool reaches further, and a huge
// one would make every render draw giant figures. It comes down about the
// middle of the image (of `image` pixels), whose map point stays there:
// each offset becomes round((Off + W/2) k - W/2), k = kLargestScale / Scale.
View LoadView(const SettingsStore& store, const MapBounds& map, QSize image,
              QChar decimalSeparator);
// The same from the three stored texts (nothing where a value is absent).
View ViewFromStoredText(const std::optional<QString>& offX, const std::optional<QString>& offY,
                        const std::optional<QString>& scale, const MapBounds& map, QSize image,
                        QChar decimalSeparator);
// Writes the three values as strings. False when the store could not be written.
bool SaveView(SettingsStore& store, const View& view, QChar decimalSeparator);

// The system's decimal separator for the user's region.
QChar RegionalDecimalSeparator();

// General format with at most 15 significant digits: fixed notation with
// trailing zeros dropped, scientific (1.5E-7, 2E+15) below 0.00001 or from
// 16 integer digits on.
QString FormatScale(double value, QChar decimalSeparator);
// The inverse; nothing when the text is not a number in that format.
std::optional<double> ParseScale(const QString& text, QChar decimalSeparator);
// A decimal integer with an optional sign that fits 32 bits.
std::optional<int32_t> ParseOffset(const QString& text);

}  // namespace tarvelin
