// Every report template in data/reports (found afresh on each run, so a new template is covered
// without a change here), laid out with sample rows in a copy of the supplied "Print.mdb": every
// literal text must fit its box at its font on this platform, no figure prints on a line
// without a caption, and the longest texts the print tables hold print whole, over nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportData.h"
#include "platform/report/Template.h"
#include "tests/support/SuppliedFiles.h"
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
using TextFn = std::function<tv::Variant(const std::string& table, const db::FieldDef&)>;

// Empties every table the template reads and fills it with sample rows; HeadFoot gets its
// header and footer lines. Where `text` is given it makes every text value instead.
void fillSampleRows(const std::string& printDb, const report::Template& t, SampleFn value = sample,
                    const TextFn& text = {}) {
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
      for (const auto& f : fields) {
        if (f.attributes & db::kAutoIncrement) continue;
        const bool isText = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
        rs->setField(f.name, text && isText ? text(table, f) : value(f, row));
      }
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
    templates_ = templateFolder().entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(templates_.isEmpty()) << templateFolder().path().toStdString();
    ASSERT_TRUE(dir_.isValid());
    printDb_ = dir_.filePath(QStringLiteral("Print.mdb"));
    ASSERT_TRUE(QFile::copy(
        QString::fromStdString(test_support::suppliedFile("Print.mdb").string()), printDb_));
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
          const bool captioned = std::any_of(texts.begin(), texts.end(), [&](const QString& s) {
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

// The longest text a field can hold, of wide capitals: a text column at its size, a memo at
// kMemoLength. Its first letters (none of them a W) tell the fields apart, so that a value found
// printed is that field's and no other's; the rest are W's, as words with blanks between (a name,
// a description) or as one word without a blank (an address, a path).
constexpr size_t kMemoLength = 1000;
std::string longestText(const db::FieldDef& f, int id, bool words) {
  const size_t length = f.type == db::FieldType::Memo ? kMemoLength : static_cast<size_t>(f.size);
  std::string text;
  if (length >= 4) {
    static const char kDigits[] = "MQOGDHNUCB";
    text = "A";
    for (int d : {id / 100 % 10, id / 10 % 10, id % 10}) text += kDigits[d];
  }
  while (text.size() < length) text += words && text.size() % 10 == 9 ? ' ' : 'W';
  return text;
}

QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// How finely a text is drawn to find its ink: a pixel is a quarter of a point.
constexpr double kPixelsPerPoint = 4;

// Where a text's ink lies on its page, in points: the text drawn alone by the renderer into a
// strip of the page three lines high around its line, the rectangle of every pixel it touched.
// Empty where it draws nothing.
QRectF inkOf(const report::TextOp& op, QSizeF pageSize) {
  const double top = op.rect.top() - op.rect.height();
  const QSize size(static_cast<int>(std::ceil(pageSize.width() * kPixelsPerPoint)),
                   static_cast<int>(std::ceil(3 * op.rect.height() * kPixelsPerPoint)));
  // One strip for every text of a size: a new one for each costs the test most of its time.
  static QImage strip;
  if (strip.size() != size) {
    strip = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // The strip has the resolution it is drawn at, as a printer has: a device sizes its fonts
    // by its resolution.
    const int dotsPerMetre = static_cast<int>(std::lround(kPixelsPerPoint * 72 / 0.0254));
    strip.setDotsPerMeterX(dotsPerMetre);
    strip.setDotsPerMeterY(dotsPerMetre);
  }
  strip.fill(Qt::transparent);
  {
    report::Page page;
    page.texts = {op};
    QPainter painter(&strip);
    report::paintPage(painter, page, pageSize,
                      QRectF(0, -top * kPixelsPerPoint, pageSize.width() * kPixelsPerPoint,
                             pageSize.height() * kPixelsPerPoint));
  }
  // Transparent is all zero bytes, so a row without ink compares equal to an empty one.
  const std::vector<QRgb> empty(static_cast<size_t>(strip.width()), 0);
  int left = strip.width(), right = -1, first = strip.height(), last = -1;
  for (int y = 0; y < strip.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
    if (std::memcmp(row, empty.data(), empty.size() * sizeof(QRgb)) == 0) continue;
    int x = 0;
    while (x < strip.width() && qAlpha(row[x]) == 0) ++x;
    int end = strip.width() - 1;
    while (qAlpha(row[end]) == 0) --end;
    left = std::min(left, x);
    right = std::max(right, end);
    first = std::min(first, y);
    last = y;
  }
  if (right < 0) return {};
  return QRectF(left / kPixelsPerPoint, top + first / kPixelsPerPoint,
                (right + 1 - left) / kPixelsPerPoint, (last + 1 - first) / kPixelsPerPoint);
}

// Every text field a template names holds the longest text it can, on every row: each prints
// whole (its lines read in order in its box, none clipped, none past the margins) and no text
// prints over another, where the renderer draws its ink.
TEST_F(Templates, TheLongestTextsPrintWholeAndOverNothing) {
  constexpr double kMargin = 15 * kPointsPerMm;
  // Two pixels of the drawing: one for the pixel a glyph's edge falls in, one for the shade of
  // anti-aliasing and a glyph reaching a hair past its advance (the underline's "_").
  constexpr double kInkTolerance = 2 / kPixelsPerPoint;
  // A4 is 595 points wide, a hair less than its 210 mm: a box reaching the 180 mm a line has
  // ends 0.3 points past the margin.
  constexpr double kMarginTolerance = 0.3 + kInkTolerance;
  for (const QString& name : templates_) {
    SCOPED_TRACE(name.toStdString());
    const auto t = parse(name);
    if (!t) continue;
    for (const bool words : {true, false}) {
      SCOPED_TRACE(words ? "words" : "one word");
      // Every row of a table holds the same texts, so whichever rows a statement prints, each
      // field's text is known.
      std::map<std::pair<std::string, std::string>, std::string> texts;
      const auto key = [](std::string table, std::string field) {
        for (auto* s : {&table, &field})
          std::transform(s->begin(), s->end(), s->begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return std::make_pair(table, field);
      };
      // The figures too, so that every row is a section of its own or none is.
      const SampleFn sameFigures = [](const db::FieldDef& f, int) { return sample(f, 0); };
      fillSampleRows(printDb_.toStdString(), *t, sameFigures,
                     [&](const std::string& table, const db::FieldDef& f) {
                       auto& text = texts[key(table, f.name)];
                       if (text.empty())
                         text = longestText(f, static_cast<int>(texts.size()), words);
                       return tv::Variant(text);
                     });
      const auto doc = layout(*t, name);
      if (!doc) continue;
      // The lines of one box, page after page, top to bottom: a text wrapped in its box reads
      // on from one line to the next.
      using Box = std::tuple<double, double, int, double, bool, bool>;
      std::map<Box, QString> boxes;
      for (size_t p = 0; p < doc->pages.size(); ++p) {
        std::vector<const report::TextOp*> ops;
        for (const auto& op : doc->pages[p].texts) ops.push_back(&op);
        std::stable_sort(ops.begin(), ops.end(),
                         [](auto* a, auto* b) { return a->rect.top() < b->rect.top(); });
        for (const auto* op : ops)
          boxes[Box{op->rect.left(), op->rect.width(), static_cast<int>(op->align), op->size,
                    op->bold, op->italic}] += withoutBlanks(op->text);
        std::vector<QRectF> inks;
        for (const auto* op : ops) inks.push_back(inkOf(*op, doc->pageSize));
        for (size_t i = 0; i < ops.size(); ++i) {
          const report::TextOp& op = *ops[i];
          if (op.clip) {
            // What the clip holds back is what the text draws outside its box without it.
            report::TextOp whole = op;
            whole.clip = false;
            const QRectF unclipped = inkOf(whole, doc->pageSize);
            if (!unclipped.isEmpty() && (unclipped.left() < op.rect.left() - kInkTolerance ||
                                         unclipped.right() > op.rect.right() + kInkTolerance))
              ADD_FAILURE() << "\"" << op.text.toStdString() << "\" is cut at its box (page "
                            << p + 1 << ")";
          }
          const QRectF& ink = inks[i];
          if (ink.isEmpty()) continue;  // blanks only, or nothing of it left by its clip
          if (ink.left() < kMargin - kMarginTolerance ||
              ink.right() > doc->pageSize.width() - kMargin + kMarginTolerance)
            ADD_FAILURE() << "\"" << op.text.toStdString() << "\" runs past the margin (page "
                          << p + 1 << ")";
          for (size_t j = i + 1; j < ops.size(); ++j) {
            if (ink.adjusted(kInkTolerance, kInkTolerance, -kInkTolerance, -kInkTolerance)
                    .intersects(inks[j]))
              ADD_FAILURE() << "\"" << op.text.toStdString() << "\" prints over \""
                            << ops[j]->text.toStdString() << "\" (page " << p + 1 << ")";
          }
        }
      }
      // The template's own text fields, and the header and footer lines.
      std::set<std::pair<std::string, std::string>> named;
      for (const auto& needs : report::tableNeeds(*t))
        for (const auto& field : needs.fields) named.insert(key(needs.table, field));
      const std::string headFoot = key(report::kHeadFootTable, "").first;
      for (const auto& [field, text] : texts) {
        if (field.first != headFoot && !named.count(field)) continue;
        const QString whole = withoutBlanks(QString::fromStdString(text));
        const bool found = std::any_of(boxes.begin(), boxes.end(),
                                       [&](const auto& box) { return box.second.contains(whole); });
        if (!found)
          ADD_FAILURE() << field.first << "." << field.second << " does not print whole: \"" << text
                        << "\"";
      }
    }
  }
}

}  // namespace
