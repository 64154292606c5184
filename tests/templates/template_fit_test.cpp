// Every report template in data/reports (found afresh on each run, so a new template is covered
// without a change here), laid out with sample rows in a copy of the supplied "Print.mdb": every
// literal text must fit its box at its font on this platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportData.h"
#include "platform/report/Template.h"
#include "tests/support/WindowTests.h"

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

// Empties every table the template reads and fills it with sample rows; HeadFoot gets its
// header and footer lines.
void fillSampleRows(const std::string& printDb, const report::Template& t) {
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
        if (!(f.attributes & db::kAutoIncrement)) rs->setField(f.name, sample(f, row));
      rs->update();
    }
    rs->close();
  }
}

TEST(Templates, EveryLiteralTextFitsItsBox) {
  window_test::application();
  const QDir folder(QStringLiteral(TORVANE_TEST_SOURCE_DIR "/data/reports"));
  const QStringList templates =
      folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(templates.isEmpty()) << folder.path().toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString printDb = dir.filePath(QStringLiteral("Print.mdb"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TORVANE_TEST_PROGRAM_DIR "/Print.mdb"), printDb));

  for (const QString& name : templates) {
    SCOPED_TRACE(name.toStdString());
    report::Template t;
    try {
      t = report::parseTemplate(readFile(folder.filePath(name)));
    } catch (const report::TemplateError& e) {
      ADD_FAILURE() << "line " << e.line() << ": " << e.what();
      continue;
    }
    fillSampleRows(printDb.toStdString(), t);
    report::ReportData data;
    try {
      data = report::loadReportData(printDb.toStdString(), t);
    } catch (const report::ReportFailure& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    const report::Document doc = report::layoutReport(t, data, name);
    EXPECT_FALSE(doc.pages.empty());
    for (const auto& m : doc.misfits)
      ADD_FAILURE() << "\"" << m.text.toStdString() << "\" (page " << m.page << ") needs "
                    << m.needed / kPointsPerMm << " mm, has " << m.room / kPointsPerMm << " mm";
  }
}

}  // namespace
