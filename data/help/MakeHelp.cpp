// Build tool: renders the help document's HTML source into "Torvane Help.pdf".
// Usage: torvane_mkhelp <source.html> <output.pdf>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source.html> <output.pdf>\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);

  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot read the help source\n", argv[1]);
    return 1;
  }
  QTextDocument document;
  document.setHtml(QString::fromUtf8(in.readAll()));

  QPdfWriter writer(output);
  writer.setTitle("Torvane Help");
  writer.setCreator("Torvane");
  // No margins of the writer's own: printing a document adds its 2 cm margins on every side
  // (and the page number in the bottom one); both together left a narrow column.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  document.print(&writer);
  if (!QFile::exists(output) || QFile(output).size() == 0) {
    std::fprintf(stderr, "%s: the help document could not be written\n", argv[2]);
    return 1;
  }
  return 0;
}
