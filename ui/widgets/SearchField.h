#pragma once

// A field to type an address or a place in: as one types, a drop-down shows
// the best matches; Enter or a click on one chooses it (Enter without a
// drop-down chooses the best), Escape clears the field.

#include <QCoreApplication>
#include <QLineEdit>
#include <functional>
#include <vector>

#include "search/MapSearch.h"

class QCompleter;
class QStringListModel;

class SearchField : public QLineEdit {
    Q_DECLARE_TR_FUNCTIONS(SearchField)

  public:
    explicit SearchField(QWidget* parent = nullptr);

    // The best matches for the text, best first.
    std::function<std::vector<tarvelin::search::SearchMatch>(const QString&)> Find;
    // A match chosen.
    std::function<void(const tarvelin::search::SearchMatch&)> OnChosen;
    // How a place reads in the drop-down.
    std::function<QString(size_t place)> PlaceText;
    // Enter on a text that matches nothing, or typing one.
    std::function<void()> OnMiss;

    // What the drop-down shows now, best first.
    const std::vector<tarvelin::search::SearchMatch>& Matches() const { return matches_; }
    QCompleter* DropDown() const { return completer_; }

    // The narrowest the field shows its placeholder whole, with room for the
    // clear button, in its font.
    int SmallestWholeWidth() const;

    // How a match reads in the drop-down and the field: "Садовая Улица, 12",
    // the entries as the lists show them, the house without its padding.
    // Windows-1251 with kinds shown unless set.
    std::function<QString(const tarvelin::search::AddressMatch&)> MatchText;
    // A match as the drop-down and the field show it: an address by
    // MatchText, a place by PlaceText.
    QString RowText(const tarvelin::search::SearchMatch& match) const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The drop-down's rows in the field's font.
    void changeEvent(QEvent* e) override;

  private:
    void Update(const QString& text);
    void Choose(size_t index);

    QCompleter* completer_;
    QStringListModel* model_;
    std::vector<tarvelin::search::SearchMatch> matches_;
};
