#pragma once

// A picture drawn at build time (cmake/Pictures.cmake), read from the program's resources: its
// width and height, then its premultiplied ARGB rows as they lie in memory. Read as it is, with no
// image decoder (whose plugins would load at start-up). A missing or damaged picture is null.

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QResource>
#include <QString>
#include <cstring>

namespace ui {

inline QImage builtPicture(const QString& path) {
  const QResource resource(path);
  const QByteArray bytes = resource.uncompressedData();
  if (bytes.size() < 8) return {};
  quint32 width = 0;
  quint32 height = 0;
  QDataStream header(bytes);
  header.setByteOrder(QDataStream::LittleEndian);
  header >> width >> height;
  if (width == 0 || width > 4096 || height == 0 || height > 4096 ||
      bytes.size() != 8 + qsizetype(width) * qsizetype(height) * 4)
    return {};
  QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < int(height); ++y)
    std::memcpy(image.scanLine(y), bytes.constData() + 8 + qsizetype(y) * width * 4, width * 4);
  return image;
}

}  // namespace ui
