#pragma once

// frmPersDet, "Personal details :": the client's, the spouse's and the dependants' details. Each
// edit goes straight into the client record and marks the client changed; showing the window
// copies the record into the boxes without marking it. Its print frame runs the personal details
// report ("PersDetl.rpt").

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/record/ClientRecord.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"

class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DateBox;
class OptionGroup;
class TextBox;
}  // namespace ui

namespace persdet {

// Panel 2 of the main window's status bar: shows the text and makes the panel visible. The shell
// sets it at start-up; until then the name goes nowhere.
using ClientPanel = std::function<void(const std::string& text)>;
void setClientPanel(ClientPanel panel);

inline constexpr const char* kWrongDateFormat = ui::kWrongDateFormat;
inline constexpr const char* kReportTemplate = "PersDetl.rpt";
inline constexpr const char* kReportTitle = "Personal Details ";

}  // namespace persdet

class frmPersDet : public ui::ChildWindow {
  Q_OBJECT

 public:
  explicit frmPersDet(record::ClientRecord& rec = record::currentRecord(),
                      QWidget* parent = nullptr);

  // Name := the trimmed title, initials and surname joined by one blank each.
  void NameFunc();

  int PersDetIncNotesChosen() const { return incNotesChosen_; }
  int PersDetPrintDest() const { return printDest_; }

 protected:
  void load() override;
  void activate() override;

 private:
  void build();
  QWidget* buildClientTab();
  QWidget* buildSpouseTab();
  void buildPrintFrame();

  ui::TextBox* addText(QWidget* page, const char* control, const char* field, int boxLimit, int x,
                       int y, int w);
  ui::DateBox* addDate(QWidget* page, const char* control, const char* field, int x, int y, int w,
                       bool checked);
  ui::OptionGroup* addOptions(const char* group, const char* field);

  void textChanged(const std::string& field, const QString& text);
  void dateChanged(const std::string& field, int day);
  void showClientName();
  void copyPostalAddress();
  void PrintPersDetails();

  // Sets a box from the record as an activation does: a box whose text does not change runs
  // nothing.
  void fill(const char* control, const char* field);
  void fillDate(const char* control, const char* field);
  void fillOption(const char* group, const char* field, int count);

  record::ClientRecord& rec_;
  std::map<std::string, ui::TextBox*> texts_;
  std::map<std::string, ui::DateBox*> dates_;
  std::map<std::string, ui::OptionGroup*> options_;
  QTabWidget* tabs_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QFrame* fraPrint_ = nullptr;
  QCheckBox* check3_ = nullptr;
  int incNotesChosen_ = 0;
  int printDest_ = 0;
};

// Makes the window for the window registry.
ui::ChildWindow* makePersDetWindow();
