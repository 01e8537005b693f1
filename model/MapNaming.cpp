/*
 * Turns the [Names] section of a folder's map.ini into a MapNaming and back into text. Reading
 * goes from MapIniText, which yields nothing for a file it cannot take, through ReadMapNaming to
 * ParseMapNaming. An absent or unusable file thus gives the defaults, while a bad value throws,
 * which makes LoadMap stop before its first layer.
 */
#include "model/MapNaming.h"

#include <algorithm>
#include <vector>

#include "model/IniSection.h"
#include "model/LoadErrors.h"
#include "model/LoadLayer.h"

namespace tarvelin {

namespace {

bool OneOf(std::string_view value, std::initializer_list<std::string_view> spellings) {
    return std::any_of(spellings.begin(), spellings.end(),
                       [&](std::string_view s) { return SameLetters(value, s); });
}

}  // namespace

MapNaming ParseMapNaming(std::string_view ini, const std::string& fullPath) {
    MapNaming naming;
    // Entries with other keys are skipped without an error; if a key comes twice, the later entry
    // overwrites the earlier.
    for (const auto& [key, value, line] : IniSectionEntries(ini, "Names")) {
        if (SameLetters(key, "Encoding")) {
            if (OneOf(value, {"UTF-8", "UTF8"}))
                naming.Encoding = NameEncoding::Utf8;
            else if (OneOf(value, {"Windows-1251", "CP1251"}))
                naming.Encoding = NameEncoding::Windows1251;
            else
                throw BadSettingError(fullPath, line, "[Names] Encoding", value,
                                      "UTF-8, Windows-1251");
        } else if (SameLetters(key, "ShowKinds")) {
            if (OneOf(value, {"true", "1"}))
                naming.ShowKinds = true;
            else if (OneOf(value, {"false", "0"}))
                naming.ShowKinds = false;
            else
                throw BadSettingError(fullPath, line, "[Names] ShowKinds", value, "true, false");
        }
    }
    return naming;
}

std::optional<std::string> MapIniText(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kMapNamingFile;
    // Only a small regular file is a folder's description: anything else (a
    // FIFO would hold the load at its first read) counts as none, as the
    // description's own reader counts it and warns of it.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || status.type() != std::filesystem::file_type::regular) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A file of exactly 65536 bytes still passes; one of 65537 counts as none.
    if (ec || size > kLargestMapIni) return std::nullopt;
    try {
        // The limit is given again since the file may grow after the size check; the throw then
        // ends as nullopt below.
        const std::vector<uint8_t> bytes = ReadWholeFile(path, kLargestMapIni);
        return std::string(bytes.begin(), bytes.end());
    } catch (const FileOpenError&) {
        return std::nullopt;
    } catch (const FileTooLargeError&) {
        return std::nullopt;
    }
}

MapNaming ReadMapNaming(const std::filesystem::path& folder) {
    const std::optional<std::string> text = MapIniText(folder);
    if (!text) return {};
    return ParseMapNaming(*text, FullPath(folder / kMapNamingFile));
}

std::string MapNamingSection(const MapNaming& naming) {
    // Only values that differ from the defaults are written: Utf8 with ShowKinds true gives
    // "[Names]\nEncoding=UTF-8\n". A field added to MapNaming needs its own line here, or a change
    // in it alone would leave a bare header.
    if (naming == MapNaming{}) return {};
    std::string section = "[Names]\n";
    if (naming.Encoding == NameEncoding::Utf8) section += "Encoding=UTF-8\n";
    if (!naming.ShowKinds) section += "ShowKinds=false\n";
    return section;
}

}  // namespace tarvelin
