#pragma once

// Lays a template out into pages and draws them on any device: the preview window, the
// printer and a PDF file all draw the same pages.

#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/ReportData.h"
#include "platform/report/Template.h"

class QPainter;
class QPrinter;

namespace report {

// Positions and sizes in points (1/72 inch) from the page's top-left corner.
struct TextOp {
  QRectF rect;
  QString text;
  double size = 10;
  bool bold = false;
  bool italic = false;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  bool clip = false;  // nothing of the text is drawn outside `rect`
};

struct Page {
  std::vector<TextOp> texts;
  std::vector<QLineF> rules;
};

// A literal text of the template that does not fit the room its item has: cut at its box, run
// into the next item or past the right margin, or (wrapped) holding a word wider than its box.
// The report prints as before; the templates' own check reads these.
struct Misfit {
  int page = 0;  // from 1
  QString text;
  double needed = 0;  // points
  double room = 0;    // points
};

struct Document {
  QString title;  // the preview's caption
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QSizeF pageSize;  // points
  std::vector<Page> pages;
  std::vector<Misfit> misfits;

  // The report's own title, by which messages, files and printed documents name it: the caption
  // without the export hint some captions end with (" - To export printout click on ...").
  QString name() const;
};

// The width in points that a laid-out text takes when printed, measured as the layout measures
// it.
double printedWidth(const TextOp& op);

// The pages of one run: the template's body with the HeadFoot lines and "Page n of m" on every
// page.
Document layoutReport(const Template& t, const ReportData& data, const QString& title);

// Draws a page scaled to fit the target rectangle (device units), keeping its proportions.
void paintPage(QPainter& painter, const Page& page, QSizeF pageSize, const QRectF& target);

// False when the file cannot be written.
bool writePdf(const Document& doc, const QString& path);
// Prints every page, or the printer's page range, `copies` times (by the printer where it can
// make copies itself). False when the printer cannot be used.
bool printDocument(const Document& doc, QPrinter& printer, int copies);

}  // namespace report
