#include "ui/widgets/SearchField.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "search/ShownText.h"

using namespace tarvelin;

SearchField::SearchField(QWidget* parent) : QLineEdit(parent) {
    MatchText = [](const search::AddressMatch& m) { return ShownText().Match(m); };
    setClearButtonEnabled(true);
    for (QToolButton* clear : findChildren<QToolButton*>())
        clear->setAccessibleName(tr("Очистить"));
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    // The matcher has ranked and filtered: the drop-down shows its list as it is.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(static_cast<int>(search::AddressMatcher::kDefaultLimit));
    setCompleter(completer_);
    // The drop-down is a window of its own, in the application's font unless told.
    completer_->popup()->setFont(font());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Update(text); });
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                if (index.isValid()) Choose(static_cast<size_t>(index.row()));
            });
}

int SearchField::SmallestWholeWidth() const {
    const QFontMetrics metrics = fontMetrics();
    // The text's margins (2 on each side, as Qt's own), and the clear
    // button's square with its margin, about the text's height.
    const int inner = metrics.horizontalAdvance(placeholderText()) + 4 + metrics.height() + 8;
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(inner, metrics.height()), this)
        .width();
}

QString SearchField::RowText(const search::SearchMatch& match) const {
    if (!match.IsPlace()) return MatchText(*match.address);
    return PlaceText ? PlaceText(match.place) : QString();
}

void SearchField::Update(const QString& text) {
    matches_ = Find && !text.trimmed().isEmpty() ? Find(text) : std::vector<search::SearchMatch>{};
    QStringList shown;
    for (const auto& m : matches_) shown << RowText(m);
    model_->setStringList(shown);
    if (!matches_.empty()) {
        completer_->complete();
    } else {
        completer_->popup()->hide();
        if (!text.trimmed().isEmpty() && OnMiss) OnMiss();
    }
}

void SearchField::Choose(size_t index) {
    if (index >= matches_.size()) return;
    const search::SearchMatch match = matches_[index];
    completer_->popup()->hide();
    setText(RowText(match));
    // Enter again finds the same.
    matches_ = {match};
    model_->setStringList({text()});
    if (OnChosen) OnChosen(match);
}

void SearchField::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) completer_->popup()->setFont(font());
    QLineEdit::changeEvent(e);
}

void SearchField::keyPressEvent(QKeyEvent* e) {
    // With the drop-down open, its keys come here first.
    QAbstractItemView* dropDown = completer_->popup();
    const bool open = dropDown->isVisible();
    switch (e->key()) {
        case Qt::Key_Escape:
            if (open) {  // the first Escape closes the drop-down
                e->ignore();
                return;
            }
            clear();
            Update({});
            e->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A row chosen in the drop-down is the drop-down's to run.
            if (open && dropDown->currentIndex().isValid()) {
                e->ignore();
                return;
            }
            if (matches_.empty() && Find && !text().trimmed().isEmpty()) matches_ = Find(text());
            if (!matches_.empty())
                Choose(0);
            else if (!text().trimmed().isEmpty() && OnMiss)
                OnMiss();
            e->accept();
            return;
        default:
            QLineEdit::keyPressEvent(e);
    }
}
