#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

// A drop-down pick list of Windows-1251 entries: no typing of text, rows of a
// fixed 16 pixels drawn as their text 2 pixels from the left, kept sorted as a
// Russian reader expects with letter case not distinguished.
class PickList : public QComboBox {
  public:
    PickList(int rowsDropped, QWidget* parent = nullptr);

    // Replaces the items by entries in display order (SortedForDisplay);
    // shown in Unicode, kept as their bytes.
    void SetSortedEntries(const std::vector<std::string>& entries);
    // The bytes of the chosen entry, or empty when none is chosen.
    std::string Text() const;
    std::vector<std::string> Entries() const;

    std::function<void()> OnEnter;  // Enter (key 13) released in the list

  protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};
