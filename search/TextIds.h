#pragma once

// Numbers texts from 0 in the order they are first met, for passes over a
// layer's names that meet each text many times. Holds views: the texts'
// bytes must outlive it.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TextIds {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // The text's id, a new one when the text is new.
    uint32_t Of(std::string_view text) {
        // A run of equal texts, the usual case since a street's buildings and
        // segments come one after another, costs one comparison each.
        if (!texts_.empty() && text == texts_[last_]) return last_;
        const size_t hash = std::hash<std::string_view>{}(text);
        size_t slot = SlotOf(text, hash);
        if (slots_[slot].id == kNone) {
            slots_[slot] = {static_cast<uint32_t>(hash), static_cast<uint32_t>(texts_.size())};
            texts_.push_back(text);
            if (2 * texts_.size() > slots_.size()) Grow();
            return last_ = static_cast<uint32_t>(texts_.size() - 1);
        }
        return last_ = slots_[slot].id;
    }
    // The id of a text met before, or kNone.
    uint32_t Find(std::string_view text) const {
        return slots_[SlotOf(text, std::hash<std::string_view>{}(text))].id;
    }
    // The texts by id.
    const std::vector<std::string_view>& Texts() const { return texts_; }

  private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t id = kNone;
    };

    // The slot holding the text, or the empty one where it would go; open
    // addressing, probing onwards, at most half the slots full.
    size_t SlotOf(std::string_view text, size_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.id == kNone ||
                (slot.hash == static_cast<uint32_t>(hash) && texts_[slot.id] == text))
                return s;
        }
    }
    void Grow() {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& o : old) {
            if (o.id == kNone) continue;
            // The hash kept is the low half of the full one, which the slot
            // index of any table up to 2^32 slots takes all its bits from.
            size_t s = o.hash & mask;
            while (slots_[s].id != kNone) s = (s + 1) & mask;
            slots_[s] = o;
        }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::vector<std::string_view> texts_;
    uint32_t last_ = 0;
};
