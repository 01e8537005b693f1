#pragma once

// The encodings a map folder's names files may be in: Windows-1251, the
// format's own, or UTF-8 where the folder's map.ini declares it
// ([Names] Encoding). Plain C++, so that the map model reads it too.

#include <cstdint>

namespace tarvelin {

enum class NameEncoding : uint8_t { Windows1251, Utf8 };

}  // namespace tarvelin
