#pragma once

// A group of option buttons that the windows treat as one control array: the buttons are named
// "<name>(<index>)", at most one is selected, and `clicked` runs whenever an option becomes
// selected, by the user or by code.

#include <QMap>
#include <QObject>
#include <QString>

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace ui {

class OptionGroup : public QObject {
  Q_OBJECT
 public:
  OptionGroup(const QString& name, QObject* parent = nullptr);

  // Creates option `index` with its caption inside `parent`.
  QRadioButton* add(int index, const QString& caption, QWidget* parent);
  QRadioButton* option(int index) const { return options_.value(index); }
  // The selected option; -1 when none is.
  int selected() const;
  // Selects an option by code; an index without an option changes nothing.
  void select(int index);

 signals:
  void clicked(int index);

 private:
  QString name_;
  QButtonGroup* group_;
  QMap<int, QRadioButton*> options_;
};

}  // namespace ui
