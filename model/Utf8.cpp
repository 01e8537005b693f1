/*
 * Walks UTF-8 bytes to find the first malformed sequence, and counts characters by their
 * non-continuation bytes.
 */
#include "model/Utf8.h"

namespace tarvelin::utf8 {

size_t MalformedAt(std::string_view text) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t n = SequenceLength(lead);
        // Length 1 here means a stray continuation byte or one from 0xF8 up; 0xC0 and 0xC1 could
        // only begin overlong forms.
        if (n == 1 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4) return i;
        // The second byte's range rules out overlong forms, surrogates and
        // code points beyond U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (i + 1 >= text.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
        // Later bytes have no special ranges; the size test catches text cut off mid-sequence,
        // reported at its lead byte.
        for (size_t k = 2; k < n; ++k)
            if (i + k >= text.size() || !Continues(byte(i + k))) return i;
        i += n;
    }
    return std::string_view::npos;
}

size_t CodePointCount(std::string_view text) {
    size_t n = 0;
    for (const char c : text) n += !Continues(static_cast<unsigned char>(c));
    return n;
}

}  // namespace tarvelin::utf8
