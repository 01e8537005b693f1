#pragma once

// Numbers texts from 0 in the order they are first met, for passes over a
// layer's names that meet each text many times. Keeps its own copy of each
// text, side by side, so that a lookup reads no more than the table and
// those few bytes, wherever the names themselves lie.

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

class TextIds {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // The text's id, a new one when the text is new.
    uint32_t Of(std::string_view text) {
        const uint64_t key = Key(text);
        const size_t slot = SlotOf(text, key);
        last_ = slots_[slot].id != kNone ? slots_[slot].id : Add(text, key, slot);
        return last_;
    }
    // The same for texts that come in runs, as a street's buildings and
    // segments come one after another: a text equal to the one before costs
    // one comparison.
    uint32_t OfRepeated(std::string_view text) {
        if (size() > 0 && Same(text, Text(last_))) return last_;
        return Of(text);
    }
    // The id of a text met before, or kNone.
    uint32_t Find(std::string_view text) const { return slots_[SlotOf(text, Key(text))].id; }

    // How many texts have been met.
    size_t size() const { return starts_.size() - 1; }
    // The text of an id below size() (checked in debug builds); the view
    // lasts until the next new text.
    std::string_view Text(uint32_t id) const {
        assert(id < size());
        return {bytes_.data() + starts_[id], starts_[id + 1] - starts_[id]};
    }

  private:
    // A text of up to 8 bytes is its own key, its bytes side by side, so that
    // with its length it is told apart from every other text without
    // reading it again; a longer one is keyed by a hash of its bytes.
    static constexpr size_t kShort = 8;
    static constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio
    struct Slot {
        uint64_t key = 0;
        uint32_t id = kNone;
        uint32_t size = 0;
    };

    static uint64_t Key(std::string_view t) {
        if (t.size() <= kShort) return Packed(t.data(), t.size());
        // One multiplication a word, the last word read where it ends; the
        // mixing at the end spreads every word over every bit.
        uint64_t h = t.size();
        for (size_t i = 0; i + 8 < t.size(); i += 8) h = (h ^ Word(t.data() + i)) * kOdd;
        return Mixed((h ^ Word(t.data() + t.size() - 8)) * kOdd);
    }
    static uint64_t Word(const char* bytes) {
        uint64_t w;
        std::memcpy(&w, bytes, 8);
        return w;
    }
    // Up to 8 bytes side by side, the first lowest. Two reads that may
    // overlap rather than one per byte: the lengths of house numbers vary
    // from name to name, and a loop over them would guess its end wrong.
    static uint64_t Packed(const char* p, size_t n) {
        if (n >= 4) {
            uint32_t lo, hi;
            std::memcpy(&lo, p, 4);
            std::memcpy(&hi, p + n - 4, 4);
            return lo | uint64_t{hi} << (8 * (n - 4));
        }
        if (n == 0) return 0;
        const auto byte = [&](size_t k) {
            return uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
        };
        return byte(0) | byte(n / 2) | byte(n - 1);
    }
    // Every bit of the result depends on every bit of the value.
    static uint64_t Mixed(uint64_t x) {
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    // Names are short: comparing them in place, with reads that may overlap,
    // beats calling memcmp.
    static bool Same(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        if (n <= kShort) return Packed(a.data(), n) == Packed(b.data(), n);
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Word(a.data() + i) != Word(b.data() + i)) return false;
        return Word(a.data() + n - 8) == Word(b.data() + n - 8);
    }

    // The slot a key starts probing at: the top bits of the key times a
    // large odd number, which every bit of the key stirs.
    size_t Home(uint64_t key) const { return (key * kOdd) >> shift_; }
    // The slot holding the text, or the empty one where it would go: open
    // addressing, probing onwards, at most half the slots full.
    size_t SlotOf(std::string_view text, uint64_t key) const {
        const size_t mask = slots_.size() - 1;
        for (size_t s = Home(key);; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.id == kNone) return s;
            if (slot.key == key && slot.size == text.size() &&
                (text.size() <= kShort || Same(Text(slot.id), text)))
                return s;
        }
    }
    [[gnu::noinline]] uint32_t Add(std::string_view text, uint64_t key, size_t slot) {
        const auto id = static_cast<uint32_t>(size());
        slots_[slot] = {key, id, static_cast<uint32_t>(text.size())};
        bytes_.append(text);
        starts_.push_back(static_cast<uint32_t>(bytes_.size()));
        if (2 * size() > slots_.size()) Grow();
        return id;
    }
    // Four times the slots: a table that grows from few texts to thousands
    // is moved half as often as by doubling.
    void Grow() {
        std::vector<Slot> old(4 * slots_.size());
        old.swap(slots_);
        shift_ -= 2;
        const size_t mask = slots_.size() - 1;
        for (const Slot& o : old) {
            if (o.id == kNone) continue;
            size_t s = Home(o.key);
            while (slots_[s].id != kNone) s = (s + 1) & mask;
            slots_[s] = o;
        }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    int shift_ = 64 - 6;  // 2^(64 - shift_) slots
    std::string bytes_;
    std::vector<uint32_t> starts_ = {0};
    uint32_t last_ = 0;
};

}  // namespace tarvelin
