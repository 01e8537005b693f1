#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A drop-down pick list of entries in a map's encoding: no typing of text,
// rows of a fixed 16 pixels drawn as their text 2 pixels from the left, in
// the order they are given (the lists' display order).
class PickList : public QComboBox {
  public:
    PickList(int rowsDropped, QWidget* parent = nullptr);

    // How an entry reads in the list; Windows-1251 as it is unless set.
    std::function<QString(std::string_view)> EntryText;

    // Replaces the items by entries already in display order: shown as
    // EntryText reads them, kept as their bytes.
    void SetSortedEntries(const std::vector<std::string>& entries);
    // The bytes of the chosen entry, or empty when none is chosen.
    std::string Text() const;
    std::vector<std::string> Entries() const;

    std::function<void()> OnEnter;  // Enter (key 13) released in the list

  protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};
