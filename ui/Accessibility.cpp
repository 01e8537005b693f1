#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QComboBox>
#include <QRegularExpression>
#include <QWidget>
#include <utility>

#include "ui/widgets/EdgePanel.h"
#include "ui/widgets/MapImage.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/ToolbarButton.h"

namespace {

constexpr const char* kDecorative = "tarvelin-decorative";

// A widget's interface with one action of its own before those of any widget.
class ActingInterface : public QAccessibleWidget {
  public:
    ActingInterface(QWidget* widget, QAccessible::Role role, QString action)
        : QAccessibleWidget(widget, role), action_(std::move(action)) {}

    QStringList actionNames() const override {
        return QStringList{action_} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == action_)
            Act();
        else
            QAccessibleWidget::doAction(action);
    }

  protected:
    virtual void Act() = 0;

  private:
    QString action_;
};

// A combo box named as any widget is: its accessible name, else its label's
// text. Qt's own takes the chosen entry for the name on Linux, so a screen
// reader would announce a street as the list's name.
class PickListInterface : public ActingInterface {
  public:
    explicit PickListInterface(QComboBox* list)
        : ActingInterface(list, QAccessible::ComboBox, showMenuAction()) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return List()->currentText();
        return ActingInterface::text(t);
    }
    // The drop-down's rows, as Qt's own combo box gives them.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == List()->view() ? 0 : -1;
    }

  protected:
    void Act() override { List()->showPopup(); }

  private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// A button of a set of which one is down: a radio button (Qt's own calls
// it a check box).
class OneOfASetInterface : public ActingInterface {
  public:
    explicit OneOfASetInterface(QAbstractButton* button)
        : ActingInterface(button, QAccessible::RadioButton, pressAction()) {}

    QAccessible::State state() const override {
        QAccessible::State s = ActingInterface::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }

  protected:
    void Act() override { Button()->click(); }

  private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

bool IsOneOfASet(const QAbstractButton& button) {
    return button.isCheckable() && button.group() && button.group()->exclusive();
}

// A panel whose decorative children are not in the tree.
class PanelInterface : public QAccessibleWidget {
  public:
    explicit PanelInterface(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Children().indexOf(child->object())) : -1;
    }

  private:
    // As Qt lists a widget's children: the ones not windows of their own.
    QList<QWidget*> Children() const {
        QList<QWidget*> shown;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !IsDecorative(*w)) shown.append(w);
        }
        return shown;
    }
};

QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* list = dynamic_cast<PickList*>(widget)) return new PickListInterface(list);
    if (auto* button = dynamic_cast<ToolbarButton*>(widget); button && IsOneOfASet(*button))
        return new OneOfASetInterface(button);
    if (dynamic_cast<MapImage*>(widget)) return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (dynamic_cast<EdgePanel*>(widget) || dynamic_cast<BevelPanel*>(widget))
        return new PanelInterface(widget);
    // The program's own plain windows; Qt's classes, dialogs among them, keep theirs.
    if (widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, widget->windowType() == Qt::ToolTip
                                                 ? QAccessible::ToolTip
                                                 : QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(ProgramInterface); }

void MarkDecorative(QWidget& widget) { widget.setProperty(kDecorative, true); }

bool IsDecorative(const QWidget& widget) { return widget.property(kDecorative).toBool(); }

QString NameOfHint(const QString& hint) {
    static const QRegularExpression key(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return QString(hint).remove(key);
}
