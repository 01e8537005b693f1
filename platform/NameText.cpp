/*
 * Converts names between a names file's bytes and text by the folder's encoding: UTF-8 is decoded
 * by Qt or copied unchecked, the rest goes through cp1251.
 */
#include "platform/NameText.h"

#include "platform/Cp1251.h"

namespace tarvelin {

QString NameToText(std::string_view bytes, NameEncoding encoding) {
    if (encoding == NameEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return cp1251::ToQString(bytes);
}

std::string NameToUtf8(std::string_view bytes, NameEncoding encoding) {
    if (encoding == NameEncoding::Utf8) return std::string(bytes);
    return cp1251::ToUtf8(bytes);
}

std::string NameFromUtf8(std::string_view utf8, NameEncoding encoding, size_t* unencodable) {
    // *unencodable is left untouched here, keeping its earlier value.
    if (encoding == NameEncoding::Utf8) return std::string(utf8);
    return cp1251::FromUtf8(utf8, unencodable);
}

}  // namespace tarvelin
