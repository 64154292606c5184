/*
 * Builds the fixtures the set-up tests share. makeHeadFootDb creates a database whose HeadFoot
 * table has one 80-character text column for each header and footer field name, and it can add one
 * row of lines. sampleLines makes recognisable lines tagged with a word. pdfText runs pdftotext to
 * get a PDF's text.
 */
#include "tests/setup/SetupTestSupport.h"

#include <QProcess>

#include "platform/db/Database.h"

void makeHeadFootDb(const std::string& path, const setup::HeadFootLines& lines, bool withRecord) {
  auto d = db::Database::create(path);
  std::vector<db::FieldDef> fields;
  for (const auto* names : {&setup::kHeaderFields, &setup::kFooterFields}) {
    for (const char* name : *names) {
      db::FieldDef f;
      f.name = name;
      f.type = db::FieldType::Text;
      f.size = 80;
      // Blank lines, such as the third line of sampleLines, can only be stored because zero length
      // is allowed.
      f.allowZeroLength = true;
      fields.push_back(f);
    }
  }
  d->createTable("HeadFoot", fields);
  if (withRecord) {
    auto rs = d->openTable("HeadFoot");
    rs->addNew();
    // Fills the four header lines and the four footer lines of the one new row before update
    // writes it.
    for (size_t i = 0; i < 4; ++i) {
      rs->setField(setup::kHeaderFields[i], lines.header[i]);
      rs->setField(setup::kFooterFields[i], lines.footer[i]);
    }
    rs->update();
    rs->close();
  }
  d->close();
}

setup::HeadFootLines sampleLines(const std::string& tag) {
  setup::HeadFootLines l;
  l.header = {tag + " Brokers", tag + " 12 Long Street", "", tag + " Tel 021 555 0100"};
  l.footer = {"This income needs analysis was prepared in accordance with ",
              "information supplied by the undersigned client.", "", tag + " footer four"};
  return l;
}

std::string pdfText(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  // Waits at most 30 seconds. The "-" output name sends the text to standard output, which is read
  // once the process ends or the wait runs out.
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}
