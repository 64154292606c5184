#pragma once

// The assembled program with stored clients, for the care commands: clients with lists and
// policies saved into the program folder's client database, dumps of their rows, and the files
// the commands leave beside the database.

#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clientfile/Save.h"
#include "core/record/Reset.h"
#include "tests/clientfile/ClientFileFixture.h"
#include "tests/program/ProgramFixture.h"

namespace care_test {

using tv::Variant;

inline std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CareProgramTest : public program_test::ProgramTest {
 protected:
  std::string dataPath() { return folder.file("Data.Mdb"); }

  // Saves a client with lists and policies and starts a new file; its number.
  double storeClient(const std::string& surname, double marker, double birthDate = -36522,
                     const std::string& description = "") {
    record::ClientRecord& r = rec();
    r.set("CTitle", "Mr");
    r.set("CInit", "J");
    r.set("CLName", surname);
    r.set("Name", "Mr J " + surname);
    r.set("Description", description);
    r.set("BirthDate", birthDate);
    r.set("PersDetChanged", int16_t{1});
    clientfile_test::fillList(r, "DTHCarsItems", 3, marker);
    clientfile_test::fillList(r, "RNAMonIncReqItems", 2, marker);
    clientfile_test::fillList(r, "DISAOtherExpItems", 1, marker);
    clientfile_test::fillPolicies(r, 2, marker);
    EXPECT_EQ(clientfile::Save(r), clientfile::SaveResult::Saved);
    return r.num("DCLNO");
  }
  double storeAndReset(const std::string& surname, double marker, double birthDate = -36522,
                       const std::string& description = "") {
    const double number = storeClient(surname, marker, birthDate, description);
    record::ResetClientVariables(rec());
    return number;
  }

  QListWidget* list(const char* window) { return control<QListWidget>(window, "List1"); }
  void clickLine(const char* window, int row, bool twice = false) {
    QListWidget* l = list(window);
    const QPoint at = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  std::vector<std::string> lines(const char* window) {
    std::vector<std::string> out;
    QListWidget* l = list(window);
    for (int i = 0; l && i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
  bool exists(const std::string& path) { return std::filesystem::exists(path); }
};

}  // namespace care_test
