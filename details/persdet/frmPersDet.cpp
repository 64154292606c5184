/*
 * Builds and runs the Personal details child window: two tabs of text boxes, date boxes and option
 * groups, each bound to one field of the client record, which is held by reference. Every edit
 * writes its field straight into the record and sets PersDetChanged. Edits to the client's title,
 * initials or surname also recompute Name and refresh the client panel. activate fills the
 * controls from the record and then restores PersDetChanged, so showing the window does not count
 * as an edit. The print frame picks a destination and whether to include notes, writes the
 * PersDetails print row and runs the report.
 */
#include "details/persdet/frmPersDet.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <limits>

#include "core/schema/Schema.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "details/persdet/PolicyReports.h"
#include "details/persdet/PrintRows.h"
#include "details/persdet/PrintTables.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"

namespace persdet {

namespace {
// A function-local static holds the panel hook, so it exists before setClientPanel is first called
// and stays empty until then.
ClientPanel& clientPanel() {
  static ClientPanel panel;
  return panel;
}
}  // namespace

void setClientPanel(ClientPanel panel) {
  clientPanel() = std::move(panel);
}

}  // namespace persdet

namespace {

using tv::Variant;

constexpr int kRowHeight = 22;
constexpr const char* kDobTip = "Enter date of birth dd/mm/yyyy";

// The most characters the client database stores for a personal-details field. A box never takes
// more than that, or Save would refuse the client later.
int storedWidth(const char* field) {
  // Gives 0 when the table or the field is not in the schema, or the field is not text; addText
  // reads 0 as no stored limit.
  const schema::Table* table = schema::clientTable("PersDetails");
  const schema::Field* f = table ? table->field(field) : nullptr;
  return f && f->type == db::FieldType::Text ? f->size : 0;
}

// Whether a stored day number converts to a date box's whole day; a damaged file may hold one
// that does not, which is then not shown rather than converted out of range.
bool fitsDateBox(double day) {
  // The comparison is made in doubles against int's range, so a value such as 3e10 is refused
  // before a cast that could not represent it.
  return day >= std::numeric_limits<int>::min() && day <= std::numeric_limits<int>::max();
}

// Places a label of fixed row height at the given pixel position; the label is owned by its
// parent.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 90) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, kRowHeight);
  return l;
}

}  // namespace

frmPersDet::frmPersDet(record::ClientRecord& rec, QWidget* parent)
    : ui::ChildWindow("frmPersDet", parent), rec_(rec) {
  build();
}

void frmPersDet::build() {
  setWindowTitle("Personal details :");
  // 13830 x 9570 twips, fixed.
  setFixedSize(ui::twipsToPixels(13830), ui::twipsToPixels(9570));

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSIndexTab1");
  // The tabs leave 50 pixels at the bottom for the OK and Print buttons, which sit 38 pixels above
  // the bottom edge.
  tabs_->setGeometry(5, 5, width() - 10, height() - 50);
  tabs_->addTab(buildClientTab(), "Client details");
  tabs_->addTab(buildSpouseTab(), "Your spouse and dependents");

  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("cmOk");
  ok->setGeometry(width() / 2 - 130, height() - 38, 100, 28);
  // OK saves nothing itself, since each edit has already been written into the record.
  connect(ok, &QPushButton::clicked, this, [this] { unloadWindow(); });

  auto* print = new QPushButton("Print", this);
  print->setObjectName("cmdPrint");
  print->setGeometry(width() / 2 + 30, height() - 38, 100, 28);
  connect(print, &QPushButton::clicked, this, [this] {
    // Print only shows the frame; raise puts it above the tab widget it overlaps.
    fraPrint_->raise();
    fraPrint_->show();
  });

  buildPrintFrame();
}

ui::TextBox* frmPersDet::addText(QWidget* page, const char* control, const char* field,
                                 int boxLimit, int x, int y, int w) {
  const int stored = storedWidth(field);
  // With both limits set, the smaller wins, so box 50 and stored 40 give 40. A box limit of 0
  // takes the stored width, and a field unknown to the schema takes the box limit alone.
  const int limit =
      boxLimit > 0 && stored > 0 ? std::min(boxLimit, stored) : (boxLimit > 0 ? boxLimit : stored);
  auto* box = new ui::TextBox(control, limit, page);
  box->setGeometry(x, y, w, kRowHeight);
  const std::string name = field;
  // The field name is captured by value, and the box is read when the change fires, so the handler
  // sees the new text.
  connect(box, &ui::TextBox::changed, this, [this, box, name] { textChanged(name, box->text()); });
  // Kept by control name for fill and copyPostalAddress, which look boxes up with at and so throw
  // on an unknown name.
  texts_[control] = box;
  return box;
}

ui::DateBox* frmPersDet::addDate(QWidget* page, const char* control, const char* field, int x,
                                 int y, int w, bool checked) {
  auto* box = new ui::DateBox(control, page);
  box->setGeometry(x, y, w, kRowHeight);
  const std::string name = field;
  connect(box, &ui::DateBox::changed, this, [this, box, name] { dateChanged(name, box->value()); });
  // The box itself refuses an entry that is not a date, with the wrong-format message.
  if (checked) box->setToolTip(kDobTip);
  dates_[control] = box;
  return box;
}

ui::OptionGroup* frmPersDet::addOptions(const char* group, const char* field) {
  auto* options = new ui::OptionGroup(group, this);
  const std::string name = field;
  connect(options, &ui::OptionGroup::clicked, this, [this, name](int index) {
    // The clicked index is stored as a 16-bit value, which fillOption reads back and the print row
    // maps to a caption.
    rec_.set(name, static_cast<int16_t>(index));
    rec_.set("PersDetChanged", int16_t{1});
  });
  options_[group] = options;
  return options;
}

QWidget* frmPersDet::buildClientTab() {
  auto* page = new QWidget;
  label(page, "To determine your needs, let's first find out something about you...", 10, 6, 600);

  // Title, names, initials and birth date.
  label(page, "Title :", 10, 32);
  addText(page, "txtCTitle", "CTitle", 10, 10, 52, 70)->setToolTip("Mr, Mrs etc.");
  label(page, "First name :", 90, 32);
  addText(page, "txtCFName", "CFName", 50, 90, 52, 200);
  label(page, "Initial/s :", 300, 32);
  addText(page, "txtCInit", "CInit", 10, 300, 52, 80);
  label(page, "Last name :", 390, 32);
  addText(page, "txtCLName", "CLName", 50, 390, 52, 200);
  label(page, "D.O.B. :", 600, 32);
  // This box is bound to BirthDate; dateChanged mirrors each change into BirthDateNum for the
  // reports.
  addDate(page, "dtCDOB", "BirthDate", 600, 52, 100, true);

  const char* descriptionTip = "Use this field to identify records in the DB (Max 60 Chars)";
  label(page, "Description :", 10, 84)->setToolTip(descriptionTip);
  addText(page, "txtDescription", "Description", 60, 100, 84, 490)->setToolTip(descriptionTip);

  label(page, "Postal Address", 10, 114);
  addText(page, "txtPAdd1", "PAdd1", 50, 100, 114, 300);
  // A limit of 0 leaves this line to the schema's stored width alone.
  addText(page, "txtPAdd2", "PAdd2", 0, 100, 140, 300);
  addText(page, "txtPAdd3", "PAdd3", 50, 100, 166, 300);
  label(page, "               Postal Code", 390, 166, 135);
  addText(page, "txtZipCode", "PAddZip", 4, 530, 166, 60);

  label(page, "Copy Postal Address to Residential Address :", 10, 196, 300);
  auto* copy = new QPushButton("Copy", page);
  copy->setObjectName("cmdCopyPtoR");
  copy->setGeometry(320, 196, 80, kRowHeight + 2);
  connect(copy, &QPushButton::clicked, this, [this] { copyPostalAddress(); });

  label(page, "  Res. Address", 10, 228);
  addText(page, "txtResAdd1", "ResAdd1", 50, 100, 228, 300);
  addText(page, "txtResAdd2", "ResAdd2", 0, 100, 254, 300);
  addText(page, "txtResAdd3", "ResAdd3", 0, 100, 280, 300);

  label(page, " Occupation", 10, 314);
  addText(page, "txtCOccupation", "COccupation", 0, 100, 314, 300);
  label(page, " Employer", 10, 340);
  addText(page, "txtCEmployer", "CEmployer", 0, 100, 340, 300);
  label(page, "ID Number", 10, 366);
  addText(page, "txtIDNum", "IDNumber", 40, 100, 366, 300);

  // Right-hand column.
  struct Right {
    const char* control;
    const char* label;
    const char* field;
    int limit;
  };
  const Right right[] = {
      {"txtCTelWork", "Tel Work", "CTelWork", 20},
      {"txtCTelHome", "Tel Home", "CTelHome", 0},
      {"txtCFaxWork", "Fax Work", "CFaxWork", 0},
      {"txtCFaxHome", "Fax Home ", "CFaxHome", 0},
      {"txtCCell", "Cell", "CCell", 0},
      {"txtCEMail", "E-mail", "CEMail", 50},
      {"txtEducation", "Education", "CEducation", 50},
      {"txtExecutors", "Executors", "CExecutors", 50},
      {"txtBank", "Bank", "CBank", 50},
      {"txtBranch", "Branch", "CBranch", 50},
      {"txtAccNo", "Account No.", "CAccNo", 50},
  };
  // Rows step 26 pixels down from 84, so after the eleven boxes the Deceased options sit at 84 +
  // 11 × 26 = 370.
  int y = 84;
  for (const Right& r : right) {
    label(page, r.label, 620, y);
    addText(page, r.control, r.field, r.limit, 710, y, 185);
    y += 26;
  }
  label(page, "Deceased?", 620, y);
  ui::OptionGroup* deceased = addOptions("optDeceased", "Deceased");
  deceased->add(0, "No", page)->setGeometry(710, y, 60, kRowHeight);
  deceased->add(1, "Yes", page)->setGeometry(780, y, 60, kRowHeight);

  auto* marital = new QGroupBox("Marital status", page);
  marital->setGeometry(10, 400, 250, 140);
  ui::OptionGroup* cMarital = addOptions("optCMaritalStat", "CMaritalStat");
  // Captions come from optionCaption, the same lists the printed report uses, so an index means
  // the same caption in both.
  for (int i = 0; i < 5; ++i)
    cMarital
        ->add(i, QString::fromStdString(persdet::optionCaption(persdet::Options::MaritalStatus, i)),
              marital)
        ->setGeometry(10, 20 + 23 * i, 230, kRowHeight);

  auto* smoker = new QGroupBox("Smoker status", page);
  smoker->setGeometry(270, 400, 220, 95);
  ui::OptionGroup* cSmoker = addOptions("optCSmoker", "CSmoker");
  for (int i = 0; i < 3; ++i)
    cSmoker
        ->add(i, QString::fromStdString(persdet::optionCaption(persdet::Options::SmokerStatus, i)),
              smoker)
        ->setGeometry(10, 20 + 23 * i, 200, kRowHeight);

  label(page, "Memo/comments :", 500, 400, 200);
  memo_ = new QPlainTextEdit(page);
  memo_->setObjectName("txtMemo");
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setGeometry(500, 422, 395, 118);
  // Each change writes the whole memo text into Comments and marks the record changed.
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
    rec_.set("Comments", memo_->toPlainText().toStdString());
    rec_.set("PersDetChanged", int16_t{1});
  });

  // The review dates have boxes that are never shown.
  label(page, "Review date", 10, 0)->hide();
  // The hidden boxes are still registered in dates_, so activate fills them from ReviewDate and
  // NextApp, which the report prints.
  addDate(page, "dtReviewDate", "ReviewDate", 10, 0, 100, false)->hide();
  label(page, "Next review", 10, 0)->hide();
  addDate(page, "dtNextApp", "NextApp", 10, 0, 100, false)->hide();
  return page;
}

QWidget* frmPersDet::buildSpouseTab() {
  auto* page = new QWidget;
  label(page,
        "To determine your needs, let's first find out something about your spouse & "
        "dependents...",
        10, 6, 700);

  label(page, "Title :", 10, 32);
  addText(page, "txtSTitle", "STitle", 10, 10, 52, 70)->setToolTip("Mr, Mrs etc");
  label(page, "First name :", 90, 32);
  addText(page, "txtSFName", "SFName", 50, 90, 52, 200);
  label(page, "Initial/s :", 300, 32);
  addText(page, "txtSInit", "SInit", 10, 300, 52, 80)->setToolTip("Enter initial or initials");
  label(page, "Last name :", 390, 32);
  addText(page, "txtSLName", "SLName", 50, 390, 52, 200);
  label(page, "D.O.B. :", 600, 32);
  addDate(page, "dtSDOB", "SDOB", 600, 52, 100, true);

  struct Box {
    const char* control;
    const char* label;
    const char* field;
    int limit;
  };
  const Box left[] = {
      {"txtSOccupation", "Occupation", "SOccupation", 0},
      {"txtSEmployer", "Employer", "SEmployer", 50},
      {"txtSSinNum", "I.D. Number ", "SSinNum0", 40},
      {"txtSEducation", "Education", "SEducation", 50},
  };
  int y = 90;
  for (const Box& b : left) {
    label(page, b.label, 10, y);
    addText(page, b.control, b.field, b.limit, 100, y, 300);
    y += 26;
  }
  const Box right[] = {
      {"txtSTelWork", "Tel Work :", "STelWork", 20}, {"txtSTelHome", "Tel Home :", "STelHome", 0},
      {"txtSFaxWork", "Fax Work :", "SFaxWork", 0},  {"txtSFaxHome", "Fax Home :", "SFaxHome", 0},
      {"txtSCell", " Cell :", "SCell", 50},          {"txtSEMail", "E-mail :", "SEMail", 0},
  };
  y = 90;
  for (const Box& b : right) {
    label(page, b.label, 500, y);
    addText(page, b.control, b.field, b.limit, 590, y, 300);
    y += 26;
  }

  auto* marital = new QGroupBox("Marital status", page);
  marital->setGeometry(10, 260, 250, 140);
  ui::OptionGroup* sMarital = addOptions("optSMaritalStat", "SMaritalStat");
  for (int i = 0; i < 5; ++i)
    sMarital
        ->add(i, QString::fromStdString(persdet::optionCaption(persdet::Options::MaritalStatus, i)),
              marital)
        ->setGeometry(10, 20 + 23 * i, 230, kRowHeight);

  auto* smoker = new QGroupBox("Smoker status", page);
  smoker->setGeometry(10, 410, 250, 95);
  ui::OptionGroup* sSmoker = addOptions("optSSmoker", "SSmoker");
  for (int i = 0; i < 3; ++i)
    sSmoker
        ->add(i, QString::fromStdString(persdet::optionCaption(persdet::Options::SmokerStatus, i)),
              smoker)
        ->setGeometry(10, 20 + 23 * i, 230, kRowHeight);

  auto* dependants = new QGroupBox("Dependent's names && dates of birth", page);
  dependants->setGeometry(290, 260, 600, 250);
  for (int i = 0; i < 8; ++i) {
    // Dependant name boxes are named by ui::indexed counting from 0, while their fields and date
    // boxes are numbered 1 to 8; activate uses the same naming.
    const std::string name = ui::indexed("txtDepName", i).toStdString();
    const std::string field = "DEP" + std::to_string(i + 1);
    const std::string date = "dtDepDOB" + std::to_string(i + 1);
    const std::string dateField = "DEPDOB" + std::to_string(i + 1);
    addText(dependants, name.c_str(), field.c_str(), 50, 10, 22 + 27 * i, 400);
    addDate(dependants, date.c_str(), dateField.c_str(), 420, 22 + 27 * i, 110, true);
  }
  return page;
}

void frmPersDet::buildPrintFrame() {
  fraPrint_ = new QFrame(this);
  fraPrint_->setObjectName("fraPrint");
  fraPrint_->setFrameShape(QFrame::Box);
  fraPrint_->setAutoFillBackground(true);
  QPalette palette = fraPrint_->palette();
  palette.setColor(QPalette::Window, Qt::cyan);
  fraPrint_->setPalette(palette);
  // The frame floats over the tabs, centred horizontally, and stays hidden until Print is pressed.
  fraPrint_->setGeometry(width() / 2 - 120, 200, 240, 160);

  auto* pd = new QPushButton("P&rint directly to printer", fraPrint_);
  pd->setObjectName("cmdPD");
  pd->setGeometry(10, 10, 220, 28);
  auto* vr = new QPushButton("&View/Export report", fraPrint_);
  vr->setObjectName("cmdVR");
  vr->setGeometry(10, 44, 220, 28);
  check3_ = new QCheckBox("Include Notes", fraPrint_);
  check3_->setObjectName("Check3");
  check3_->setGeometry(10, 80, 220, 24);
  auto* cancel = new QPushButton("Ca&ncel", fraPrint_);
  cancel->setObjectName("cmdPrintCancel");
  cancel->setGeometry(10, 114, 220, 28);

  // The notes choice persists between prints and is read when PrintPersDetails builds the row.
  connect(check3_, &QCheckBox::toggled, this, [this](bool on) { incNotesChosen_ = on ? 1 : 0; });
  connect(pd, &QPushButton::clicked, this, [this] {
    // The destination is set before printing: 1 sends the report to the printer, 0 to the preview
    // window.
    printDest_ = 1;
    PrintPersDetails();
    // The frame hides after the attempt, whether or not the print table was written.
    fraPrint_->hide();
  });
  connect(vr, &QPushButton::clicked, this, [this] {
    printDest_ = 0;
    PrintPersDetails();
    fraPrint_->hide();
  });
  connect(cancel, &QPushButton::clicked, fraPrint_, &QWidget::hide);
  setKeyButtons(fraPrint_, nullptr, cancel);
  fraPrint_->hide();
}

void frmPersDet::load() {
  // A fixed single border without a maximise button.
  ui::setTitleButtons(this, ui::TitleButton::Minimise | ui::TitleButton::Close);
}

void frmPersDet::NameFunc() {
  // Name is rebuilt from the client's title, initials and surname, so "Mr", "J" and "Smith" give
  // "Mr J Smith".
  rec_.set("Name",
           persdet::composeName(rec_.text("CTitle"), rec_.text("CInit"), rec_.text("CLName")));
}

void frmPersDet::showClientName() {
  // The hook is called only when it has been set, and it receives the same composed name that
  // NameFunc writes.
  if (const auto& panel = persdet::clientPanel())
    panel(persdet::composeName(rec_.text("CTitle"), rec_.text("CInit"), rec_.text("CLName")));
}

void frmPersDet::textChanged(const std::string& field, const QString& text) {
  // The field is written before NameFunc runs, so the composed name reads the new value.
  rec_.set(field, text.toStdString());
  const bool namePart = field == "CTitle" || field == "CInit" || field == "CLName";
  if (namePart) NameFunc();
  rec_.set("PersDetChanged", int16_t{1});
  // A first-name edit also refreshes the panel, though the composed name does not include the
  // first name.
  if (namePart || field == "CFName") showClientName();
}

void frmPersDet::dateChanged(const std::string& field, int day) {
  // Days are stored as 32-bit whole numbers; BirthDate is also copied as a double into
  // BirthDateNum, which the reports print from.
  rec_.set(field, static_cast<int32_t>(day));
  rec_.set("PersDetChanged", int16_t{1});
  if (field == "BirthDate") rec_.set("BirthDateNum", static_cast<double>(day));
}

void frmPersDet::copyPostalAddress() {
  // Copies the three postal lines from box to box; no record field is written here directly.
  for (const auto& [from, to] : {std::pair{"txtPAdd1", "txtResAdd1"},
                                 {"txtPAdd2", "txtResAdd2"},
                                 {"txtPAdd3", "txtResAdd3"}})
    texts_.at(to)->setText(texts_.at(from)->text());
}

void frmPersDet::fill(const char* control, const char* field) {
  texts_.at(control)->setText(QString::fromStdString(rec_.text(field)));
}

void frmPersDet::fillDate(const char* control, const char* field) {
  // A date not loaded counts as missing, as does any day number up to -36522.
  const Variant v = rec_.get(field);
  if (v.isEmpty() || v.isNull()) return;
  const double day = v.toDouble();
  // A missing or out-of-range day leaves the box as it was rather than clearing it.
  if (day > tv::kNoDate && fitsDateBox(day)) dates_.at(control)->setValue(static_cast<int>(day));
}

void frmPersDet::fillOption(const char* group, const char* field, int count) {
  // A stored value outside the group selects nothing; the field keeps it until a click.
  const int index = rec_.get(field).toInt16();
  if (index >= 0 && index < count) options_.at(group)->select(index);
}

void frmPersDet::activate() {
  // Saved first and restored at the end, because filling the boxes fires their change handlers,
  // which set the flag.
  const Variant changed = rec_.get("PersDetChanged");

  fill("txtCTitle", "CTitle");
  fill("txtCFName", "CFName");
  fill("txtCInit", "CInit");
  fill("txtCLName", "CLName");
  fill("txtDescription", "Description");

  const Variant birth = rec_.get("BirthDate");
  // A present birth date re-derives BirthDateNum from BirthDate, keeping the report's source in
  // step with the stored date.
  if (!birth.isEmpty() && !birth.isNull() && tv::isPresentDate(birth.toDouble())) {
    const double day = birth.toDouble();
    rec_.set("BirthDateNum", day);
    if (fitsDateBox(day)) dates_.at("dtCDOB")->setValue(static_cast<int>(day));
  } else {
    // A missing birth date is rewritten as the empty date-box value, and BirthDateNum as -36521,
    // which printDate prints as a blank because only days above -36521 print. The restored flag
    // keeps these writes from counting as edits.
    rec_.set("BirthDate", static_cast<int32_t>(tv::kEmptyDateBox));
    rec_.set("BirthDateNum", -36521.0);
  }

  for (const auto& [control, field] :
       {std::pair{"txtPAdd1", "PAdd1"}, {"txtPAdd2", "PAdd2"},
        {"txtPAdd3", "PAdd3"},          {"txtZipCode", "PAddZip"},
        {"txtResAdd1", "ResAdd1"},      {"txtResAdd2", "ResAdd2"},
        {"txtResAdd3", "ResAdd3"},      {"txtCOccupation", "COccupation"},
        {"txtCEmployer", "CEmployer"},  {"txtIDNum", "IDNumber"},
        {"txtCTelWork", "CTelWork"},    {"txtCTelHome", "CTelHome"},
        {"txtCFaxWork", "CFaxWork"},    {"txtCFaxHome", "CFaxHome"},
        {"txtCCell", "CCell"},          {"txtCEMail", "CEMail"},
        {"txtEducation", "CEducation"}, {"txtExecutors", "CExecutors"},
        {"txtBank", "CBank"},           {"txtBranch", "CBranch"},
        {"txtAccNo", "CAccNo"}})
    fill(control, field);

  fillDate("dtReviewDate", "ReviewDate");
  fillDate("dtNextApp", "NextApp");

  fillOption("optCMaritalStat", "CMaritalStat", 5);
  fillOption("optCSmoker", "CSmoker", 3);
  fillOption("optDeceased", "Deceased", 2);

  const QString comments = QString::fromStdString(rec_.text("Comments"));
  // Set only when the text differs, so an unchanged memo keeps its cursor and scroll position and
  // fires no change.
  if (memo_->toPlainText() != comments) memo_->setPlainText(comments);
  for (const auto& [control, field] : {std::pair{"txtSTitle", "STitle"},
                                       {"txtSFName", "SFName"},
                                       {"txtSInit", "SInit"},
                                       {"txtSLName", "SLName"}})
    fill(control, field);
  fillDate("dtSDOB", "SDOB");
  for (const auto& [control, field] : {std::pair{"txtSOccupation", "SOccupation"},
                                       {"txtSEmployer", "SEmployer"},
                                       {"txtSSinNum", "SSinNum0"},
                                       {"txtSEducation", "SEducation"},
                                       {"txtSTelWork", "STelWork"},
                                       {"txtSTelHome", "STelHome"},
                                       {"txtSFaxWork", "SFaxWork"},
                                       {"txtSFaxHome", "SFaxHome"},
                                       {"txtSCell", "SCell"},
                                       {"txtSEMail", "SEMail"}})
    fill(control, field);

  fillOption("optSMaritalStat", "SMaritalStat", 5);
  fillOption("optSSmoker", "SSmoker", 3);

  for (int i = 0; i < 8; ++i) {
    const std::string box = ui::indexed("txtDepName", i).toStdString();
    const std::string field = "DEP" + std::to_string(i + 1);
    fill(box.c_str(), field.c_str());
  }
  for (int i = 1; i <= 8; ++i) {
    const std::string box = "dtDepDOB" + std::to_string(i);
    const std::string field = "DEPDOB" + std::to_string(i);
    fillDate(box.c_str(), field.c_str());
  }

  // Filling the boxes ran their change handling; showing the window is not an edit.
  rec_.set("PersDetChanged", changed);
}

void frmPersDet::PrintPersDetails() {
  try {
    // Notes are included only when the checkbox has set incNotesChosen_ to 1; the print database
    // path comes from the record's PrintDbPath.
    persdet::writePersDetailsTable(rec_.text("PrintDbPath"),
                                   persdet::persDetailsRow(rec_, incNotesChosen_ == 1));
  } catch (const tv::AppError& e) {
    // An AppError from the write is shown to the user and the report does not run; other
    // exceptions are not caught here.
    persdet::reportPrintFailure(e.description());
    return;
  }
  // printDest_ holds the destination set by the button that was just clicked.
  persdet::runReport(persdet::kReportTitle, persdet::kReportTemplate, printDest_);
}

ui::ChildWindow* makePersDetWindow() {
  return new frmPersDet;
}
