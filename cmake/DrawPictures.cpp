// Build tool: draws SVG pictures at given sizes into files of finished pixels and lists them in a
// Qt resource file, so that the program needs no SVG library when it runs and, reading the pixels
// as they are, no image decoder either (the decoders' plugins would load at start-up).
// A file is the width and the height (32-bit, little-endian), then the rows of premultiplied
// ARGB pixels, 32 bits each in the machine's order, with nothing between the rows.
// Arguments: the output folder, then one "alias:size=picture.svg" per picture.

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: torvane_mkicons OUTDIR alias:size=picture.svg...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QString qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource>\n";
  for (int i = 2; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    const int colon = arg.indexOf(':');
    const int equals = arg.indexOf('=');
    if (colon < 0 || equals < colon) {
      std::fprintf(stderr, "torvane_mkicons: cannot read %s\n", argv[i]);
      return 2;
    }
    const QString alias = arg.left(colon);
    const int size = arg.mid(colon + 1, equals - colon - 1).toInt();
    const QString svg = arg.mid(equals + 1);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size <= 0) {
      std::fprintf(stderr, "torvane_mkicons: cannot draw %s\n", qPrintable(svg));
      return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString file = out.filePath(alias);
    out.mkpath(QFileInfo(file).path());
    QFile pixels(file);
    bool written = pixels.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
      QDataStream header(&pixels);
      header.setByteOrder(QDataStream::LittleEndian);
      header << quint32(size) << quint32(size);
      for (int y = 0; y < size && written; ++y)
        written = pixels.write(reinterpret_cast<const char*>(image.constScanLine(y)), size * 4) ==
                  size * 4;
      written = written && pixels.flush();
    }
    if (!written) {
      std::fprintf(stderr, "torvane_mkicons: cannot write %s\n", qPrintable(file));
      return 1;
    }
    qrc += "  <file>" + alias + "</file>\n";
  }
  qrc += "</qresource>\n</RCC>\n";
  QFile list(out.filePath("icons.qrc"));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream(&list) << qrc;
  return 0;
}
