#pragma once

// UTF-8 text as bytes: where it is malformed, and its characters counted,
// for names files in UTF-8, where the naming rules count characters.

#include <cstddef>
#include <string_view>

namespace tarvelin::utf8 {

// The bytes of the sequence a lead byte begins: 1 for ASCII, 2 to 4 for the
// lead of a longer one, 1 for any other byte, which stands alone.
inline size_t SequenceLength(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
}
// Whether the byte continues a sequence rather than beginning one.
inline bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The position of the first byte that does not begin or continue
// well-formed UTF-8 (overlong forms, surrogates and code points beyond
// U+10FFFF are malformed), or npos when the text is well formed.
size_t MalformedAt(std::string_view text);

// The characters of well-formed UTF-8 text: the bytes that begin one.
size_t CodePointCount(std::string_view text);

}  // namespace tarvelin::utf8
