#include "model/MapNaming.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "model/LoadErrors.h"
#include "model/LoadLayer.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool OneOf(std::string_view value, std::initializer_list<std::string_view> spellings) {
    return std::any_of(spellings.begin(), spellings.end(),
                       [&](std::string_view s) { return SameLetters(value, s); });
}

}  // namespace

MapNaming ParseMapNaming(std::string_view ini, const std::string& fullPath) {
    if (ini.starts_with("\xEF\xBB\xBF")) ini.remove_prefix(3);
    MapNaming naming;
    bool inNames = false;
    size_t line = 0;
    while (!ini.empty()) {
        ++line;
        const size_t end = std::min(ini.find('\n'), ini.size());
        const std::string_view text = Trimmed(ini.substr(0, end));
        ini.remove_prefix(std::min(end + 1, ini.size()));
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        if (text.front() == '[') {
            const size_t close = text.find(']');
            inNames = close != std::string_view::npos &&
                      SameLetters(Trimmed(text.substr(1, close - 1)), "Names");
            continue;
        }
        const size_t equals = text.find('=');
        if (!inNames || equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(text.substr(0, equals));
        std::string_view value = Trimmed(text.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (SameLetters(key, "Encoding")) {
            if (OneOf(value, {"UTF-8", "UTF8"}))
                naming.Encoding = NameEncoding::Utf8;
            else if (OneOf(value, {"Windows-1251", "CP1251"}))
                naming.Encoding = NameEncoding::Windows1251;
            else
                throw BadSettingError(fullPath, line, "[Names] Encoding", std::string(value),
                                      "UTF-8, Windows-1251");
        } else if (SameLetters(key, "ShowKinds")) {
            if (OneOf(value, {"true", "1"}))
                naming.ShowKinds = true;
            else if (OneOf(value, {"false", "0"}))
                naming.ShowKinds = false;
            else
                throw BadSettingError(fullPath, line, "[Names] ShowKinds", std::string(value),
                                      "true, false");
        }
    }
    return naming;
}

MapNaming ReadMapNaming(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kMapNamingFile;
    // Only a small regular file is a folder's description: anything else (a
    // FIFO would hold the load at its first read) counts as none, as the
    // description's own reader counts it and warns of it.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || status.type() != std::filesystem::file_type::regular) return {};
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestMapIni) return {};
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path, kLargestMapIni);
    } catch (const FileOpenError&) {
        return {};
    } catch (const FileTooLargeError&) {
        return {};
    }
    return ParseMapNaming(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        FullPath(path));
}

std::string MapNamingSection(const MapNaming& naming) {
    if (naming == MapNaming{}) return {};
    std::string section = "[Names]\n";
    if (naming.Encoding == NameEncoding::Utf8) section += "Encoding=UTF-8\n";
    if (!naming.ShowKinds) section += "ShowKinds=false\n";
    return section;
}
