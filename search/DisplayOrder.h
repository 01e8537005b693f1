#pragma once

// The order the street and house lists show their entries in: alphabetical
// for a Russian reader, letter case not distinguished, Ё beside Е, as the
// platform's collator for Russian compares them.

#include <QCollator>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/NameEncoding.h"

namespace tarvelin {

class DisplayOrder {
  public:
    // Asks the collator once about each letter, digit, blank and ASCII sign
    // that is one byte in the encoding: printable ASCII, and in Windows-1251
    // the Russian alphabet.
    explicit DisplayOrder(NameEncoding encoding);

    // Ranks of the texts (bytes in the encoding) in that order: one text's rank
    // is below another's exactly when the collator puts it first, and texts
    // it cannot tell apart ("Садовая" and "садовая") share a rank. Ranks
    // count from 0 without gaps. Texts made only of the characters asked
    // about are ranked from what the collator told of them, at the cost of
    // comparing bytes; any other character costs a collation key per text.
    std::vector<uint32_t> Ranks(const std::vector<std::string_view>& texts) const;
    // Positions of the texts sorted by rank, those of one rank in the order given.
    std::vector<uint32_t> Order(const std::vector<std::string_view>& texts) const;

  private:
    std::vector<uint32_t> RanksByCollator(const std::vector<std::string_view>& texts) const;

    NameEncoding encoding_;
    QCollator collator_;
    // Per byte, from 1 up: its base letter's place among the others, and
    // among the forms of that letter (е, ё) its own; 0 for bytes not asked about.
    std::array<uint8_t, 256> base_{};
    std::array<uint8_t, 256> form_{};
};

}  // namespace tarvelin
