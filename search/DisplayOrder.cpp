#include "search/DisplayOrder.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <string>

#include "platform/Cp1251.h"
#include "platform/NameText.h"

namespace tarvelin {

namespace {

// The characters whose order the tables hold: printable ASCII and, where a
// byte is a character, the Russian alphabet. Each weighs as one character
// of its own in the collator's tables, which is what ranking by their places
// relies on; signs such as "№" and "…" weigh as several ("No", "...") and
// are left to the collator, as is every character of more than one byte.
std::vector<unsigned char> TableBytes(NameEncoding encoding) {
    std::vector<unsigned char> bytes;
    for (int b = 0x20; b <= 0x7E; ++b) bytes.push_back(static_cast<unsigned char>(b));
    if (encoding == NameEncoding::Utf8) return bytes;
    for (int b = 0xC0; b <= 0xFF; ++b) bytes.push_back(static_cast<unsigned char>(b));
    bytes.push_back(0xA8);  // Ё
    bytes.push_back(0xB8);  // ё
    return bytes;
}

QString Char(unsigned char b) {
    return cp1251::ToQString(std::string_view(reinterpret_cast<const char*>(&b), 1));
}

// Ranks from 0 of positions sorted by `less`, equal ranks for equal ones.
template <class Less>
std::vector<uint32_t> RanksOf(size_t n, Less less) {
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), less);
    std::vector<uint32_t> ranks(n);
    uint32_t rank = 0;
    for (size_t k = 0; k < n; ++k) {
        if (k > 0 && less(order[k - 1], order[k])) ++rank;
        ranks[order[k]] = rank;
    }
    return ranks;
}

}  // namespace

DisplayOrder::DisplayOrder(NameEncoding encoding)
    : encoding_(encoding), collator_{QLocale(QLocale::Russian, QLocale::Russia)} {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(false);
    const std::vector<unsigned char> bytes = TableBytes(encoding);
    std::vector<QString> chars;
    std::vector<QCollatorSortKey> keys;
    for (unsigned char b : bytes) {
        chars.push_back(Char(b));
        keys.push_back(collator_.sortKey(chars.back()));
    }
    std::vector<uint32_t> order(bytes.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return keys[a].compare(keys[b]) < 0; });
    // Neighbours in that order that the collator tells apart are forms of one
    // letter when a later difference outweighs theirs: "еб" after "ёа".
    const QString a = QString::fromUtf8("а"), b = QString::fromUtf8("б");
    uint8_t base = 1, form = 1;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && keys[order[k - 1]].compare(keys[order[k]]) != 0) {
            if (collator_.compare(chars[order[k - 1]] + b, chars[order[k]] + a) > 0) {
                ++form;
            } else {
                ++base;
                form = 1;
            }
        }
        base_[bytes[order[k]]] = base;
        form_[bytes[order[k]]] = form;
    }
}

std::vector<uint32_t> DisplayOrder::Ranks(const std::vector<std::string_view>& texts) const {
    // The collator compares the base letters first, and only where all of
    // them agree the forms: a key of the bases, a 0 below every base, then
    // the forms compares the same way, byte by byte. No key begins another,
    // since where the shorter one's 0 stands the longer one has a base.
    size_t bytes = 0;
    for (std::string_view t : texts) bytes += 2 * t.size() + 1;
    std::string keys(bytes, '\0');
    std::vector<uint32_t> at(texts.size() + 1, 0);
    char* out = keys.data();
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string_view t = texts[i];
        for (size_t k = 0; k < t.size(); ++k) {
            const auto c = static_cast<unsigned char>(t[k]);
            if (base_[c] == 0) return RanksByCollator(texts);
            out[k] = static_cast<char>(base_[c]);
            out[t.size() + 1 + k] = static_cast<char>(form_[c]);
        }
        out += 2 * t.size() + 1;
        at[i + 1] = static_cast<uint32_t>(out - keys.data());
    }
    // Most keys differ in their first 8 bytes: those, read as one number,
    // decide without walking the rest.
    std::vector<uint64_t> heads(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        for (uint32_t k = at[i]; k < at[i + 1] && k < at[i] + 8; ++k)
            heads[i] |= uint64_t{static_cast<unsigned char>(keys[k])} << (8 * (7 - (k - at[i])));
    const auto less = [&](uint32_t a, uint32_t b) {
        if (heads[a] != heads[b]) return heads[a] < heads[b];
        return std::string_view(keys).substr(at[a], at[a + 1] - at[a]) <
               std::string_view(keys).substr(at[b], at[b + 1] - at[b]);
    };
    return RanksOf(texts.size(), less);
}

std::vector<uint32_t> DisplayOrder::Order(const std::vector<std::string_view>& texts) const {
    const std::vector<uint32_t> ranks = Ranks(texts);
    std::vector<uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return ranks[a] < ranks[b]; });
    return order;
}

std::vector<uint32_t> DisplayOrder::RanksByCollator(
    const std::vector<std::string_view>& texts) const {
    // A key compares as the collator compares its text, at the cost of one
    // comparison of bytes instead of a walk through the collation tables.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (std::string_view t : texts) keys.push_back(collator_.sortKey(NameToText(t, encoding_)));
    return RanksOf(texts.size(),
                   [&](uint32_t a, uint32_t b) { return keys[a].compare(keys[b]) < 0; });
}

}  // namespace tarvelin
