// Where the database file dialogs start and which files they show.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/ui/FileDialogs.h"

namespace {

// The first mount under /media/ or /run/media/ in the listed order wins; a bare /media, or a name
// that only starts with those letters, falls back to home.
TEST(FileDialogs, StartOnTheFirstRemovableVolumeElseAtHome) {
  const struct {
    QStringList mounts;
    QString expected;
  } cases[] = {
      {{"/", "/boot", "/media/ann/STICK", "/run/media/ann/CARD"}, "/media/ann/STICK"},
      {{"/", "/run/media/ann/CARD", "/media/ann/STICK"}, "/run/media/ann/CARD"},
      {{"/", "/home", "/mnt/backup"}, "/home/ann"},
      {{"/", "/media"}, "/home/ann"},  // the folder itself is no volume
      {{"/mediaserver/x", "/run/mediax"}, "/home/ann"},
      {{}, "/home/ann"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::mediaStartFolderAmong(c.mounts, "/home/ann"), c.expected)
        << c.mounts.join(",").toStdString();
}

TEST(FileDialogs, TheFilterFindsMdbFilesInAnyLetterCase) {
  const QString filter = ui::mdbFileFilter();
  // The wildcard pattern is the text after the first '(' of the filter, with the closing ')'
  // chopped off.
  const QString pattern = filter.section('(', 1).chopped(1);
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
  // The wildcard regex is anchored, so "Data.mdbx" and "Data.Mdb.txt" fail even though they
  // contain a matching part.
  for (const QString name : {"Data.Mdb", "DATA.MDB", "data.mdb", "x.mDb"})
    EXPECT_TRUE(re.match(name).hasMatch()) << name.toStdString();
  for (const QString name : {"Data.bak", "Data.mdbx", "Data.Mdb.txt", "mdb"})
    EXPECT_FALSE(re.match(name).hasMatch()) << name.toStdString();
}

}  // namespace
