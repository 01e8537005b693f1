#include "ui/widgets/PickList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include "platform/NameText.h"
#include "ui/FontScale.h"

using namespace tarvelin;

namespace {

constexpr int kRowHeight = 16;  // at the default font size

class FixedRows : public QStyledItemDelegate {
  public:
    FixedRows(int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        o.rect.adjust(2, 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }

  private:
    int rowHeight_;
};

// Some styles (Fusion among them) open a list that cannot be typed into like a
// menu over the box, as tall as the screen allows, and ignore maxVisibleItems.
// This one drops it down below the box with the rows asked for.
class DropDownBelow : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

PickList::PickList(int rowsDropped, QWidget* parent) : QComboBox(parent) {
    // Before the view is set: the view's scroll bar is chosen by this style.
    auto* style = new DropDownBelow;
    style->setParent(this);
    setStyle(style);
    setEditable(false);
    setMaxVisibleItems(rowsDropped);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    // The rows grow with the system's font size, as the text in them does.
    setItemDelegate(new FixedRows(Scaled(kRowHeight, FontScale(*this)), this));
    EntryText = [](std::string_view e) { return NameToText(e, NameEncoding::Windows1251); };
}

void PickList::SetSortedEntries(const std::vector<std::string>& entries) {
    clear();
    for (const std::string& e : entries) addItem(EntryText(e), QByteArray::fromStdString(e));
}

std::string PickList::Text() const {
    if (currentIndex() < 0) return {};
    return currentData().toByteArray().toStdString();
}

std::vector<std::string> PickList::Entries() const {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count()));
    for (int i = 0; i < count(); ++i) out.push_back(itemData(i).toByteArray().toStdString());
    return out;
}

void PickList::keyReleaseEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && OnEnter) OnEnter();
    QComboBox::keyReleaseEvent(e);
}
