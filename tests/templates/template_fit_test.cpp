// Every report template in data/reports (found afresh on each run, so a new template is covered
// without a change here), laid out with sample rows in a copy of the supplied "Print.mdb": every
// literal text must fit its box at its font on this platform, and no figure prints on a line
// without a caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <fstream>
#include <optional>
#include <map>
#include <sstream>

#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportData.h"
#include "platform/report/Template.h"
#include "tests/support/WindowTests.h"
#include "tests/support/SuppliedFiles.h"

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kSampleRows = 3;

std::string readFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A value of the column's kind, modest in size, different from row to row.
tv::Variant sample(const db::FieldDef& f, int row) {
  switch (f.type) {
    case db::FieldType::Boolean:
      return tv::Variant(row % 2 == 0);
    case db::FieldType::Integer:
      return tv::Variant(static_cast<int16_t>(40 + row));
    case db::FieldType::Single:
    case db::FieldType::Double:
      return tv::Variant(1234567.25 + 1000.0 * row);
    case db::FieldType::DateTime:
      return tv::Variant::date(tv::dayNumber(2020, 6, 15) + row);
    case db::FieldType::Text:
    case db::FieldType::Memo: {
      std::string text = "Sample text " + std::to_string(row + 1);
      if (f.type == db::FieldType::Text && f.size > 0 && text.size() > static_cast<size_t>(f.size))
        text.resize(static_cast<size_t>(f.size));
      return tv::Variant(text);
    }
  }
  return {};
}

// What a window writes where a part of its report is not used: empty texts, zero figures, no
// dates.
tv::Variant unused(const db::FieldDef& f, int) {
  switch (f.type) {
    case db::FieldType::Boolean:
      return tv::Variant(false);
    case db::FieldType::Integer:
      return tv::Variant(int16_t{0});
    case db::FieldType::Single:
    case db::FieldType::Double:
      return tv::Variant(0.0);
    case db::FieldType::DateTime:
      return tv::Variant::null();
    case db::FieldType::Text:
    case db::FieldType::Memo:
      return tv::Variant(std::string());
  }
  return {};
}

using SampleFn = tv::Variant (*)(const db::FieldDef&, int);

// Empties every table the template reads and fills it with sample rows; HeadFoot gets its
// header and footer lines.
void fillSampleRows(const std::string& printDb, const report::Template& t,
                    SampleFn value = sample) {
  auto d = db::Database::open(printDb);
  std::vector<std::string> tables{report::kHeadFootTable};
  for (const auto& needs : report::tableNeeds(t)) tables.push_back(needs.table);
  for (const auto& table : tables) {
    if (!d->hasTable(table)) continue;  // the run names the missing table
    d->execute("DELETE FROM \"" + table + "\"");
    const auto fields = d->fields(table);
    auto rs = d->openTable(table);
    for (int row = 0; row < kSampleRows; ++row) {
      rs->addNew();
      for (const auto& f : fields)
        if (!(f.attributes & db::kAutoIncrement)) rs->setField(f.name, value(f, row));
      rs->update();
    }
    rs->close();
  }
}

const QDir& templateFolder() {
  static const QDir folder(QStringLiteral(TORVANE_TEST_SOURCE_DIR "/data/reports"));
  return folder;
}

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    window_test::application();
    templates_ =
        templateFolder().entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(templates_.isEmpty()) << templateFolder().path().toStdString();
    ASSERT_TRUE(dir_.isValid());
    printDb_ = dir_.filePath(QStringLiteral("Print.mdb"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(test_support::suppliedFile("Print.mdb").string()),
                            printDb_));
  }

  static std::optional<report::Template> parse(const QString& name) {
    try {
      return report::parseTemplate(readFile(templateFolder().filePath(name)));
    } catch (const report::TemplateError& e) {
      ADD_FAILURE() << "line " << e.line() << ": " << e.what();
      return std::nullopt;
    }
  }

  // The template laid out over the print tables as they stand.
  std::optional<report::Document> layout(const report::Template& t, const QString& name) const {
    try {
      return report::layoutReport(t, report::loadReportData(printDb_.toStdString(), t), name);
    } catch (const report::ReportFailure& e) {
      ADD_FAILURE() << e.what();
      return std::nullopt;
    }
  }

  QStringList templates_;
  QTemporaryDir dir_;
  QString printDb_;
};

TEST_F(Templates, EveryLiteralTextFitsItsBox) {
  for (const QString& name : templates_) {
    SCOPED_TRACE(name.toStdString());
    const auto t = parse(name);
    if (!t) continue;
    fillSampleRows(printDb_.toStdString(), *t);
    const auto doc = layout(*t, name);
    if (!doc) continue;
    EXPECT_FALSE(doc->pages.empty());
    for (const auto& m : doc->misfits)
      ADD_FAILURE() << "\"" << m.text.toStdString() << "\" (page " << m.page << ") needs "
                    << m.needed / kPointsPerMm << " mm, has " << m.room / kPointsPerMm << " mm";
  }
}

// A figure tells the client nothing without its caption: every printed line that holds a figure
// holds a text too, also where the window leaves a part of its report unused (its captions
// empty, its figures zero). The rows of a table are left out: their captions are the column
// headings above them.
TEST_F(Templates, NoFigurePrintsWithoutACaption) {
  static const QRegularExpression figure(QStringLiteral("^[-0-9 .,%/:]*[0-9][-0-9 .,%/:]*$"));
  static const QRegularExpression letter(QStringLiteral("\\p{L}"));
  static const QRegularExpression wordOrNumber(QStringLiteral("[\\p{L}0-9]"));
  for (const QString& name : templates_) {
    SCOPED_TRACE(name.toStdString());
    auto t = parse(name);
    if (!t) continue;
    // The template's own words and numbers ("Year", a row's "10") caption their lines.
    QStringList literals;
    const auto collect = [&](const std::vector<report::Statement>& statements) {
      for (const auto& st : statements)
        for (const auto& item : st.items)
          if (!item.field && QString::fromStdString(item.text).contains(wordOrNumber))
            literals << QString::fromStdString(item.text).trimmed();
    };
    for (auto& e : t->body) {
      if (e.statement) collect({*e.statement});
      if (!e.rows) continue;
      collect(e.rows->head);
      collect(e.rows->foot);
      e.rows->row.clear();
      e.rows->first.clear();
    }
    for (const SampleFn fill : {SampleFn{unused}, SampleFn{sample}}) {
      fillSampleRows(printDb_.toStdString(), *t, fill);
      const auto doc = layout(*t, name);
      if (!doc) continue;
      for (size_t p = 0; p < doc->pages.size(); ++p) {
        // The texts of one printed line share its top.
        std::map<double, std::vector<QString>> lines;
        for (const auto& op : doc->pages[p].texts) lines[op.rect.top()].push_back(op.text);
        for (const auto& [top, texts] : lines) {
          const bool captioned =
              std::any_of(texts.begin(), texts.end(), [&](const QString& s) {
                return s.contains(letter) || literals.contains(s.trimmed());
              });
          if (captioned) continue;
          for (const QString& text : texts)
            if (figure.match(text).hasMatch())
              ADD_FAILURE() << "\"" << text.toStdString() << "\" printed alone on page " << p + 1
                            << (fill == unused ? " (unused part)" : " (filled)");
        }
      }
    }
  }
}

}  // namespace
