#include "platform/report/Renderer.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cctype>

namespace report {

namespace {

constexpr double kMm = 72.0 / 25.4;
constexpr double kMargin = 15 * kMm;
constexpr double kFooterSize = 8;
constexpr double kRuleHeight = 6;
constexpr double kGap = 4;

double lineHeight(double size) {
  return size * 1.35;
}

QFont makeFont(double size, bool bold, bool italic) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  // No ligatures: "fi" stays two letters, so a PDF's text reads and searches as printed.
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// Texts are measured, and drawn, ten times finer than a point: a font takes a whole number of
// pixels, and at a point a pixel a size the layout picked to fit (8.5 points) would print rounded
// (at 9 points) wider than its room.
constexpr double kFine = 10;

// A device of kFine pixels a point, on which the layout measures every text.
const QImage& referenceDevice() {
  static const QImage reference = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(72 * kFine / 0.0254);
    img.setDotsPerMeterX(dotsPerMetre);
    img.setDotsPerMeterY(dotsPerMetre);
    return img;
  }();
  return reference;
}

QFontMetricsF referenceMetrics(double size, bool bold, bool italic) {
  return QFontMetricsF(makeFont(size, bold, italic), &referenceDevice());
}

// Text widths in points, measured at a fine resolution so that hinting hardly matters.
double textWidth(const QFontMetricsF& fm, const QString& text) {
  return fm.horizontalAdvance(text) / kFine;
}

double textWidth(const QString& text, double size, bool bold, bool italic) {
  return textWidth(referenceMetrics(size, bold, italic), text);
}

// The font a text is drawn in, for a painter whose unit is a kFine-th of a point: the very pixel
// size the layout measured it at, whatever the device, so that it takes the width measured.
QFont paintedFont(const TextOp& op) {
  QFont font = makeFont(op.size, op.bold, op.italic);
  font.setPixelSize(QFontInfo(QFont(font, &referenceDevice())).pixelSize());
  return font;
}

// Where a text may be cut: between user-perceived characters, so an accent or a surrogate pair
// is never split. Starts with 0 and ends with the text's length.
std::vector<qsizetype> characterBounds(const QString& text) {
  std::vector<qsizetype> bounds{0};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  while (finder.toNextBoundary() > 0) bounds.push_back(finder.position());
  if (bounds.back() != text.size()) bounds.push_back(text.size());
  return bounds;
}

// The length of the longest start of `text` (whole characters) no wider than `width`; at least
// `minimum` characters when the text has them.
qsizetype fittingLength(const QFontMetricsF& fm, const QString& text,
                        const std::vector<qsizetype>& bounds, double width, size_t minimum) {
  size_t lo = std::min(minimum, bounds.size() - 1);  // known to be kept
  size_t hi = bounds.size() - 1;
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (textWidth(fm, text.left(bounds[mid])) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return bounds[lo];
}

// The pieces of a word that a line may end after: the word split after each hyphen that follows
// a letter or digit and has something after it ("KL-2005-448812" gives "KL-", "2005-",
// "448812"; a minus sign "-3" stays whole).
std::vector<QString> hyphenPieces(const QString& word) {
  std::vector<QString> pieces;
  qsizetype start = 0;
  for (qsizetype i = 1; i + 1 < word.size(); ++i) {
    if (word[i] == QLatin1Char('-') && word[i - 1].isLetterOrNumber()) {
      pieces.push_back(word.mid(start, i + 1 - start));
      start = i + 1;
    }
  }
  pieces.push_back(word.mid(start));
  return pieces;
}

// Breaks a text into lines no wider than `width`, at blanks, after hyphens and at line breaks;
// only a piece wider than the line is broken between characters. Every line holds at least one
// character, so even a box narrower than a character comes to an end.
std::vector<QString> wrapText(const QString& text, double width, double size, bool bold,
                              bool italic) {
  const QFontMetricsF fm = referenceMetrics(size, bold, italic);
  std::vector<QString> lines;
  QString normalised = text;
  normalised.remove(QLatin1Char('\r'));
  for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
    QString current;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      bool firstPiece = true;
      for (QString piece : hyphenPieces(word)) {
        const bool blank = firstPiece && !current.isEmpty();
        firstPiece = false;
        QString candidate = blank ? current + QLatin1Char(' ') + piece : current + piece;
        if (textWidth(fm, candidate) <= width) {
          current = candidate;
          continue;
        }
        if (!current.isEmpty()) lines.push_back(current);
        // The last piece of a broken word may take the words that follow.
        while (textWidth(fm, piece) > width) {
          const qsizetype cut = fittingLength(fm, piece, characterBounds(piece), width, 1);
          if (cut >= piece.size()) break;
          lines.push_back(piece.left(cut));
          piece = piece.mid(cut);
        }
        current = piece;
      }
    }
    lines.push_back(current);
  }
  return lines;
}

// The widest piece a wrapped text may not be broken within (see wrapText).
double widestPiece(const QString& text, double size, bool bold, bool italic) {
  const QFontMetricsF fm = referenceMetrics(size, bold, italic);
  double widest = 0;
  QString normalised = text;
  normalised.replace(QLatin1Char('\r'), QLatin1Char(' '));
  normalised.replace(QLatin1Char('\n'), QLatin1Char(' '));
  for (const QString& word : normalised.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    for (const QString& piece : hyphenPieces(word)) widest = std::max(widest, textWidth(fm, piece));
  return widest;
}

// The whole characters of a one-line text that fit in its box, from its start.
QString clipText(const QString& text, double width, double size, bool bold, bool italic) {
  const QFontMetricsF fm = referenceMetrics(size, bold, italic);
  if (textWidth(fm, text) <= width) return text;
  return text.left(fittingLength(fm, text, characterBounds(text), width, 0));
}

// The size at which a one-line text fits `width`: its own where it fits, else smaller.
double sizeToFit(const QString& text, double size, bool bold, bool italic, double width) {
  // Widths do not scale exactly with the size, so measure again until it fits.
  for (int tries = 0; tries < 8; ++tries) {
    const double needed = textWidth(text, size, bold, italic);
    if (needed <= width || needed <= 0) break;
    size *= width / needed * 0.99;
  }
  return size;
}

// The size at which every character of a text fits `width` on a line of its own: its own size
// unless one is wider.
double sizeForCharacters(const QString& text, double size, bool bold, bool italic, double width) {
  const QFontMetricsF fm = referenceMetrics(size, bold, italic);
  const std::vector<qsizetype> bounds = characterBounds(text);
  QString widest;
  double most = 0;
  for (size_t k = 1; k < bounds.size(); ++k) {
    const QString character = text.mid(bounds[k - 1], bounds[k] - bounds[k - 1]);
    const double w = textWidth(fm, character);
    if (w > most) {
      most = w;
      widest = character;
    }
  }
  return sizeToFit(widest, size, bold, italic, width);
}

// A text printed on one line: its line breaks print as blanks.
QString oneLine(QString text) {
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

Qt::Alignment alignment(Align a) {
  switch (a) {
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

class Layouter {
 public:
  Layouter(const Template& t, const ReportData& data) : t_(t), data_(data) {
    QPageLayout::Orientation o =
        t.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(QPageSize(QPageSize::A4), o, QMarginsF());
    page_ = layout.fullRectPoints().size();
    left_ = kMargin;
    right_ = page_.width() - kMargin;
    bodyTop_ = kMargin + 4 * lineHeight(t.fontSize) + kGap + kRuleHeight;
    bodyBottom_ = page_.height() - kMargin - lineHeight(kFooterSize) - 4 * lineHeight(kFooterSize) -
                  kGap - kRuleHeight;
  }

  Document run(const QString& title) {
    newPage();
    for (const auto& e : t_.body) {
      if (e.statement) place(*e.statement);
      if (e.rows) placeRows(*e.rows);
    }
    Document doc;
    doc.title = title;
    doc.orientation =
        t_.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    doc.pageSize = page_;
    doc.pages = std::move(pages_);
    doc.misfits = std::move(misfits_);
    decorate(doc);
    return doc;
  }

 private:
  void newPage() {
    pages_.emplace_back();
    y_ = bodyTop_;
    fresh_ = true;
    if (repeatHead_ && !placingHead_) {
      placingHead_ = true;
      const int saved = row_;
      const bool savedInRowBody = inRowBody_;
      row_ = headRow_;
      inRowBody_ = false;
      for (const auto& s : *repeatHead_) place(s);
      row_ = saved;
      inRowBody_ = savedInRowBody;
      placingHead_ = false;
      // Only repeated headings on the page: what follows goes here even when it is taller
      // than the rest of the page, so a page break never repeats itself.
      fresh_ = true;
    }
  }

  void makeRoom(double height) {
    if (breakPending_) {
      breakPending_ = false;
      if (!fresh_) newPage();
    }
    if (y_ + height > bodyBottom_ && !fresh_) newPage();
  }

  tv::Variant lookup(const FieldRef& f) const {
    if (rows_ && (f.table.empty() || sameName(f.table, rows_->name)))
      return row_ >= 0 ? rows_->value(static_cast<size_t>(row_), f.field) : tv::Variant{};
    const TableData* table = data_.table(f.table);
    return table ? table->value(0, f.field) : tv::Variant{};
  }

  void place(const Statement& s) {
    switch (s.kind) {
      case Statement::Kind::NewPage:
        breakPending_ = true;
        return;
      case Statement::Kind::Blank: {
        double h = s.count * lineHeight(t_.fontSize);
        makeRoom(h);
        y_ += h;
        return;
      }
      case Statement::Kind::Rule:
        makeRoom(kRuleHeight);
        pages_.back().rules.push_back(
            QLineF(left_, y_ + kRuleHeight / 2, right_, y_ + kRuleHeight / 2));
        y_ += kRuleHeight;
        fresh_ = false;
        return;
      case Statement::Kind::Line:
        placeLine(s.items);
        return;
    }
  }

  struct Cell {
    double x = 0;
    double width = 0;
    double size = 10;
    bool bold = false;
    bool italic = false;
    Qt::Alignment align;
    bool clip = false;
    std::vector<QString> lines;
  };

  // What an item prints, before it is fitted to its box.
  QString itemText(const Item& item) const {
    return QString::fromStdString(item.field ? formatValue(lookup(*item.field), item.mask)
                                             : item.text);
  }

  // The room a text has: its box, but never past the right margin, and, for a text without a
  // box, up to the next item placed by its own position, less what the items between it and that
  // one take.
  double roomOf(const std::vector<Item>& items, size_t i, const Cell& c) const {
    const Item& item = items[i];
    double room = right_ - c.x;
    if (item.width) return std::min(c.width, room);
    if (item.wrap || item.align != Align::Left) return room;
    double between = 0;
    for (size_t k = i + 1; k < items.size(); ++k) {
      const Item& next = items[k];
      if (next.at) {
        const double nextX = left_ + *next.at * kMm;
        if (nextX > c.x) room = std::min(room, nextX - c.x);
        break;
      }
      const double size = next.size > 0 ? next.size : t_.fontSize;
      between += next.width ? *next.width * kMm
                            : textWidth(oneLine(itemText(next)), size, next.bold, next.italic);
    }
    // Never no room at all: what the items between take is theirs to keep short.
    return std::max(room - between, 1.0);
  }

  void checkLiteral(const std::vector<Item>& items, size_t i, const Cell& c, const QString& text,
                    std::vector<Misfit>& found) const {
    const Item& item = items[i];
    const double room = roomOf(items, i, c);
    const double needed = item.wrap ? widestPiece(text, c.size, c.bold, c.italic)
                                    : textWidth(text, c.size, c.bold, c.italic);
    // A hair of tolerance for rounding in the measurement, far below a visible cut.
    if (needed > room + 0.01) found.push_back(Misfit{0, text, needed, room});
  }

  // A line whose captions come from the print tables and are all empty belongs to a part of the
  // report the window left unused: its figures (zeros, as a rule) would print without a word
  // beside them, so the line prints nothing. A table's rows keep theirs: the column headings
  // caption them, and a row the user gave no description is still a row of the list.
  bool unusedLine(const std::vector<Item>& items) const {
    if (inRowBody_) return false;
    bool figure = false, captionField = false;
    for (const Item& item : items) {
      if (!item.field) {
        // The template's own word or number ("Year", a row's "10") captions the line.
        if (std::any_of(item.text.begin(), item.text.end(),
                        [](unsigned char ch) { return std::isalnum(ch) || ch >= 0x80; }))
          return false;
        continue;
      }
      const tv::Variant value = lookup(*item.field);
      const bool blank = QString::fromStdString(formatValue(value, item.mask)).trimmed().isEmpty();
      if (value.isText() || value.kind() == tv::Variant::Kind::Boolean) {
        if (!blank) return false;
        captionField = true;
      } else if (value.isNumeric()) {
        figure = figure || !blank;
      }
    }
    return figure && captionField;
  }

  void placeLine(const std::vector<Item>& items) {
    if (unusedLine(items)) return;
    std::vector<Cell> cells;
    std::vector<Misfit> misfits;
    double next = left_;
    double size = 0;
    size_t subRows = 1;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      Cell c;
      c.size = item.size > 0 ? item.size : t_.fontSize;
      c.bold = item.bold;
      c.italic = item.italic;
      c.align = alignment(item.align);
      c.x = item.at ? left_ + *item.at * kMm : next;
      const tv::Variant value = item.field ? lookup(*item.field) : tv::Variant();
      // Without `wrap` a text is one line: its line breaks print as blanks.
      QString text = item.wrap ? itemText(item) : oneLine(itemText(item));
      double remaining = std::max(right_ - c.x, 1.0);
      if (item.width)
        c.width = *item.width * kMm;
      else if (item.wrap || item.align != Align::Left)
        c.width = remaining;
      // A text too long for its given width would print over its neighbours; a wrapped one
      // only when the box is narrower than a single character.
      c.clip = item.width.has_value();
      const bool figure = item.field && (value.isNumeric() || !item.mask.empty());
      bool wrap = item.wrap;
      if (item.field && !item.wrap) {
        const double needed = textWidth(text, c.size, c.bold, c.italic);
        const double room = roomOf(items, i, c);
        if (figure && c.clip && needed > c.width) {
          // A figure cut to its first digits would print a different figure: one too wide for
          // its box prints whole at the smaller size that fits instead.
          c.size = sizeToFit(text, c.size, c.bold, c.italic, c.width);
          c.clip = false;
        } else if (!figure && needed > room) {
          // A name, a description, a caption the window wrote: cut, it would say something
          // else, so it goes on onto the next lines of its room, as a wrapped text does.
          c.width = room;
          wrap = true;
        }
      }
      if (wrap) {
        // A box narrower than a character of the text: it prints smaller rather than cut.
        if (item.field) c.size = sizeForCharacters(text, c.size, c.bold, c.italic, c.width);
        c.lines = wrapText(text, c.width, c.size, c.bold, c.italic);
      } else {
        c.lines = {c.clip ? clipText(text, c.width, c.size, c.bold, c.italic) : text};
      }
      if (!item.field) checkLiteral(items, i, c, text, misfits);
      double natural = 0;
      for (const auto& l : c.lines)
        natural = std::max(natural, textWidth(l, c.size, c.bold, c.italic));
      next = c.x + (c.width > 0 ? c.width : natural);
      if (c.width <= 0) c.width = std::max(natural, remaining);
      size = std::max(size, c.size);
      subRows = std::max(subRows, c.lines.size());
      cells.push_back(std::move(c));
    }
    // A wrapped text goes on line by line, so a long note can run over several pages.
    double h = lineHeight(size);
    for (size_t k = 0; k < subRows; ++k) {
      makeRoom(h);
      // Told on the page the line starts on.
      for (auto& m : misfits) {
        m.page = static_cast<int>(pages_.size());
        misfits_.push_back(std::move(m));
      }
      misfits.clear();
      for (const auto& c : cells) {
        if (k >= c.lines.size() || c.lines[k].isEmpty()) continue;
        pages_.back().texts.push_back(TextOp{QRectF(c.x, y_, c.width, h), c.lines[k], c.size,
                                             c.bold, c.italic, c.align, c.clip});
      }
      y_ += h;
      fresh_ = false;
    }
  }

  void placeAll(const std::vector<Statement>& statements) {
    for (const auto& s : statements) place(s);
  }

  // Where the layout stands, so that something placed on trial can be taken back.
  struct Mark {
    size_t pages, texts, rules, misfits;
    double y;
    bool fresh, breakPending;
    int row, headRow;
    const std::vector<Statement>* repeatHead;
  };
  Mark mark() const {
    return Mark{pages_.size(),
                pages_.back().texts.size(),
                pages_.back().rules.size(),
                misfits_.size(),
                y_,
                fresh_,
                breakPending_,
                row_,
                headRow_,
                repeatHead_};
  }
  void rollback(const Mark& m) {
    pages_.resize(m.pages);
    pages_.back().texts.resize(m.texts);
    pages_.back().rules.resize(m.rules);
    misfits_.resize(m.misfits);
    y_ = m.y;
    fresh_ = m.fresh;
    breakPending_ = m.breakPending;
    row_ = m.row;
    headRow_ = m.headRow;
    repeatHead_ = m.repeatHead;
  }

  // Places what `place` prints on one page: when it would run over the end of this page, it
  // starts on a new one instead, unless it is longer than a page, which then starts where it
  // would have anyway.
  template <typename F>
  void keepTogether(const F& place) {
    const Mark start = mark();
    const bool movable = !fresh_ && !breakPending_;
    place();
    if (!movable || pages_.size() == start.pages) return;
    rollback(start);
    newPage();
    const size_t page = pages_.size();
    place();
    if (pages_.size() == page) return;
    rollback(start);
    place();
  }

  void placeSection(const RowsBlock& block, const std::vector<size_t>& section) {
    headRow_ = section.empty() ? -1 : static_cast<int>(section.front());
    auto headAndFirst = [&] {
      row_ = headRow_;
      placeAll(block.head);
      repeatHead_ = block.head.empty() ? nullptr : &block.head;
      if (!section.empty()) {
        row_ = headRow_;
        inRowBody_ = true;
        placeAll(!block.first.empty() ? block.first : block.row);
        inRowBody_ = false;
      }
    };
    // Headings never stand alone at the foot of a page: they go with the first row.
    if (block.head.empty())
      headAndFirst();
    else
      keepTogether(headAndFirst);
    for (size_t k = 1; k < section.size(); ++k) {
      row_ = static_cast<int>(section[k]);
      inRowBody_ = true;
      placeAll(block.row);
      inRowBody_ = false;
    }
    repeatHead_ = nullptr;
    row_ = section.empty() ? -1 : static_cast<int>(section.back());
    placeAll(block.foot);
  }

  void placeRows(const RowsBlock& block) {
    const TableData* table = data_.table(block.table);
    rows_ = table;
    std::vector<std::vector<size_t>> sections;
    size_t count = table ? table->rows.size() : 0;
    const bool grouped = block.eachRow || !block.groupField.empty();
    if (block.eachRow) {
      for (size_t i = 0; i < count; ++i) sections.push_back({i});
    } else if (block.groupField.empty()) {
      sections.emplace_back();
      for (size_t i = 0; i < count; ++i) sections[0].push_back(i);
    } else {
      std::vector<std::string> keys;
      for (size_t i = 0; i < count; ++i) {
        std::string key = table->value(i, block.groupField).toText();
        auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) {
          keys.push_back(key);
          sections.emplace_back();
          at = keys.end() - 1;
        }
        sections[static_cast<size_t>(at - keys.begin())].push_back(i);
      }
    }
    for (const auto& section : sections) {
      // A group is kept on one page; all the rows of a table run on over pages.
      if (grouped)
        keepTogether([&] { placeSection(block, section); });
      else
        placeSection(block, section);
    }
    rows_ = nullptr;
    row_ = -1;
  }

  void decorate(Document& doc) const {
    const int n = static_cast<int>(doc.pages.size());
    const double width = right_ - left_;
    const double hh = lineHeight(t_.fontSize);
    const double fh = lineHeight(kFooterSize);
    const double footerTop = page_.height() - kMargin - fh - 4 * fh;
    for (int i = 0; i < n; ++i) {
      Page& p = doc.pages[static_cast<size_t>(i)];
      // The lines the adviser wrote have a line each: one too long for the page prints whole
      // at the smaller size that fits.
      for (int k = 0; k < 4; ++k) {
        QString header = oneLine(QString::fromStdString(data_.headerLines[static_cast<size_t>(k)]));
        if (!header.isEmpty())
          p.texts.push_back(TextOp{QRectF(left_, kMargin + k * hh, width, hh), header,
                                   sizeToFit(header, t_.fontSize, k == 0, false, width), k == 0,
                                   false, Qt::AlignCenter, false});
        QString footer = oneLine(QString::fromStdString(data_.footerLines[static_cast<size_t>(k)]));
        if (!footer.isEmpty())
          p.texts.push_back(TextOp{QRectF(left_, footerTop + k * fh, width, fh), footer,
                                   sizeToFit(footer, kFooterSize, false, false, width), false,
                                   false, Qt::AlignCenter, false});
      }
      const double headerRule = kMargin + 4 * hh + kGap;
      p.rules.push_back(QLineF(left_, headerRule, right_, headerRule));
      const double footerRule = footerTop - kGap;
      p.rules.push_back(QLineF(left_, footerRule, right_, footerRule));
      p.texts.push_back(TextOp{QRectF(left_, footerTop + 4 * fh, width, fh),
                               QStringLiteral("Page %1 of %2").arg(i + 1).arg(n), kFooterSize,
                               false, false, Qt::AlignRight | Qt::AlignVCenter, false});
    }
  }

  const Template& t_;
  const ReportData& data_;
  QSizeF page_;
  double left_ = 0, right_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
  std::vector<Page> pages_;
  std::vector<Misfit> misfits_;
  double y_ = 0;
  bool fresh_ = true;
  bool breakPending_ = false;
  const TableData* rows_ = nullptr;
  int row_ = -1;
  const std::vector<Statement>* repeatHead_ = nullptr;
  int headRow_ = -1;
  bool placingHead_ = false;
  bool inRowBody_ = false;  // placing a `row` or `first` statement
};

}  // namespace

double printedWidth(const TextOp& op) {
  return textWidth(op.text, op.size, op.bold, op.italic);
}

Document layoutReport(const Template& t, const ReportData& data, const QString& title) {
  return Layouter(t, data).run(title);
}

void paintPage(QPainter& painter, const Page& page, QSizeF pageSize, const QRectF& target) {
  const double scale =
      std::min(target.width() / pageSize.width(), target.height() / pageSize.height());
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  painter.setPen(QPen(Qt::black, 0.5));
  for (const auto& rule : page.rules) painter.drawLine(rule);
  for (const auto& op : page.texts) {
    painter.save();
    if (op.clip) {
      // The text was cut to whole characters already; this holds back any part of a glyph the
      // device measures wider. Only the sides: a tall glyph keeps its top and bottom.
      const QRectF& r = op.rect;
      painter.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), 3 * r.height()),
                          Qt::IntersectClip);
    }
    painter.scale(1 / kFine, 1 / kFine);
    painter.setFont(paintedFont(op));
    painter.drawText(QRectF(op.rect.topLeft() * kFine, op.rect.size() * kFine),
                     static_cast<int>(op.align) | Qt::TextDontClip, op.text);
    painter.restore();
  }
  painter.restore();
}

namespace {

// Draws the pages from `first` up to, not including, `end` (from 0) `passes` times over.
bool paintAll(QPainter& painter, const Document& doc, QPagedPaintDevice& device, int passes,
              size_t first, size_t end) {
  const QRectF target(0, 0, device.width(), device.height());
  bool started = false;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t p = first; p < std::min(end, doc.pages.size()); ++p) {
      if (started && !device.newPage()) return false;
      started = true;
      paintPage(painter, doc.pages[p], doc.pageSize, target);
    }
  }
  return true;
}

}  // namespace

QString Document::name() const {
  const qsizetype hint = title.indexOf(QLatin1String(" - To export printout"));
  // Captions carry blanks of their own ("Personal Details "), which a message or a file name
  // must not quote.
  return (hint < 0 ? title : title.left(hint)).trimmed();
}

bool writePdf(const Document& doc, const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(doc.name());
  writer.setCreator(QStringLiteral("Torvane"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  bool ok = paintAll(painter, doc, writer, 1, 0, doc.pages.size());
  return painter.end() && ok;
}

bool printDocument(const Document& doc, QPrinter& printer, int copies) {
  copies = std::max(copies, 1);
  printer.setFullPage(true);
  printer.setPageOrientation(doc.orientation);
  printer.setDocName(doc.name());
  printer.setCopyCount(copies);
  // A printer that cannot make copies itself (a PDF file among them) gets every copy drawn.
  int passes = 1;
  if (!printer.supportsMultipleCopies()) {
    passes = copies;
    printer.setCopyCount(1);
  }
  // The pages chosen in the print dialog, else all of them.
  size_t first = 0, end = doc.pages.size();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = static_cast<size_t>(printer.fromPage() - 1);
    end = static_cast<size_t>(std::max(printer.toPage(), printer.fromPage()));
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  bool ok = paintAll(painter, doc, printer, passes, first, end);
  return painter.end() && ok;
}

}  // namespace report
